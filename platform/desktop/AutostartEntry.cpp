// Desktop entries for autostart values. An Exec value goes through two layers of escapes:
// an argument holding a reserved character is put in double quotes, with " ` $ and \ escaped
// by a backslash inside; '%' is doubled since it starts field codes; then the string escapes
// of the file format (\\ \n \t \r \s) apply to the whole value.
#include "AutostartEntry.h"

#include <algorithm>

namespace {

// An argument holding any of these characters, or an empty argument, is written in double quotes.
const QString kReserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
// Inside quotes these four get a backslash on writing. On reading, a backslash is dropped only
// before one of them.
const QString kEscapedInQuotes = QStringLiteral("\"`$\\");

// This is the file-format layer, applied last when writing. A blank becomes \s only as the first
// or last character, so " a b " gives "\sa b\s" and the inner blank stays.
QString EscapeString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        if (c == u'\\')
            out += QStringLiteral("\\\\");
        else if (c == u'\n')
            out += QStringLiteral("\\n");
        else if (c == u'\t')
            out += QStringLiteral("\\t");
        else if (c == u'\r')
            out += QStringLiteral("\\r");
        else if (c == u' ' && (i == 0 || i == value.size() - 1))
            out += QStringLiteral("\\s"); // readers trim blanks at the ends of a value
        else
            out += c;
    }
    return out;
}

QString UnescapeString(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A lone backslash at the very end has nothing to escape and is copied unchanged.
        if (c != u'\\' || i + 1 == value.size()) {
            out += c;
            continue;
        }
        // Both characters of an unknown pair are kept, so \" or \$ reaches DesktopExecArguments,
        // which undoes the quoting escapes.
        const QChar next = value[++i];
        if (next == u's')
            out += u' ';
        else if (next == u'n')
            out += u'\n';
        else if (next == u't')
            out += u'\t';
        else if (next == u'r')
            out += u'\r';
        else if (next == u'\\')
            out += u'\\';
        else
            out += QString{u'\\', next}; // not a string escape: kept for the quoting layer
    }
    return out;
}

QString QuoteArgument(const QString& argument)
{
    const bool needsQuotes = argument.isEmpty()
                             || std::any_of(argument.begin(), argument.end(),
                                            [](QChar c) { return kReserved.contains(c); });
    if (!needsQuotes)
        return argument;
    QString quoted = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (kEscapedInQuotes.contains(c))
            quoted += u'\\';
        quoted += c;
    }
    return quoted + u'"';
}

// Lines of the [Desktop Entry] group as key and raw value.
std::optional<QString> EntryValue(const QByteArray& entryText, const QString& wantedKey)
{
    // Only keys inside [Desktop Entry] count, and every group header resets this flag.
    bool inMainGroup = false;
    for (const QByteArray& rawLine : entryText.split('\n')) {
        const QString line = QString::fromUtf8(rawLine).trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        if (line.startsWith(u'[')) {
            inMainGroup = line == QStringLiteral("[Desktop Entry]");
            continue;
        }
        // The split is at the first '=', so the value may itself hold '='.
        const qsizetype equals = line.indexOf(u'=');
        if (!inMainGroup || equals < 0)
            continue;
        // The first matching key wins. The value returned still carries both escape layers.
        if (line.left(equals).trimmed() == wantedKey)
            return line.mid(equals + 1).trimmed();
    }
    return std::nullopt;
}

} // namespace

// The steps run in this order: quote, double '%', then string-escape. For example, /x$y becomes
// "/x\$y" after quoting and "/x\\$y" after escaping.
QString DesktopExecValue(const QString& program)
{
    QString quoted = QuoteArgument(program);
    quoted.replace(u'%', QStringLiteral("%%"));
    return EscapeString(quoted);
}

// The writing steps are undone in reverse. "/x\\$y" unescapes to "/x\$y", and inside the quotes
// the backslash before $ is dropped, giving /x$y.
std::optional<QStringList> DesktopExecArguments(const QString& execValue)
{
    const QString text = UnescapeString(execValue);
    QStringList arguments;
    QString current;
    // This flag lets a quoted "" produce one empty argument, while a run of blanks produces none.
    bool inArgument = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'"') {
            inArgument = true;
            // The scan runs to the closing quote. Outside quotes, a backslash is kept as a literal
            // character.
            for (++i;; ++i) {
                if (i >= text.size())
                    return std::nullopt; // no closing quote
                if (text[i] == u'"')
                    break;
                if (text[i] == u'\\' && i + 1 < text.size()
                    && kEscapedInQuotes.contains(text[i + 1]))
                    ++i;
                current += text[i];
            }
        } else if (c == u' ' || c == u'\t' || c == u'\n') {
            if (inArgument)
                arguments += current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (inArgument)
        arguments += current;
    // '%%' is undoubled only after splitting, so "%%%%" gives "%%". A single % followed by a
    // letter stays in the text as it is.
    for (QString& argument : arguments)
        argument.replace(QStringLiteral("%%"), QStringLiteral("%"));
    return arguments;
}

// The name is case-folded first, so "Foo" and "foo" share one file. Because '_' is itself escaped
// (as _5F), different folded names never collide. For example, "My App" gives
// lumarra-run-my_20app.desktop.
QString AutostartEntryFileName(const QString& valueName)
{
    // Letters, digits and '-' stay; every other byte of the UTF-8 name becomes _XX.
    QString name = QStringLiteral("lumarra-run-");
    for (const char byte : valueName.toCaseFolded().toUtf8()) {
        const auto b = static_cast<unsigned char>(byte);
        if ((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9') || b == '-')
            name += QChar(b);
        else
            name += QStringLiteral("_%1").arg(b, 2, 16, QChar(u'0')).toUpper();
    }
    return name + QStringLiteral(".desktop");
}

// Name passes only the string layer, while Exec passes both layers. The text is returned as UTF-8.
QByteArray AutostartEntryText(const QString& valueName, const QString& program)
{
    QString text = QStringLiteral("[Desktop Entry]\n"
                                  "Type=Application\n");
    text += QStringLiteral("Name=") + EscapeString(valueName) + u'\n';
    text += QStringLiteral("Exec=") + DesktopExecValue(program) + u'\n';
    return text.toUtf8();
}

// Nothing is returned when the Exec key is absent, its quoting is broken, or it holds no argument.
// Several arguments are joined by single blanks, which loses their quoting.
std::optional<QString> AutostartEntryProgram(const QByteArray& entryText)
{
    const auto exec = EntryValue(entryText, QStringLiteral("Exec"));
    if (!exec)
        return std::nullopt;
    const auto arguments = DesktopExecArguments(*exec);
    if (!arguments || arguments->isEmpty())
        return std::nullopt;
    return arguments->join(u' ');
}
