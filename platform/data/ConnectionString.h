#pragma once
// Connection strings in the form the programs write them: "Key=Value;Key=Value;...", keys
// without regard to case, a value in double or single quotes when it holds a ';'.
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
