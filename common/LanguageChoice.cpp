/*
 * Keeps the operator's language choice as decimal text in language.ini in the program folder,
 * reading and writing it through the profile-string helpers.
 */
#include "LanguageChoice.h"

#include "ProfileString.h"
#include "ProgramFolder.h"

#include <QRegularExpression>

namespace {
const QString kSection = QStringLiteral("Language");
const QString kKey = QStringLiteral("language");
} // namespace

QString LanguageChoicePath()
{
    return ProgramFolderPath(QStringLiteral("language.ini"));
}

std::optional<int> ParseLanguageChoice(const QString& text)
{
    // Only an optional sign and digits pass, so " 1", "1a" or an empty value (missing key) give no
    // choice; toInt still rejects digits beyond the range of int.
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

std::optional<int> ReadLanguageChoice()
{
    return ParseLanguageChoice(GetPrivateProfileString(
        kSection, kKey, QString(), kLanguageChoiceBuffer, LanguageChoicePath()));
}

bool WriteLanguageChoice(int languageIndex)
{
    return WritePrivateProfileString(kSection, kKey, QString::number(languageIndex),
                                     LanguageChoicePath());
}
