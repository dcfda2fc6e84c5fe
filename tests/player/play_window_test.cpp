// The play window with the main window: captions as they scroll and as the caption page
// applies its settings, the background picture, full screen, Esc and the monitor commands.
#include "BackgroundPicture.h"
#include "CaptionStrip.h"
#include "MediaTestHelpers.h"
#include "MetafileDrawing.h"
#include "Monitors.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Captions are on, at the bottom, on a navy strip, at 5 ms a pixel, for 3 cycles, with the extra
// text "xy" not added; Show=0 leaves the play window hidden after start-up, as the first test
// checks.
const QString kOptions =
    QStringLiteral("[Dir]\ndirectory=/media/timed\n[DataBase]\nkind=Access\n"
                   "[Option]\nPlayKind=1\nPlay=0000\n[Window]\nShow=0\n"
                   "[Caution]\nUse=1\nPosition=0\nBackGround=clNavy\nSpeed=5\nCycles=3\nText=xy\n"
                   "ShowAddition=0\n");

// Each test starts the main window with startBoth and then drives the play window through the
// window pointer it leaves behind.
class PlayWindowTest : public PlayerTest {
protected:
    // Language 0 is chosen before any start so that titles and messages are in that language; a
    // test that wants another language chooses it again before startBoth.
    PlayWindowTest() { chooseLanguage(0); }

    // The two windows, started up as at program start.
    void startBoth(const QString& options = kOptions)
    {
        // The options are written before start so that the form reads them as it starts up.
        writeOptions(options);
        start();
        // The pointer is taken again on each start because a test that loops, like the background
        // cases, starts the windows once per case; it does not own the window, which the form
        // holds.
        window = form->Form2.get();
    }

    // Steps the caption, a tick every interval, until it hides or maxTicks pass; the times it
    // came back in from the right.
    int scrollUntilHidden(int maxTicks)
    {
        // A tick where the label's x grows is one pass ending and the next coming in from the
        // right; the count of such ticks is what the caller compares with the cycles.
        int wraps = 0;
        for (int i = 0; i < maxTicks && window->pnl_font->isVisibleTo(window); ++i) {
            const int before = window->lbl_font->x();
            // The clock moves one full interval before each tick, so each tick moves the label by
            // one pixel.
            clock.advance(window->tmr1->interval());
            window->tmr1Timer();
            wraps += window->lbl_font->x() > before;
        }
        return wraps;
    }

    // An item with this caption starts, as playback starts one.
    void startItemCaption(const QString& text)
    {
        // The caption is hidden before the new text is set so that StartCaption puts the label
        // back at the right edge; the pass count is not reset by this.
        window->HideCaption();
        window->SetCaptionText(text);
        window->StartCaption();
    }

    // A playing player with video, through fake sinks.
    MediaPlayer* playingPlayer(MediaPlayer*& slot)
    {
        // The player is stored in the form's own slot (mp1, mp2 or IMP), so the form's code finds
        // it as that player; fake sinks need no display or sound device.
        slot = new MediaPlayer(MediaOutput::Fake, form.get());
        slot->setFileName(Clip("clip.mpg"));
        slot->open();
        slot->play();
        return slot;
    }

    // Null until startBoth; points at form->Form2 and is not owned here.
    TForm2* window = nullptr;
};

TEST_F(PlayWindowTest, LinkedToTheMainWindowAndHidden)
{
    // After start both windows point at each other, the play window stays hidden, the primary
    // monitor is marked, and no dialog was shown.
    startBoth();
    EXPECT_EQ(form->Form2.get(), window);
    EXPECT_EQ(window->Form1, form.get());
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->windowTitle(), "视频播放窗口");
    EXPECT_TRUE(form->vmPrime->isChecked());
    EXPECT_FALSE(form->vmSecond->isChecked());
    EXPECT_EQ(form->PlayWindowLeft(), 0);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(PlayWindowTest, CaptionHidesAfterItsCyclesAndTheCountCarriesOver)
{
    startBoth();
    // Copies the caption page's style to the play window; without it tmr1 keeps no speed from the
    // options and the cycle count is not set.
    form->TransferCaptionStyle();
    window->resize(300, 200);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(form->FScrollCycles, 3);
    // Speed=5 from kOptions becomes the timer interval in ms.
    EXPECT_EQ(window->tmr1->interval(), 5) << "the preview's speed";

    startItemCaption("新闻");
    EXPECT_TRUE(window->tmr1->enabled());
    EXPECT_EQ(window->lbl_font->x(), window->pnl_font->width()) << "enters from the right";
    // 100000 ticks is only a bound; the loop stops when the strip hides after its 3 passes, and
    // the count is reset to 0 on hiding.
    EXPECT_EQ(scrollUntilHidden(100000), 3);
    EXPECT_FALSE(window->tmr1->enabled());
    EXPECT_FALSE(window->lbl_font->isVisibleTo(window));
    EXPECT_EQ(window->FScrollCount, 0);

    // One pass, then the next item: its caption hides after two more.
    startItemCaption("新闻");
    // Panel width plus label width is the number of one-pixel ticks in one full pass: from x =
    // width to x = -label width, then one wrap; the count of 1 is kept when the next item's
    // caption starts.
    EXPECT_EQ(scrollUntilHidden(window->pnl_font->width() + window->lbl_font->width()), 1);
    EXPECT_EQ(window->FScrollCount, 1);
    startItemCaption("天气预报");
    EXPECT_EQ(scrollUntilHidden(100000), 2);

    // Cycles 0: it goes on until the item ends.
    form->FScrollCycles = 0;
    startItemCaption("新闻");
    EXPECT_EQ(scrollUntilHidden(10 * (window->pnl_font->width() + window->lbl_font->width())), 10);
    EXPECT_TRUE(window->tmr1->enabled());
}

TEST_F(PlayWindowTest, CaptionsKeepTheirPaceWhenTicksComeLate)
{
    startBoth();
    form->TransferCaptionStyle(); // 5 ms a pixel
    window->resize(300, 200);
    window->show();
    QApplication::processEvents();
    startItemCaption("新闻");
    const int entered = window->lbl_font->x();
    // The label moves by the time elapsed, not by the number of ticks: 35 ms at 5 ms a pixel is 7
    // pixels in a single tick.
    clock.advance(35); // seven intervals, one tick
    window->tmr1Timer();
    EXPECT_EQ(window->lbl_font->x(), entered - 7);
    // 3 ms is less than one 5 ms interval, so this tick moves the label by nothing.
    clock.advance(3);
    window->tmr1Timer();
    EXPECT_EQ(window->lbl_font->x(), entered - 7) << "an early tick moves nothing";

    // Showing the caption page starts the preview timer; 50 ms at the same 5 ms a pixel moves its
    // label 10 pixels.
    form->pgc1->setCurrentWidget(form->ts_font);
    const int left = form->lbl_font->x();
    clock.advance(50);
    form->tmr_fontTimer();
    EXPECT_EQ(form->lbl_font->x(), left - 10) << "the preview keeps the same pace";
}

TEST_F(PlayWindowTest, PositionOnePutsTheStripAtTheTopAboveTheVideo)
{
    startBoth();
    // Checking the radio moves the preview strip to the top at once, before any save.
    form->rg_positionItem1->setChecked(true);
    EXPECT_TRUE(StripAtTop(form->pnl4)) << "the preview follows at once";
    // After the transfer the play window's strip sits at y 0, the video panel starts right under
    // it, and the strip is as tall as the preview's.
    form->TransferCaptionStyle();
    startItemCaption("新闻xy");
    window->resize(400, 300);
    window->show();
    QApplication::processEvents();
    EXPECT_EQ(window->pnl_font->y(), 0);
    EXPECT_EQ(window->pnl1->y(), window->pnl_font->height());
    EXPECT_EQ(window->pnl_font->height(), form->pnl4->height());
    EXPECT_EQ(PanelColor(window->pnl_font), QColor(Qt::darkBlue)) << "clNavy";
    EXPECT_EQ(window->lbl_font->y(), 1);

    form->rg_positionItem0->setChecked(true);
    // Saving with position 0 moves the strip to the bottom under the video, and writes Position=0
    // to the options.
    form->btn2Click(form->btn2);
    QApplication::processEvents();
    EXPECT_EQ(window->pnl1->y(), 0);
    EXPECT_EQ(window->pnl_font->y(), window->height() - window->pnl_font->height());
    EXPECT_EQ(ReadOption(OptionKeys::CautionPosition), "0");
}

TEST_F(PlayWindowTest, SavingWhileACaptionPlaysReplacesTheExtraText)
{
    startBoth();
    EXPECT_EQ(form->FExtraSubtitle, "xy");
    MediaPlayer* player = playingPlayer(form->mp1);
    // 1 marks mp1 as the current player, the one whose caption the save must touch.
    form->FCurrentPlayer = 1;
    startItemCaption("ABC" + form->FExtraSubtitle);

    // The caption is the item's text "ABC" followed by the old extra text "xy"; saving with " z "
    // swaps that tail for the trimmed "z", giving "ABCz", while the caption keeps scrolling and
    // the player keeps playing.
    form->lbledt5->setText(" z ");
    form->btn2Click(form->btn2);
    EXPECT_EQ(window->lbl_font->text(), "ABCz") << "the new extra text, trimmed";
    EXPECT_EQ(form->FExtraSubtitle, "z");
    EXPECT_TRUE(window->tmr1->enabled());
    EXPECT_TRUE(window->pnl_font->isVisibleTo(window));
    EXPECT_EQ(player->mode(), MediaMode::Playing);
}

TEST_F(PlayWindowTest, SavingHidesWhatCaptionsOffOrTheRadiosNoLongerShow)
{
    startBoth();
    playingPlayer(form->mp2);
    form->FCurrentPlayer = 2;

    // Only the extra text shows (an item without caption, rb4): rb3 hides it.
    form->rb4->setChecked(true);
    // rb4 saved first, then a caption made only of the extra text, as for an item without caption
    // of its own; saving with rb3 hides that strip and writes ShowAddition=0.
    form->btn2Click(form->btn2);
    startItemCaption(form->FExtraSubtitle);
    form->rb3->setChecked(true);
    form->btn2Click(form->btn2);
    EXPECT_FALSE(window->tmr1->enabled());
    EXPECT_FALSE(window->pnl_font->isVisibleTo(window));
    EXPECT_EQ(ReadOption(OptionKeys::CautionShowAddition), "0");

    // Captions off hides a scrolling caption at once; the count is kept.
    startItemCaption("ABCxy");
    // A count set by hand to check that turning captions off keeps it rather than resetting it.
    window->FScrollCount = 2;
    // Checking chk3 turns captions off and greys out rb3 and rb4 at once; the save then hides the
    // strip and writes Use=0.
    form->chk3->setChecked(true);
    EXPECT_FALSE(form->rb3->isEnabled());
    EXPECT_FALSE(form->rb4->isEnabled());
    form->btn2Click(form->btn2);
    EXPECT_FALSE(form->FSubtitleEnabled);
    EXPECT_FALSE(window->tmr1->enabled());
    EXPECT_FALSE(window->lbl_font->isVisibleTo(window));
    EXPECT_EQ(window->FScrollCount, 2);
    EXPECT_EQ(ReadOption(OptionKeys::CautionUse), "0");
}

TEST_F(PlayWindowTest, ApplyWritesEveryCaptionKey)
{
    startBoth();
    form->clrbx1->setCurrentIndex(form->clrbx1->findText("clMaroon"));
    form->trckbr1->setValue(12);
    form->csedt_cycles->setValue(7);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPointSize(18);
    font.setBold(true);
    font.setItalic(true);
    // The font dialog is answered in advance; btn1Click takes that font and the preview strip
    // grows to its label height plus one.
    dialogs.answerFont(font);
    form->btn1Click(form->btn1);
    EXPECT_EQ(form->pnl4->height(), form->lbl_font->height() + 1);
    // One save must write every Caution key; FontColor stays clWhite because no colour is chosen,
    // and bold with italic is expected as style 12.
    form->btn2Click(form->btn2);

    EXPECT_EQ(form->tmr_font->interval(), 12);
    const std::pair<OptionKey, QString> expected[] = {
        {OptionKeys::CautionUse, "1"},
        {OptionKeys::CautionPosition, "0"},
        {OptionKeys::CautionBackGround, "clMaroon"},
        {OptionKeys::CautionSpeed, "12"},
        {OptionKeys::CautionCycles, "7"},
        {OptionKeys::CautionText, "xy"},
        {OptionKeys::CautionShowAddition, "0"},
        {OptionKeys::CautionFontName, "WenQuanYi Micro Hei"},
        {OptionKeys::CautionFontSize, "18"},
        {OptionKeys::CautionFontColor, "clWhite"},
        {OptionKeys::CautionFontStyle, "12"},
    };
    // Each key is checked on its own, and its name is printed when it differs.
    for (const auto& [key, value] : expected)
        EXPECT_EQ(ReadOption(key), value) << key.key;
    // The save also reaches the play window: its cycles, its timer speed and its label font follow
    // the page.
    EXPECT_EQ(form->FScrollCycles, 7);
    EXPECT_EQ(window->tmr1->interval(), 12);
    EXPECT_EQ(window->lbl_font->font().family(), "WenQuanYi Micro Hei");
}

TEST_F(PlayWindowTest, PreviewRunsOnlyOnTheCaptionPage)
{
    startBoth();
    // The preview timer is off until the caption page is current, and stops again when another
    // page is shown.
    EXPECT_FALSE(form->tmr_font->enabled());
    form->pgc1->setCurrentWidget(form->ts_font);
    EXPECT_TRUE(form->tmr_font->enabled());
    EXPECT_EQ(form->tmr_font->interval(), 5);
    EXPECT_EQ(form->lbl_font->text(), "xy");
    EXPECT_EQ(PanelColor(form->pnl4), QColor(Qt::darkBlue));
    const int left = form->lbl_font->x();
    clock.advance(5);
    form->tmr_fontTimer();
    EXPECT_EQ(form->lbl_font->x(), left - 1);
    // The preview text follows the edit field as it changes, without a save.
    form->lbledt5->setText("新的附加字幕");
    EXPECT_EQ(form->lbl_font->text(), "新的附加字幕");
    form->pgc1->setCurrentWidget(form->ts_option);
    EXPECT_FALSE(form->tmr_font->enabled());
}

// ---------------------------------------------------------------- background picture

TEST_F(PlayWindowTest, BackgroundPictureLoadsByItsExtension)
{
    // The same red picture is saved as PNG and JPEG; broken.png holds text, and notes.txt has no
    // picture extension at all.
    QImage image(64, 32, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(folder.path("back.png"), "PNG"));
    ASSERT_TRUE(image.save(folder.path("back.jpeg"), "JPEG"));
    folder.writeFile("broken.png", "not a picture");
    folder.writeFile("notes.txt", "not a picture");
    // Each metafile fixture is copied whole as back.* and cut to half its bytes as broken.*, so
    // the same content gives a good and a bad case.
    for (const char* kind : {"wmf", "emf"}) {
        QFile fixture(MetafileFixture(QStringLiteral("back.") + kind));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        const QByteArray metafile = fixture.readAll();
        folder.writeFile(QStringLiteral("back.") + kind, metafile);
        folder.writeFile(QStringLiteral("broken.") + kind, metafile.left(metafile.size() / 2));
    }

    // loaded: whether the window keeps a picture; message: whether exactly one message box is
    // expected.
    struct Case {
        QString file;
        bool loaded;
        bool message;
    };
    const Case cases[] = {
        {"back.png", true, false},     {"back.jpeg", true, false},
        {"  back.png  ", true, false}, // trimmed
        {"notes.txt", false, false},   // not a picture kind: ignored without a message
        {"broken.png", false, true},   {"missing.jpg", false, true},
        {"back.wmf", true, false},     {"back.emf", true, false}, // the two metafile kinds
        {"broken.wmf", false, true},   {"broken.emf", false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        // Dialogs are cleared and the windows started again for each case, so the count of
        // messages belongs to that case only.
        dialogs.clear();
        startBoth(kOptions + "[BackGround]\nPicture=" + folder.path(c.file.trimmed()) + "\n");
        EXPECT_EQ(!window->img1Picture.isNull(), c.loaded);
        // A metafile is drawn to fit the video panel, so at least one side of the drawn picture
        // equals that side of the panel.
        if (c.loaded && c.file.endsWith("mf")) {
            // Drawn into the picture, as large as the video panel holds.
            const QPixmap shown = window->img1->pixmap();
            EXPECT_TRUE(shown.width() == window->pnl1->width()
                        || shown.height() == window->pnl1->height());
            ExpectMetafileDrawing(shown.toImage(), shown.rect());
        }
        // A case without a message must show no dialog of any kind.
        if (!c.message) {
            EXPECT_TRUE(dialogs.nothingShown());
            continue;
        }
        ASSERT_EQ(dialogs.messages().size(), 1u);
        const MessageBoxRequest& box = dialogs.lastMessage();
        // The text is message A25, a blank line, then A251, in language 0; the box is
        // informational, topmost and has no owner.
        EXPECT_EQ(box.text, GetMessageText("A25", 0) + "\n\n" + GetMessageText("A251", 0));
        EXPECT_EQ(box.caption, GetMessageText("A245", 0));
        EXPECT_EQ(box.icon, MessageIcon::Information);
        EXPECT_TRUE(box.topmost);
        EXPECT_EQ(box.owner, nullptr);
    }
    // The extension is matched without regard to case, and a name without a dot is no picture.
    EXPECT_TRUE(IsPictureFileName("a.JPG"));
    EXPECT_TRUE(IsPictureFileName("a.pngx")) << "the extension need only contain the kind";
    EXPECT_FALSE(IsPictureFileName("png"));
}

// The message of a picture that cannot be loaded sends the operator to the page that holds
// the picture button, by the page's and the button's texts in the interface language.
TEST_F(PlayWindowTest, PictureMessageNamesThePageOfThePictureButton)
{
    for (int language : {0, 1}) {
        SCOPED_TRACE(language);
        chooseLanguage(language);
        startBoth();
        QWidget* page = form->btn_background;
        // Climbs from the button through its parents until reaching a widget that pgc1 holds as a
        // page.
        while (page && form->pgc1->indexOf(page) < 0)
            page = page->parentWidget();
        ASSERT_NE(page, nullptr) << "the button is on a page";
        const QString message = GetMessageText("A251", uint8_t(language));
        // Of all the tab titles, only the title of the button's own page may be quoted in the
        // message.
        for (int i = 0; i < form->pgc1->count(); ++i) {
            const QString quoted = QStringLiteral("“%1”").arg(form->pgc1->tabText(i));
            EXPECT_EQ(message.contains(quoted), form->pgc1->widget(i) == page)
                << message.toStdString() << " / " << quoted.toStdString();
        }
        // The message must also quote the button's own text in the same quotes.
        EXPECT_TRUE(message.contains(QStringLiteral("“%1”").arg(form->btn_background->text())))
            << message.toStdString();
    }
}

TEST_F(PlayWindowTest, BackgroundButtonSavesAndShowsTheChosenPicture)
{
    startBoth();
    QImage image(40, 40, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(folder.path("green.jpg"), "JPEG"));

    // A cancelled dialog saves nothing and loads nothing.
    dialogs.cancelNextOpenFile();
    form->btn_background->click();
    EXPECT_TRUE(window->img1Picture.isNull());
    EXPECT_TRUE(ReadOption(OptionKeys::BackGroundPicture).isEmpty());

    dialogs.answerOpenFile({folder.path("green.jpg")});
    form->btn_background->click();
    // The cancelled request counts as well, so the answered one is the second.
    ASSERT_EQ(dialogs.openFileRequests().size(), 2u);
    EXPECT_EQ(dialogs.openFileRequests().back().title, "选择播放窗口背景图像");
    EXPECT_TRUE(dialogs.openFileRequests().back().filter.startsWith(
        "所有支持的格式 (*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)|"));
    EXPECT_EQ(ReadOption(OptionKeys::BackGroundPicture), folder.path("green.jpg"));
    EXPECT_FALSE(window->img1Picture.isNull());
    EXPECT_TRUE(dialogs.messages().empty());

    // A metafile that cannot be read: the path is saved, the error reported with its cause.
    QFile fixture(MetafileFixture("back.emf"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // Only the first 120 bytes of the fixture, so the file cannot be drawn.
    folder.writeFile("broken.emf", fixture.readAll().left(120));
    dialogs.answerOpenFile({folder.path("broken.emf")});
    form->btn_background->click();
    // The path is saved even though the picture fails; the error names the path and the cause.
    EXPECT_EQ(ReadOption(OptionKeys::BackGroundPicture), folder.path("broken.emf"));
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text,
              folder.path("broken.emf") + QStringLiteral("：不是可以绘制的图元文件"));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    // Each answer queued for the dialogs was used by a request.
    EXPECT_TRUE(dialogs.allAnswersUsed());
}

// ---------------------------------------------------------------- frame and monitors

TEST_F(PlayWindowTest, FullScreenMovesTheVideoAwayAndBackWithoutClosingThePlayer)
{
    startBoth();
    window->setGeometry(30, 40, 320, 240);
    window->show();
    MediaPlayer* paused = playingPlayer(form->mp1);
    paused->pause();
    // The insertion player is current (3) while mp1 stays paused (1) behind it.
    MediaPlayer* insertion = playingPlayer(form->IMP);
    form->FCurrentPlayer = 3;
    form->FPausedPlayer = 1;
    // The notifications of opening and pausing come before the log starts, so they do not count
    // against the check at the end.
    RunEventsFor(100); // the notifications of opening and pausing arrive
    NotificationLog log(*insertion);

    form->btn_full->click();
    EXPECT_TRUE(form->vFullScreen->isChecked());
    EXPECT_TRUE(form->btn_full->isChecked());
    EXPECT_TRUE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(window->windowState() & Qt::WindowFullScreen);
    // The saved position is compared later with where the window stands once full screen is off.
    const QPoint before(window->FSavedLeft, window->FSavedTop);
    EXPECT_EQ(window->FSavedWidth, 320);
    EXPECT_EQ(window->FSavedHeight, 240);
    // Full screen keeps both players on the same video panel; neither is closed or reopened.
    for (MediaPlayer* p : {paused, insertion})
        EXPECT_EQ(p->display(), window->pnl1);
    EXPECT_EQ(insertion->mode(), MediaMode::Playing);
    EXPECT_EQ(paused->mode(), MediaMode::Paused);

    form->vFullScreen->trigger(); // off again from the menu
    EXPECT_FALSE(form->btn_full->isChecked());
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    QApplication::processEvents();
    EXPECT_EQ(window->size(), QSize(320, 240));
    EXPECT_EQ(window->pos(), before);
    EXPECT_EQ(insertion->mode(), MediaMode::Playing);
    RunEventsFor(100);
    // Only end notifications may arrive: any open or close would show the player was restarted by
    // the switch.
    for (const LoggedNotification& e : log.entries)
        EXPECT_TRUE(e.isEnd()) << "neither closed nor opened again, only played to its end";
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PlayWindowTest, EscLeavesFullScreenOnlyWithTheCurrentPlayer)
{
    startBoth();
    window->setGeometry(10, 20, 300, 200);
    window->show();
    MediaPlayer* paused = playingPlayer(form->mp2);
    paused->pause();
    paused->setDisplay(form->mp1Window);
    MediaPlayer* insertion = playingPlayer(form->IMP);
    insertion->setDisplay(window->pnl1);
    form->FCurrentPlayer = 3;
    form->FPausedPlayer = 2;

    // Not in full screen: nothing happens.
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_TRUE(form->vmPrime->isChecked());
    EXPECT_EQ(window->size(), QSize(300, 200));

    // Full screen is turned on by checking the action and calling its handler directly.
    form->vFullScreen->setChecked(true);
    form->vFullScreenExecute(form->vFullScreen);
    // Set back after full screen, so the check below shows Esc does not give the paused player the
    // play window.
    paused->setDisplay(form->mp1Window); // the rotation player waits off the window
    QTest::keyClick(window, Qt::Key_Escape);
    EXPECT_FALSE(window->windowState() & Qt::WindowFullScreen);
    EXPECT_FALSE(window->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(insertion->display(), window->pnl1);
    EXPECT_EQ(paused->display(), form->mp1Window) << "it gets its display when it resumes";
    EXPECT_EQ(insertion->mode(), MediaMode::Playing);
    EXPECT_FALSE(form->vFullScreen->isChecked());
    // Leaving full screen by Esc clears the primary monitor mark as well as the full-screen
    // controls.
    EXPECT_FALSE(form->vmPrime->isChecked());
    EXPECT_FALSE(form->btn_full->isChecked());

    QTest::keyClick(window, Qt::Key_A); // other keys do nothing
    EXPECT_TRUE(window->isVisible());
}

TEST_F(PlayWindowTest, ResizeKeepsTheVideoOverThePanel)
{
    startBoth();
    MediaPlayer* player = playingPlayer(form->mp1);
    window->ShowPlayerVideo(player);
    form->FCurrentPlayer = 0; // counts as mp1
    window->resize(420, 300);
    window->show();
    QApplication::processEvents();
    // After the resize the video covers the whole video panel from its top left corner.
    EXPECT_EQ(player->displayRect(), QRect(0, 0, window->pnl1->width(), window->pnl1->height()));
}

TEST_F(PlayWindowTest, MonitorCommandsKeepTheirMarksAndButtonsInStep)
{
    startBoth();
    window->resize(200, 150);
    // One pixel right of the primary screen, where the second monitor commands put the window.
    const int second = PrimaryScreenWidth() + 1;
    struct Step {
        const char* what;
        std::function<void()> run;
        int left;
        bool sMonitorDown, pSecondChecked, vmSecondChecked;
    };
    // Ctrl+F2 checks only the menu mark, while the tool button and the tray item check all three
    // controls; each off step clears them all.
    const Step steps[] = {
        {"Ctrl+F2", [&] { form->vmSecond->trigger(); }, second, true, false, true},
        {"Ctrl+F1", [&] { form->vmPrime->trigger(); }, 0, false, false, false},
        {"tool button down", [&] { form->btn_sMonitor->click(); }, second, true, true, true},
        {"tool button up", [&] { form->btn_sMonitor->click(); }, 0, false, false, false},
        {"tray on", [&] { form->pSecond->trigger(); }, second, true, true, true},
        {"tray off", [&] { form->pSecond->trigger(); }, 0, false, false, false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.run();
        EXPECT_TRUE(window->isVisible());
        // Each command shows the window at the top of the chosen monitor and keeps its size.
        EXPECT_EQ(window->pos(), QPoint(s.left, 0));
        EXPECT_EQ(window->size(), QSize(200, 150)) << "the window keeps its size";
        EXPECT_EQ(form->btn_sMonitor->isChecked(), s.sMonitorDown);
        EXPECT_EQ(form->pSecond->isChecked(), s.pSecondChecked);
        EXPECT_EQ(form->vmSecond->isChecked(), s.vmSecondChecked);
        // The two monitor menu marks are always opposite.
        EXPECT_EQ(form->vmPrime->isChecked(), !s.vmSecondChecked);
        EXPECT_EQ(form->PlayWindowLeft(), s.left);
    }
}

TEST_F(PlayWindowTest, ClosingStopsAndOnlyHides)
{
    startBoth();
    window->show();
    // The close is accepted but the window is only hidden, and it can be shown again.
    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    window->show();
    EXPECT_TRUE(window->isVisible());
}

} // namespace
