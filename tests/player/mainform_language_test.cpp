// The first-start chooser, applying a language to the main window and switching it.
#include "Language.h"
#include "PlayerFixture.h"
#include "PlayerKeys.h"
#include "ProductTitle.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>

namespace {

class LanguageTest : public PlayerTest {
protected:
    // Runs what on the chooser once it is shown modally by the start-up.
    TForm1& startWithChooser(std::function<void(TForm_Language&)> what)
    {
        bool seen = false;
        // A zero timer fires from the event loop that start() runs while the chooser is modal, so
        // the chooser is the active modal widget by then; a failing ASSERT there returns only from
        // the lambda.
        QTimer::singleShot(0, [&] {
            auto* chooser = qobject_cast<TForm_Language*>(QApplication::activeModalWidget());
            ASSERT_NE(chooser, nullptr);
            seen = true;
            what(*chooser);
        });
        TForm1& f = start();
        // seen stays false if start() returns without ever showing a modal chooser.
        EXPECT_TRUE(seen) << "the chooser was not shown";
        return f;
    }
};

TEST_F(LanguageTest, ChooserOkStoresAndAppliesTheChoice)
{
    QString items[2];
    TForm1& f = startWithChooser([&](TForm_Language& chooser) {
        items[0] = chooser.rg1Item0->text();
        items[1] = chooser.rg1Item1->text();
        // The chooser opens with no item checked.
        EXPECT_EQ(chooser.ItemIndex(), -1);
        chooser.rg1Item1->setChecked(true);
        chooser.OK->click();
    });
    EXPECT_EQ(items[0], "简体中文");
    EXPECT_EQ(items[1], "繁體中文");
    // Item 1 is stored and applied at once: the traditional menu item is checked, and the status
    // text comes from the language-1 row.
    EXPECT_EQ(ReadLanguageChoice(), 1);
    EXPECT_EQ(f.FLanguage, 1);
    EXPECT_TRUE(f.lTradition->isChecked());
    EXPECT_EQ(f.FStatusText[1], LookUpKeyRow({"STATUS", "A2", "尚未播放", 70, {}, -1}, 1));
    EXPECT_EQ(f.StatusPanel(0), f.FStatusText[1]);
}

TEST_F(LanguageTest, ChooserOkWithoutItemGivesDefaultsAndTraditionalTitle)
{
    TForm1& f = startWithChooser([](TForm_Language& chooser) { chooser.OK->click(); });
    // OK with no item stores -1 and leaves FLanguage at 255 for this start. The texts are
    // simplified, but the title is the traditional one and A16 is the built-in read-error message.
    EXPECT_EQ(ReadLanguageChoice(), -1);
    EXPECT_EQ(f.FLanguage, 255);
    EXPECT_TRUE(f.lSimple->isChecked());
    EXPECT_FALSE(f.lTradition->isChecked());
    EXPECT_EQ(f.btn_Start->text(), "开始播放");
    EXPECT_EQ(f.rb_schOnly->text(), "所有媒体均定时播放");
    EXPECT_EQ(f.windowTitle(), kProductTitleTraditional);
    EXPECT_EQ(f.GetMessageText("A16"), kMessageReadError);

    // A later start applies -1 the same way but keeps FLanguage 0.
    TForm1& again = start();
    // A stored -1 shows no chooser. FLanguage becomes 0, and A16 is no longer the built-in text.
    EXPECT_TRUE(dialogs.nothingShown());
    EXPECT_EQ(again.FLanguage, 0);
    EXPECT_EQ(again.btn_Start->text(), "开始播放");
    EXPECT_NE(again.GetMessageText("A16"), kMessageReadError);
}

TEST_F(LanguageTest, ClosingTheChooserStoresNothing)
{
    TForm1& f = startWithChooser([](TForm_Language& chooser) { chooser.reject(); });
    // Rejecting stores no choice at all, unlike OK without an item.
    EXPECT_FALSE(ReadLanguageChoice().has_value());
    EXPECT_EQ(f.FLanguage, 0);
    EXPECT_EQ(f.rb_schOnly->text(), "所有媒体文件均定时播放");           // the form's own text
    // With nothing stored, this second start shows the chooser again.
    startWithChooser([](TForm_Language& chooser) { chooser.reject(); }); // asked again
}

TEST_F(LanguageTest, ClosedChooserLeavesNothingPlaying)
{
    writeOptions("[Dir]\ndirectory=/t\nPlayDir=/r\n[Option]\nPlayKind=1\n");
    TForm1& f = startWithChooser([](TForm_Language& chooser) { chooser.reject(); });
    // After a rejected chooser, the playing text at index 13 is empty, and so is panel 0.
    ASSERT_EQ(f.FStatusText[13], "") << "no text kept";
    EXPECT_EQ(f.StatusPanel(0), "");
    EXPECT_FALSE(f.PlaybackRunning());
    f.rb_cycOnly->setChecked(true);
    EXPECT_FALSE(FontIsRed(f.rb_schOnly)) << "no mode in force to keep";
    f.btn_SaveClick(f.btn_Save);
    EXPECT_TRUE(dialogs.nothingShown()) << "no question about stopping";
    // The save writes mode 3, the number of rb_cycOnly.
    EXPECT_EQ(ReadOption(OptionKeys::PlayKind), "3");
}

TEST_F(LanguageTest, ChooserAndMainWindowOpenCentred)
{
    const QPoint centre = QGuiApplication::primaryScreen()->availableGeometry().center();
    QRect chooserFrame;
    TForm1& f = startWithChooser([&](TForm_Language& chooser) {
        chooserFrame = chooser.frameGeometry();
        chooser.reject();
    });
    // A distance of up to 8 pixels from the centre of the screen is accepted for both windows.
    EXPECT_LE((chooserFrame.center() - centre).manhattanLength(), 8) << chooserFrame.x();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_LE((f.frameGeometry().center() - centre).manhattanLength(), 8) << f.x();
}

TEST_F(LanguageTest, EveryKeyTableTargetIsAControlOfTheForm)
{
    chooseLanguage(0);
    TForm1& f = start();
    // Each target named in the key table must be found by SetTargetText on the started form.
    for (const LanguageKeyRow& row : PlayerMainFormKeyTable())
        for (const QString& target : row.targets)
            EXPECT_TRUE(f.SetTargetText(target, "x")) << target.toStdString();
}

TEST_F(LanguageTest, SwitchingWhilePlayingKeepsThePlayingState)
{
    chooseLanguage(0);
    writeOptions("[Option]\nPlayKind=1\n");
    TForm1& f = start();
    f.ShowPlaybackState(TForm1::PlaybackState::Playing);
    // rb_schOnly, the mode in force, is marked red as a pending change before the switch.
    SetFontColor(f.rb_schOnly, Qt::red);
    f.lTradition->trigger();
    EXPECT_EQ(f.FLanguage, 1);
    EXPECT_EQ(ReadLanguageChoice(), 1);
    // Panel 0 keeps the playing text, now looked up for language 1.
    EXPECT_EQ(f.StatusPanel(0), f.FStatusText[13]);
    EXPECT_EQ(f.FStatusText[13], LookUpKeyRow({"STATUS", "A10", "", 70, {}, -1}, 1));
    EXPECT_EQ(f.btn_Start->text(), LookUpKeyRow({"BUTTON", "A3", "", 70, {}, -1}, 1));
    // Menu items take the button text plus an accelerator suffix.
    EXPECT_EQ(f.pPlay->text(), f.btn_Start->text() + "(&P)");
    EXPECT_EQ(f.pStop->text(), f.btn_Stop->text() + "(&S)");
    EXPECT_TRUE(FontIsRed(f.rb_schOnly)) << "a pending mode change stays marked";
    EXPECT_TRUE(f.rb_schOnly->isChecked());
    EXPECT_TRUE(dialogs.nothingShown()) << "re-selecting the mode asks nothing";

    // Switching back stores 0 and shows the simplified playing text.
    f.lSimple->trigger();
    EXPECT_EQ(f.StatusPanel(0), "媒体文件正在播放中");
    EXPECT_EQ(ReadLanguageChoice(), 0);
}

TEST_F(LanguageTest, MissingTraditionalFileGivesSimplifiedDefaults)
{
    chooseLanguage(1);
    QFile::remove(folder.path("Language/CTradition.ini"));
    TForm1& f = start();
    // The stored 1 is kept even though its file is gone. The texts fall back to the simplified
    // defaults, while the menu item keeps its traditional name.
    EXPECT_EQ(f.FLanguage, 1);
    EXPECT_EQ(f.btn_Start->text(), "开始播放");
    EXPECT_EQ(f.windowTitle(), kProductTitleTraditional);
    EXPECT_EQ(f.lTradition->text(), "繁體中文");
}

TEST_F(LanguageTest, LongDisplayNameIsCutInTheMenuOnly)
{
    // 25 bytes in code page 936: four characters of two bytes and 17 letters.
    folder.writeLanguageFile(0, "[Language]\nlanguage=简体中文ABCDEFGHIJKLMNOPQ\n");
    QString item;
    TForm1& f = startWithChooser([&](TForm_Language& chooser) {
        item = chooser.rg1Item0->text();
        chooser.rg1Item0->setChecked(true);
        chooser.OK->click();
    });
    EXPECT_EQ(item, "简体中文ABCDEFGHIJKLMNOPQ");
    // The menu keeps 19 bytes: the four two-byte characters (8) and the first 11 letters. The
    // chooser shows the whole name.
    EXPECT_EQ(f.lSimple->text(), "简体中文ABCDEFGHIJK");
}

} // namespace
