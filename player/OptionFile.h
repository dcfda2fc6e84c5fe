#pragma once
// option.ini in the program folder: the player's settings, one string value per key, read
// into a fixed buffer (a longer value arrives cut to buffer - 1 bytes) with the empty string
// as every key's default. The file is created by the first write; nothing deletes it or a key.
#include <QString>
#include <optional>

struct OptionKey {
    const char* section;
    const char* key;
    int bufferSize;
};

namespace OptionKeys {
inline constexpr OptionKey Directory{"Dir", "directory", 200};
inline constexpr OptionKey PlayDir{"Dir", "PlayDir", 200};
inline constexpr OptionKey DataBaseKind{"DataBase", "kind", 20};
inline constexpr OptionKey DataBaseServer{"DataBase", "server", 100};
inline constexpr OptionKey DataBaseUser{"DataBase", "user", 50};
inline constexpr OptionKey PlayKind{"Option", "PlayKind", 4};
inline constexpr OptionKey Play{"Option", "Play", 8};
inline constexpr OptionKey Auto{"Option", "Auto", 4};
inline constexpr OptionKey End{"Option", "End", 4};
inline constexpr OptionKey Date{"Option", "Date", 30};
inline constexpr OptionKey Time{"Option", "Time", 30};
inline constexpr OptionKey Schedule{"Option", "Schedule", 4};
inline constexpr OptionKey WindowShow{"Window", "Show", 2};
inline constexpr OptionKey CautionUse{"Caution", "Use", 2};
inline constexpr OptionKey CautionPosition{"Caution", "Position", 4};
inline constexpr OptionKey CautionBackGround{"Caution", "BackGround", 20};
inline constexpr OptionKey CautionSpeed{"Caution", "Speed", 8};
inline constexpr OptionKey CautionCycles{"Caution", "Cycles", 8};
inline constexpr OptionKey CautionText{"Caution", "Text", 200};
inline constexpr OptionKey CautionShowAddition{"Caution", "ShowAddition", 4};
inline constexpr OptionKey CautionFontName{"Caution", "FontName", 60};
inline constexpr OptionKey CautionCharset{"Caution", "Charset", 10};
inline constexpr OptionKey CautionFontSize{"Caution", "FontSize", 8};
inline constexpr OptionKey CautionFontColor{"Caution", "FontColor", 20};
inline constexpr OptionKey CautionFontStyle{"Caution", "FontStyle", 4};
inline constexpr OptionKey BackGroundPicture{"BackGround", "Picture", 100};
} // namespace OptionKeys

// The [DataBase] kind value that selects SQL Server; any other text selects the local file.
inline const QString kSqlServerKind = QStringLiteral("SQL");
inline const QString kAccessKind = QStringLiteral("Access");
// The [Option] Date text of the daily action.
inline const QString kEveryDayDate = QStringLiteral("1899-12-30");

QString OptionFilePath();
bool OptionFileExists();
QString ReadOption(const OptionKey& key);
// False when the file could not be written.
bool WriteOption(const OptionKey& key, const QString& value);

// A value read as a decimal number (an optional sign and digits, blanks around allowed);
// nothing when it is not one, so the start-up can skip the key.
std::optional<int> OptionNumber(const QString& value);
