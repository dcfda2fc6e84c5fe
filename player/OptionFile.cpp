/*
 * Reads and writes option.ini keys through the profile-string functions and parses numeric values
 * strictly.
 */
#include "OptionFile.h"

#include "ProfileString.h"
#include "ProgramFolder.h"

#include <QFileInfo>
#include <QRegularExpression>

QString OptionFilePath()
{
    return ProgramFolderPath(QStringLiteral("option.ini"));
}

bool OptionFileExists()
{
    return QFileInfo(OptionFilePath()).isFile();
}

QString ReadOption(const OptionKey& key)
{
    return GetPrivateProfileString(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                   QString(), key.bufferSize, OptionFilePath());
}

bool WriteOption(const OptionKey& key, const QString& value)
{
    return WritePrivateProfileString(QString::fromLatin1(key.section), QString::fromLatin1(key.key),
                                     value, OptionFilePath());
}

std::optional<int> OptionNumber(const QString& value)
{
    // At most nine digits, so toInt cannot overflow. " +12 " gives 12, while "12a" and "1e3" give
    // nothing.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]{1,9}$"));
    const QString text = value.trimmed();
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    return text.toInt();
}
