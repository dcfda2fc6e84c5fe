/*
 * Parses a connection string left to right into a map from lower-case key to value, and writes a
 * value back so this parser reads it as the same text. Quoted values keep their blanks and
 * semicolons; unquoted ones end at the next ';' and are trimmed.
 */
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
        // A part with no '=' before its ';' passes only when blank, so "a=1;;b=2" and a trailing
        // ';' are accepted while "a=1;junk;b=2" raises.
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
            for (++i;; ++i) {
                if (i >= n)
                    throw DataError(
                        LayerText("Connection string value of '%1' is not closed").arg(key));
                if (text[i] == quote) {
                    if (i + 1 >= n || text[i + 1] != quote)
                        break;
                    ++i; // a doubled quote stands for one
                }
                value += text[i];
            }
            ++i;
            // Anything between the closing quote and the next ';' is dropped: "k='ab'x;m=1" gives
            // k the value ab.
            const qsizetype next = text.indexOf(u';', i);
            i = next < 0 ? n : next + 1;
        } else {
            const qsizetype end = semi < 0 ? n : semi;
            value = text.mid(i, end - i).trimmed();
            // At the end of the text this puts i past n, which ends the loop.
            i = end + 1;
        }
        // A key given twice keeps its last value.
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

QString ConnectionStringValue(const QString& value)
{
    // Plain means no ';', no quote of either kind and no blanks at the ends, so it reads back
    // unchanged.
    const bool plain = !value.contains(u';') && !value.contains(u'"') && !value.contains(u'\'')
                       && value.trimmed() == value;
    if (plain)
        return value;
    if (value.contains(u'"') && !value.contains(u'\''))
        return u'\'' + value + u'\'';
    QString quoted = value;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}
