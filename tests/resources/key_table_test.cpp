// Applying a key table: rows in order with the language in force, display names always from
// their own file, defaults for an index other than 0 and 1 or a missing file.
#include "LanguageText.h"
#include "ListManagerKeys.h"
#include "PlayerKeys.h"
#include "ScratchProgramFolder.h"

#include <QMap>
#include <gtest/gtest.h>

namespace {

// Target -> text, as an ApplyLanguage would set them; also the order of the keys read.
struct Applied {
    QMap<QString, QString> texts;
    QStringList order;
};

// ApplyKeyTable calls the callback once per row with the text resolved for the language. The
// callback copies that text to every target of the row, so one key such as B2 sets grp2, grp5 and
// grp7 at once.
Applied Apply(const LanguageKeyTable& table, uint8_t language)
{
    Applied applied;
    ApplyKeyTable(table, language, [&](const LanguageKeyRow& row, const QString& text) {
        applied.order << row.section + "/" + row.key;
        for (const QString& target : row.targets)
            applied.texts[target] = text;
    });
    return applied;
}

class KeyTableTest : public ::testing::Test {
protected:
    KeyTableTest()
    {
        // The simplified file (index 0) holds MENU/B1 and GROUP/B2, and the traditional one (index
        // 1) holds only MENU/B1. A key missing from a file therefore shows the fall back to the
        // built-in default.
        folder.writeLanguageFile(0,
                                 "[Language]\nlanguage=简体中文（文件）\n[MENU]\nB1=启动（文件）\n"
                                 "[GROUP]\nB2=选择（文件）\n");
        folder.writeLanguageFile(
            1, "[Language]\nlanguage=繁體中文（檔案）\n[MENU]\nB1=啟動（檔案）\n");
    }
    ScratchProgramFolder folder;
};

TEST_F(KeyTableTest, RowsSetEveryTargetFromTheLanguageInForce)
{
    const Applied simplified = Apply(MainFormKeyTable(), 0);
    EXPECT_EQ(simplified.texts["mni_player"], "启动（文件）");
    for (const char* group : {"grp2", "grp5", "grp7"})
        EXPECT_EQ(simplified.texts[group], "选择（文件）") << group;
    EXPECT_EQ(simplified.texts["mm_Compress"], "数据压缩(&C)"); // not in the file: default

    const Applied traditional = Apply(MainFormKeyTable(), 1);
    EXPECT_EQ(traditional.texts["mni_player"], "啟動（檔案）");
    // GROUP/B2 is absent from file 1, so grp2 gets the built-in default rather than the simplified
    // file's text.
    EXPECT_EQ(traditional.texts["grp2"], "选择媒体文件");
    // Each language names itself from its own file in either language.
    for (const Applied* applied : {&simplified, &traditional}) {
        EXPECT_EQ(applied->texts["mm_CS"], "简体中文（文件）");
        EXPECT_EQ(applied->texts["mm_CT"], "繁體中文（檔案）");
    }
}

TEST_F(KeyTableTest, OtherIndexGivesDefaultsButStillTheDisplayNames)
{
    // Index 2 names no file, so every row takes its default. mm_CS and mm_CT still read [Language]
    // language from files 0 and 1.
    const Applied other = Apply(MainFormKeyTable(), 2);
    EXPECT_EQ(other.texts["mni_player"], "启动定时播放软件(&S)");
    EXPECT_EQ(other.texts["FStatusText[2]"], "当前时间：");
    EXPECT_EQ(other.texts["mm_CS"], "简体中文（文件）");
    EXPECT_EQ(other.texts["mm_CT"], "繁體中文（檔案）");
}

TEST_F(KeyTableTest, MissingFileNamesItsLanguageWithTheBuiltInName)
{
    // Deleting the index-1 file makes lTradition fall back to its built-in name, while lSimple
    // still comes from file 0.
    QFile::remove(folder.path("Language/CTradition.ini"));
    const Applied player = Apply(PlayerMainFormKeyTable(), 1);
    EXPECT_EQ(player.texts["lTradition"], "繁體中文");
    EXPECT_EQ(player.texts["lSimple"], "简体中文（文件）");
    EXPECT_EQ(player.texts["btn_Start"], "开始播放");
}

TEST(KeyTables, SectionsAreReadInTheOrderOfTheForms)
{
    // Only consecutive runs of one section are collapsed. A section split over two places would
    // appear twice and fail the comparison, so each section must be one contiguous block.
    auto sections = [](const LanguageKeyTable& table) {
        QStringList order;
        for (const LanguageKeyRow& row : table)
            if (order.isEmpty() || order.back() != row.section)
                order << row.section;
        return order;
    };
    EXPECT_EQ(sections(MainFormKeyTable()),
              QStringList({"MENU", "Language", "TAB", "GROUP", "LABLE", "CHECKBOX", "RADIOBOX",
                           "BUTTON", "STATUS", "INFO", "TABLE"}));
    EXPECT_EQ(sections(PlayerMainFormKeyTable()),
              QStringList({"MENU", "Language", "POPMENU", "TOOLBAR", "TAB", "GROUP", "RADIOBOX",
                           "LABLE", "CHECKBOX", "BUTTON", "STATUS", "INFO"}));
    EXPECT_EQ(sections(AboutBoxKeyTable()), QStringList({"LABLE", "BUTTON"}));
}

} // namespace
