#pragma once
// Connection strings in the form the programs write them: "Key=Value;Key=Value;...", keys
// without regard to case. A value that holds a ';' or a quote, or blanks at its ends, stands
// in double or single quotes; inside them the enclosing quote is doubled.
#include <QMap>
#include <QString>

class ConnectionString {
public:
    // Raises a DataError when a part has no '=' or a quoted value is not closed.
    explicit ConnectionString(const QString& text);

    QString value(const QString& key) const; // empty when absent
    bool contains(const QString& key) const;
    QString provider() const { return value(QStringLiteral("Provider")); }
    // The file named by Data Source, with the '\' separators of the programs' strings
    // turned into this system's '/'.
    QString dataSourceFile() const;

private:
    QMap<QString, QString> values_; // keys in lower case
};

// The value as it is written into a connection string, so that it reads back as itself:
// plain when it can be, else in double quotes, or in single quotes when it holds a double
// quote and no single one; a quote of the enclosing kind inside it is doubled.
QString ConnectionStringValue(const QString& value);
