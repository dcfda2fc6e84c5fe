/*
 * Builds the maintenance command lines and splits such lines back into arguments. QuotedPath is
 * written so that SplitCommandLine returns each quoted path unchanged. A cmd without blanks or
 * quotes therefore splits into cmd, source, switch and, when given, target.
 */
#include "CommandLine.h"

namespace quarsel {

QString QuotedPath(const QString& path)
{
    QString out = QStringLiteral("\"");
    // Backslashes are held back until the next character shows whether they need doubling.
    qsizetype backslashes = 0;
    for (QChar c : path) {
        if (c == u'\\') {
            ++backslashes;
            continue;
        }
        if (c == u'"')
            backslashes = backslashes * 2 + 1; // escape them all, and the quote
        // Before any other character, the held backslashes are copied unchanged.
        out += QString(backslashes, u'\\');
        backslashes = 0;
        out += c;
    }
    out += QString(backslashes * 2, u'\\'); // before the closing quote they must be doubled
    out += u'"';
    return out;
}

QString MaintenanceCommandLine(const QString& cmd, const QString& source, const QString& switchText,
                               const QString& target)
{
    QString line = cmd + u' ' + QuotedPath(source) + u' ' + switchText;
    if (!target.isEmpty())
        line += u' ' + QuotedPath(target);
    return line;
}

QStringList SplitCommandLine(const QString& line)
{
    QStringList arguments;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    qsizetype i = 0;
    const qsizetype n = line.size();
    while (i < n) {
        QChar c = line[i];
        // A blank separates arguments only outside quotes; because inArgument is false after the
        // first blank, a run of blanks yields no empty arguments.
        if ((c == u' ' || c == u'\t') && !quoted) {
            if (inArgument)
                arguments << current;
            current.clear();
            inArgument = false;
            ++i;
            continue;
        }
        // Set for a quote too, so that "" on its own becomes an empty argument.
        inArgument = true;
        if (c == u'\\') {
            qsizetype run = 0;
            while (i + run < n && line[i + run] == u'\\')
                ++run;
            i += run;
            // Four backslashes before a quote give two, and the quote still toggles quoting; three
            // give one backslash and a literal quote.
            if (i < n && line[i] == u'"') {
                current += QString(run / 2, u'\\');
                if (run % 2 == 1) {
                    current += u'"';
                    ++i;
                }
            } else {
                current += QString(run, u'\\');
            }
            continue;
        }
        if (c == u'"') {
            // Inside quotes, "" gives one literal quote and quoting continues.
            if (quoted && i + 1 < n && line[i + 1] == u'"') {
                current += u'"';
                i += 2;
                continue;
            }
            quoted = !quoted;
            ++i;
            continue;
        }
        current += c;
        ++i;
    }
    // An unclosed quote still ends the last argument at the end of the line.
    if (inArgument)
        arguments << current;
    return arguments;
}

} // namespace quarsel
