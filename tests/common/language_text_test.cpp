// The text lookup of both programs: which file an index names, defaults for what is missing,
// present empty values, and values cut to their buffers without splitting a character.
#include "LanguageText.h"
#include "ScratchProgramFolder.h"

#include <gtest/gtest.h>

namespace {

const QString kDefault = QStringLiteral("内置文字");

QString Repeat(const QString& piece, int times)
{
    QString text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

class LanguageTextTest : public ::testing::Test {
protected:
    ScratchProgramFolder folder;
};

TEST_F(LanguageTextTest, IndexNamesTheFileOfItsLanguageAndNoFileOtherwise)
{
    EXPECT_EQ(LanguageFilePath(0), folder.path("Language/CSimplified.ini"));
    EXPECT_EQ(LanguageFilePath(1), folder.path("Language/CTradition.ini"));
    for (uint8_t other : {uint8_t(2), uint8_t(255)})
        EXPECT_TRUE(LanguageFilePath(other).isEmpty()) << int(other);
}

TEST_F(LanguageTextTest, ReadsTheFileOfTheIndexAndFallsBackForWhatIsMissing)
{
    folder.writeLanguageFile(0, "[LABLE]\nB1=列表开始时间：\nB2=\n");
    folder.writeLanguageFile(1, "[LABLE]\nB1=列表開始時間：\n");

    EXPECT_EQ(GetLanguageText("LABLE", "B1", kDefault, kCaptionBuffer, 0), "列表开始时间：");
    EXPECT_EQ(GetLanguageText("LABLE", "B1", kDefault, kCaptionBuffer, 1), "列表開始時間：");
    // Present but empty: the empty text, not the default.
    EXPECT_EQ(GetLanguageText("LABLE", "B2", kDefault, kCaptionBuffer, 0), "");
    // Missing key, missing section, missing key in the other file.
    EXPECT_EQ(GetLanguageText("LABLE", "B3", kDefault, kCaptionBuffer, 0), kDefault);
    EXPECT_EQ(GetLanguageText("BUTTON", "B1", kDefault, kCaptionBuffer, 0), kDefault);
    EXPECT_EQ(GetLanguageText("LABLE", "B2", kDefault, kCaptionBuffer, 1), kDefault);
    // An index other than 0 and 1 names no file, whatever files exist.
    EXPECT_EQ(GetLanguageText("LABLE", "B1", kDefault, kCaptionBuffer, 2), kDefault);
    EXPECT_EQ(GetLanguageText("LABLE", "B1", kDefault, kCaptionBuffer, 255), kDefault);
}

TEST_F(LanguageTextTest, MissingFileGivesTheDefault)
{
    folder.writeLanguageFile(0, "[LABLE]\nB1=列表开始时间：\n");
    EXPECT_EQ(GetLanguageText("LABLE", "B1", kDefault, kCaptionBuffer, 1), kDefault);
}

TEST_F(LanguageTextTest, FileIsReadAfreshAtEveryLookup)
{
    folder.writeLanguageFile(0, "[TAB]\nB1=旧文字\n");
    EXPECT_EQ(GetLanguageText("TAB", "B1", kDefault, kCaptionBuffer, 0), "旧文字");
    folder.writeLanguageFile(0, "[TAB]\nB1=新文字\n");
    EXPECT_EQ(GetLanguageText("TAB", "B1", kDefault, kCaptionBuffer, 0), "新文字");
}

// A Chinese character takes two bytes in code page 936: a value is cut to buffer - 1 bytes,
// one byte less when the last character would be split.
TEST_F(LanguageTextTest, LongValuesAreCutToTheirBufferWithoutSplittingACharacter)
{
    struct Case {
        const char* key;
        QString stored;
        int buffer;
        QString expected;
    };
    const Case cases[] = {
        {"C1", Repeat("字", 34), kCaptionBuffer, Repeat("字", 34)},             // 68 bytes fit
        {"C2", "a" + Repeat("字", 34), kCaptionBuffer, "a" + Repeat("字", 34)}, // 69 bytes fit
        {"C3", Repeat("字", 35), kCaptionBuffer, Repeat("字", 34)},             // 70 -> 68
        {"C4", "a" + Repeat("字", 35), kCaptionBuffer, "a" + Repeat("字", 34)}, // 71 -> 69
        {"C5", Repeat("x", 80), kCaptionBuffer, Repeat("x", 69)},
        {"M1", Repeat("息", 125), kMessageBuffer, Repeat("息", 124)},             // 250 -> 248
        {"M2", "a" + Repeat("息", 124), kMessageBuffer, "a" + Repeat("息", 124)}, // 249 fit
        {"M3", "a" + Repeat("息", 125), kMessageBuffer, "a" + Repeat("息", 124)}, // 251 -> 249
        {"N1", Repeat("繁", 12), kMenuDisplayNameBuffer, Repeat("繁", 9)},        // 24 -> 18
        {"N2", Repeat("繁", 12), kChooserDisplayNameBuffer, Repeat("繁", 12)},
    };
    QString text = QStringLiteral("[S]\n");
    for (const Case& c : cases)
        text += QString::fromLatin1(c.key) + "=" + c.stored + "\n";
    folder.writeLanguageFile(0, text);

    for (const Case& c : cases) {
        const QString got = GetLanguageText("S", c.key, kDefault, c.buffer, 0);
        EXPECT_EQ(got, c.expected) << c.key;
        EXPECT_LE(ToGbk(got).size(), c.buffer - 1) << c.key;
    }
}

} // namespace
