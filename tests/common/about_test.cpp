// The About box: version text, file date and year label, and its texts in the language in
// force at each show.
#include "About.h"
#include "Clock.h"
#include "LanguageText.h"
#include "ScratchProgramFolder.h"
#include "WebPage.h"

#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// The fake clock's date; the year labels fall back to its year 2026.
const QDateTime kToday(QDate(2026, 3, 14), QTime(9, 30, 0));

// The ASSERTs abort only this helper, not the calling test.
void SetLastWrite(const QString& path, const QDateTime& when)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.setFileTime(when, QFileDevice::FileModificationTime));
}

TEST(AboutVersion, ReleaseShownOnlyAboveZero)
{
    // The release number shows only when it is above zero: {6, 4, 0, 1210} drops it, and {1, 0, 1,
    // 0} keeps it.
    EXPECT_EQ(VersionText({6, 4, 0, 1210}), "6.4 (Build 1210)");
    EXPECT_EQ(VersionText({6, 4, 2, 1210}), "6.4.2 (Build 1210)");
    EXPECT_EQ(VersionText({1, 0, 1, 0}), "1.0.1 (Build 0)");
    EXPECT_EQ(VersionText({65535, 10, 0, 65535}), "65535.10 (Build 65535)");
}

TEST(AboutVersion, ReadFromTheProgramFile)
{
    ScratchProgramFolder folder;
    EXPECT_EQ(TAboutBox::GetVersionText(ProgramWithVersion(folder, "Prog", {6, 4, 2, 1210})),
              "6.4.2 (Build 1210)");
    folder.writeFile("plain.txt", "no version here");
    // A file without a version record and a file that does not exist both give the empty text.
    EXPECT_EQ(TAboutBox::GetVersionText(folder.path("plain.txt")), "");
    EXPECT_EQ(TAboutBox::GetVersionText(folder.path("missing")), "");
}

TEST(AboutYear, FileDateAndTheLaterYear)
{
    ScratchProgramFolder folder;
    folder.writeFile("Prog", "x");
    SetLastWrite(folder.path("Prog"), QDateTime(QDate(2031, 5, 6), QTime(10, 20, 33, 500)));
    // A write time of 10:20:33.500 is expected back as 10:20:32.
    EXPECT_EQ(TAboutBox::GetFileDate(folder.path("Prog")),
              QDateTime(QDate(2031, 5, 6), QTime(10, 20, 32)));
    EXPECT_EQ(TAboutBox::GetFileDate(folder.path("missing")),
              QDateTime(QDate(1899, 12, 30), QTime(0, 0)));

    // The label shows the later of the file's year and today's year. 2031 beats 2026, while 2020
    // and the missing file's 1899 both yield 2026.
    EXPECT_EQ(YearLabelText(QDateTime(QDate(2031, 5, 6), QTime()), QDate(2026, 3, 14)),
              "2031 Veskor软件");
    EXPECT_EQ(YearLabelText(QDateTime(QDate(2020, 1, 1), QTime()), QDate(2026, 3, 14)),
              "2026 Veskor软件");
    EXPECT_EQ(YearLabelText(TAboutBox::GetFileDate(folder.path("missing")), QDate(2026, 3, 14)),
              "2026 Veskor软件");
}

class AboutBoxTest : public ::testing::Test {
protected:
    // clock is declared before clockScope, so it exists when the scope takes it and is still alive
    // when the scope ends.
    AboutBoxTest() : clockScope(clock) { folder.copyDeliveredLanguageFiles(); }

    QString text(const char* section, const char* key, uint8_t language)
    {
        // The "?" default and the caption buffer are the same as the box's own lookups, so the
        // expectations follow the copied language files.
        return GetLanguageText(section, key, "?", kCaptionBuffer, language);
    }
    QString notice(uint8_t language)
    {
        // lbl1 joins three entries behind a four-space indent.
        return "    " + text("LABLE", "A21", language) + text("LABLE", "A211", language)
               + text("LABLE", "A212", language);
    }

    ScratchProgramFolder folder;
    FakeClock clock{kToday};
    ScopedClock clockScope;
    // The box's lambda reads this at each show, so a test can change it between shows.
    uint8_t language = 0; // the host main window's FLanguage
};

TEST_F(AboutBoxTest, CreationSetsVersionAndYearFromTheRunningProgram)
{
    const QString program = ProgramWithVersion(folder, "Brenvik", {1, 2, 0, 37});
    SetLastWrite(program, QDateTime(QDate(2031, 1, 2), QTime(3, 4, 5)));
    TAboutBox box([this] { return language; }, nullptr, program);
    // The version text gets a "V" in front. A program without a version record leaves just "V",
    // and its year comes from the fake clock.
    EXPECT_EQ(box.lbl2->text(), "V1.2 (Build 37)");
    EXPECT_EQ(box.lbl6->text(), "2031 Veskor软件");

    folder.writeFile("NoRecord", "x");
    TAboutBox plain([this] { return language; }, nullptr, folder.path("NoRecord"));
    EXPECT_EQ(plain.lbl2->text(), "V");
    EXPECT_EQ(plain.lbl6->text(), "2026 Veskor软件");
}

TEST_F(AboutBoxTest, EachShowTakesTheLanguageThenInForce)
{
    // The box is built once. Each show below reads the texts again in the language set just before
    // it.
    TAboutBox box([this] { return language; }, nullptr, folder.path("missing"));

    language = 0;
    box.show();
    EXPECT_EQ(box.windowTitle(), "关于");
    EXPECT_EQ(box.ProductName->text(), text("LABLE", "A18", 0));
    EXPECT_EQ(box.lbl4->text(), text("LABLE", "A19", 0));
    EXPECT_EQ(box.lbl3->text(), text("LABLE", "A20", 0));
    EXPECT_EQ(box.lbl1->text(), notice(0));
    EXPECT_EQ(box.Comments->text(), text("LABLE", "A22", 0));
    EXPECT_EQ(box.OKButton->text(), text("BUTTON", "A9", 0));
    box.hide();

    language = 1;
    box.show();
    EXPECT_EQ(box.windowTitle(), "關于");
    EXPECT_EQ(box.ProductName->text(), "Veskor多媒體定時播放軟體");
    EXPECT_EQ(box.lbl1->text(), notice(1));
    EXPECT_EQ(box.OKButton->text(), "確定");
    box.hide();

    language = 0;
    box.show();
    EXPECT_EQ(box.ProductName->text(), "Veskor多媒体定时播放软件");
    EXPECT_EQ(box.OKButton->text(), "确定");
}

TEST_F(AboutBoxTest, OtherLanguageKeepsTheBuiltInTextsAndCaption)
{
    // Index 255 names no language file. Every text keeps its built-in default, and the caption
    // differs from the file's caption for language 0.
    language = 255;
    TAboutBox box([this] { return language; }, nullptr, folder.path("missing"));
    box.show();
    EXPECT_EQ(box.windowTitle(), "关于本软件");
    EXPECT_EQ(box.ProductName->text(), "Veskor多媒体定时播放软件");
    EXPECT_EQ(box.lbl4->text(), "Veskor软件网址：");
    EXPECT_EQ(box.OKButton->text(), "确定");
    EXPECT_TRUE(box.lbl1->text().startsWith("    本软件"));
}

TEST_F(AboutBoxTest, MissingTraditionalFileShowsTheSimplifiedDefaults)
{
    // With the traditional file gone, the caption still follows index 1, but the other texts fall
    // back to the simplified built-in ones.
    QFile::remove(folder.path("Language/CTradition.ini"));
    language = 1;
    TAboutBox box([this] { return language; }, nullptr, folder.path("missing"));
    box.show();
    EXPECT_EQ(box.windowTitle(), "關于");
    EXPECT_EQ(box.ProductName->text(), "Veskor多媒体定时播放软件");
    EXPECT_EQ(box.lbl4->text(), "Veskor软件网址：");
}

TEST_F(AboutBoxTest, OkClosesAndTheLinkOpensTheMakersPage)
{
    // A stub xdg-open placed first on the path records its arguments, so clicking lbl5 shows which
    // address was opened.
    folder.writeStubProgram("bin/xdg-open");
    ScopedPath path(folder.path("bin"), ScopedPath::Prepend);
    TAboutBox box([this] { return language; }, nullptr, folder.path("missing"));
    box.show();

    QTest::mouseClick(box.lbl5, Qt::LeftButton);
    EXPECT_EQ(StubArguments(folder.path("bin/xdg-open")), QStringList{kMakerWebAddress});

    QTest::mouseClick(box.OKButton, Qt::LeftButton);
    // OK accepts the dialog and hides it.
    EXPECT_EQ(box.result(), QDialog::Accepted);
    EXPECT_FALSE(box.isVisible());
}

TEST_F(AboutBoxTest, ShowsTheProgramPicture)
{
    TAboutBox box([this] { return language; }, nullptr, folder.path("missing"));
    const QPixmap picture = box.ProgramIcon->pixmap();
    ASSERT_FALSE(picture.isNull()) << "the picture resource is not in the program";
    // The picture must be scaled to the label's size. A null pixmap means the resource was not
    // linked in.
    EXPECT_EQ(picture.size(), box.ProgramIcon->size());
}

} // namespace
