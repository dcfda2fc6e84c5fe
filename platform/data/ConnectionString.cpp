#include "ConnectionString.h"

#include "DataError.h"
#include "InterfaceLanguage.h"

ConnectionString::ConnectionString(const QString& text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        const qsizetype eq = text.indexOf(u'=', i);
        const qsizetype semi = text.indexOf(u';', i);
        if (eq < 0 || (semi >= 0 && semi < eq)) {
            const QString part = text.mid(i, (semi < 0 ? n : semi) - i).trimmed();
            if (!part.isEmpty())
                throw DataError(LayerText("Connection string part '%1' has no value").arg(part));
            i = semi < 0 ? n : semi + 1;
            continue;
        }
        const QString key = text.mid(i, eq - i).trimmed().toLower();
        i = eq + 1;
        while (i < n && text[i] == u' ')
            ++i;
        QString value;
        if (i < n && (text[i] == u'"' || text[i] == u'\'')) {
            const QChar quote = text[i];
            const qsizetype close = text.indexOf(quote, i + 1);
            if (close < 0)
                throw DataError(
                    LayerText("Connection string value of '%1' is not closed").arg(key));
            value = text.mid(i + 1, close - i - 1);
            i = close + 1;
            const qsizetype next = text.indexOf(u';', i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            i = end + 1;
        }
        values_.insert(key, value);
    }
}

QString ConnectionString::value(const QString& key) const
{
    return values_.value(key.toLower());
}

bool ConnectionString::contains(const QString& key) const
{
    return values_.contains(key.toLower());
}

QString ConnectionString::dataSourceFile() const
{
    QString file = value(QStringLiteral("Data Source"));
    file.replace(u'\\', u'/');
    return file;
}
