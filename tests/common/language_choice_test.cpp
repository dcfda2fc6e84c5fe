// language.ini: the stored language index as both programs read and write it.
#include "LanguageChoice.h"
#include "ProfileString.h"
#include "ScratchProgramFolder.h"

#include <gtest/gtest.h>

namespace {

TEST(LanguageChoice, NoFileMeansNoChoice)
{
    ScratchProgramFolder folder;
    EXPECT_EQ(LanguageChoicePath(), folder.path("language.ini"));
    EXPECT_EQ(ReadLanguageChoice(), std::nullopt);
}

// Only a decimal number counts; anything else is treated like an empty value. The value is
// read into 4 bytes, so at most three characters are seen.
TEST(LanguageChoice, StoredValuesAsRead)
{
    struct Case {
        const char* stored;
        std::optional<int> expected;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"0", 0},
        {"1", 1},
        {"2", 2},
        {"-1", -1},
        {"+1", 1},
        {"007", 7},
        {"1234", 123},
        {"abc", std::nullopt},
        {"1x", std::nullopt},
        {"0x1", std::nullopt},
        {"一", std::nullopt},
        {"- 1", std::nullopt},
    };
    for (const Case& c : cases) {
        ScratchProgramFolder folder;
        folder.writeFile("language.ini", QByteArray("[Language]\nlanguage=") + c.stored + "\n");
        EXPECT_EQ(ReadLanguageChoice(), c.expected) << c.stored;
    }
}

TEST(LanguageChoice, WriteCreatesTheFileAndReplacesTheValue)
{
    ScratchProgramFolder folder;
    ASSERT_TRUE(WriteLanguageChoice(1));
    EXPECT_EQ(ReadLanguageChoice(), 1);
    ASSERT_TRUE(WriteLanguageChoice(-1));
    EXPECT_EQ(GetPrivateProfileString("Language", "language", "?", 10, LanguageChoicePath()), "-1");
    EXPECT_EQ(ReadLanguageChoice(), -1);
}

} // namespace
