#include "LanguageKeyTable.h"

#include "LanguageText.h"

QString LookUpKeyRow(const LanguageKeyRow& row, uint8_t languageIndex)
{
    // A row fixed to language 1 always reads the traditional file; -1 follows languageIndex.
    const uint8_t language =
        row.fixedLanguage >= 0 ? static_cast<uint8_t>(row.fixedLanguage) : languageIndex;
    return GetLanguageText(row.section, row.key, row.defaultText, row.bufferSize, language);
}
