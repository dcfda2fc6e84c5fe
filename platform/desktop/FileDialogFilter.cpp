#include "FileDialogFilter.h"

namespace {

bool isExecutableMask(const QString& mask)
{
    return mask.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive);
}

// One mask in Qt's terms; *exe is set when the mask names program files.
QString convertMask(const QString& mask, bool* exe)
{
    *exe = isExecutableMask(mask);
    if (*exe) {
        const QString stem = mask.chopped(4);
        return stem.isEmpty() ? QStringLiteral("*") : stem;
    }
    if (mask == QLatin1String("*.*"))
        return QStringLiteral("*");
    return mask;
}

} // namespace

std::vector<DialogNameFilter> ConvertDialogFilter(const QString& filter)
{
    std::vector<DialogNameFilter> result;
    const QStringList parts = filter.split(QLatin1Char('|'));
    // A description without masks after it ends the list (as the native filter string, whose
    // empty entry is its terminator), so the 1-based indexes of the entries before it hold.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QStringList masks;
        bool allExecutable = true;
        for (const QString& raw : parts[i + 1].split(QLatin1Char(';'))) {
            const QString mask = raw.trimmed();
            if (mask.isEmpty())
                continue;
            bool exe = false;
            const QString converted = convertMask(mask, &exe);
            allExecutable = allExecutable && exe;
            if (!masks.contains(converted))
                masks << converted;
        }
        if (masks.isEmpty())
            break;
        QString description = parts[i].trimmed();
        if (description.isEmpty())
            description = parts[i + 1].trimmed();
        result.push_back(
            {description + QLatin1String(" (") + masks.join(QLatin1Char(' ')) + QLatin1Char(')'),
             allExecutable});
    }
    return result;
}

QString DialogDefaultSuffix(const QString& defaultExtension)
{
    QString suffix = defaultExtension.trimmed();
    if (suffix.startsWith(QLatin1Char('.')))
        suffix.remove(0, 1);
    if (suffix.compare(QLatin1String("exe"), Qt::CaseInsensitive) == 0)
        return {};
    return suffix;
}
