#pragma once
// language.ini in the program folder: section Language, key language, the language index as
// decimal text ("0" simplified, "1" traditional). Both programs read it at start and write it
// when the operator switches or chooses a language.
#include <QString>
#include <optional>

inline constexpr int kLanguageChoiceBuffer = 4; // so at most three characters are seen

QString LanguageChoicePath();

// The stored number; nothing when language.ini, the key or the value is missing, and also
// when the value is not a decimal number (an optional sign and digits), which counts as no
// choice rather than ending the start-up with a conversion error.
std::optional<int> ReadLanguageChoice();
std::optional<int> ParseLanguageChoice(const QString& text);

// Writes the index as decimal text; false when the file could not be written.
bool WriteLanguageChoice(int languageIndex);
