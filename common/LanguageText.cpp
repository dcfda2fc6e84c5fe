/*
 * Maps a language index to its language file in the program folder and reads texts from it as GBK
 * (code page 936) INI text.
 */
#include "LanguageText.h"

#include "ProfileString.h"
#include "ProgramFolder.h"

QString LanguageFilePath(uint8_t languageIndex)
{
    switch (languageIndex) {
    case kSimplified:
        return ProgramFolderPath(QStringLiteral("Language/CSimplified.ini"));
    case kTraditional:
        return ProgramFolderPath(QStringLiteral("Language/CTradition.ini"));
    default:
        return {};
    }
}

QString GetLanguageText(const QString& section, const QString& key, const QString& defaultText,
                        int bufferSize, uint8_t languageIndex)
{
    const QString file = LanguageFilePath(languageIndex);
    // An index other than 0 and 1 has no file, so the default comes back without any file being
    // read.
    if (file.isEmpty())
        return defaultText;
    return GetPrivateProfileString(section, key, defaultText, bufferSize, file,
                                   ProfileEncoding::Gbk);
}
