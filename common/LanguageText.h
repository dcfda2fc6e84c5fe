#pragma once
// Texts in two languages. Every text the list manager and the player show comes from one of
// two language files in the program folder, Language/CSimplified.ini (language index 0) and
// Language/CTradition.ini (index 1), code page 936 INI text; a text a file lacks falls back
// to the simplified text built into the program. Every lookup looks at the file afresh, so a
// changed file counts at once; the file is parsed once per change (see ProfileString.h).
#include <QString>
#include <cstdint>

// Language indexes (the main windows' FLanguage).
inline constexpr uint8_t kSimplified = 0;
inline constexpr uint8_t kTraditional = 1;

// Lookup buffers in bytes, the terminating zero included: a longer value is cut to one byte
// less, never inside a character.
inline constexpr int kCaptionBuffer = 70;  // MENU, POPMENU, TOOLBAR, TAB, GROUP, LABLE, CHECKBOX,
                                           // RADIOBOX, BUTTON, STATUS (and INFO where a table says)
inline constexpr int kInfoBuffer = 40;     // INFO
inline constexpr int kTableBuffer = 40;    // TABLE
inline constexpr int kMessageBuffer = 250; // MESSAGE
inline constexpr int kMenuDisplayNameBuffer = 20;    // [Language] language in a language menu
inline constexpr int kChooserDisplayNameBuffer = 40; // the same key in the player's chooser

// The language file of an index; empty for any index other than 0 and 1, so that every lookup
// with such an index yields its default.
QString LanguageFilePath(uint8_t languageIndex);

// The text stored under section and key in the language file of the index, cut to
// bufferSize - 1 bytes; the default when the file, section or key is missing. A key present
// with an empty value gives the empty text.
QString GetLanguageText(const QString& section, const QString& key, const QString& defaultText,
                        int bufferSize, uint8_t languageIndex);
