// The play window on an X display: a clip plays in the video panel while a Chinese caption
// scrolls in the strip below it. The screen grab is written to build/screenshots/ to be
// looked at.
#include "MediaTestHelpers.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "Timer.h"

#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>

namespace {

QImage Grab(QWidget& window, const QString& name)
{
    const QPoint at = window.mapToGlobal(QPoint(0, 0));
    const QImage image = QGuiApplication::primaryScreen()
                             ->grabWindow(0, at.x(), at.y(), window.width(), window.height())
                             .toImage();
    QDir().mkpath(QStringLiteral(TEST_BINARY_DIR "/screenshots"));
    image.save(QStringLiteral(TEST_BINARY_DIR "/screenshots/") + name);
    return image;
}

// How much of a rectangle is not black.
double ShareNotBlack(const QImage& image, const QRect& rect)
{
    int lit = 0, all = 0;
    for (int y = rect.top(); y <= rect.bottom(); y += 2)
        for (int x = rect.left(); x <= rect.right(); x += 2, ++all)
            lit += image.pixelColor(x, y).lightness() > 40;
    return double(lit) / all;
}

class PlayWindowX : public PlayerTest { };

TEST_F(PlayWindowX, ClipPlaysWithAScrollingChineseCaption)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    chooseLanguage(0);
    writeOptions("[Dir]\ndirectory=/media\n[DataBase]\nkind=Access\n[Option]\nPlayKind=1\n"
                 "[Caution]\nUse=1\nSpeed=2\nCycles=0\nBackGround=clNavy\nFontSize=20\n");
    start();
    TForm2& window = *form->Form2;
    // Low on the right of the screen, clear of the windows of the other screen tests that
    // run at the same time on the same display.
    window.setGeometry(860, 802, 400, 220);
    form->TransferCaptionStyle();
    window.show();
    ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
    RunEventsFor(200);

    form->mp1 = new MediaPlayer(MediaOutput::System, form.get());
    form->mp1->setFileName(Clip("clip.mpg"));
    form->mp1->open();
    window.ShowPlayerVideo(form->mp1);
    form->FCurrentPlayer = 1;
    window.SetCaptionText(QStringLiteral("欢迎光临，今日特价商品九折优惠"));
    window.StartCaption();
    form->mp1->play();
    clock.advance(300); // the caption's pace follows the clock
    RunEventsFor(700);
    ASSERT_EQ(form->mp1->mode(), MediaMode::Playing);
    ASSERT_TRUE(window.tmr1->enabled());
    EXPECT_LT(window.lbl_font->x(), window.pnl_font->width()) << "the caption has moved in";

    const QImage shot = Grab(window, "play_window_caption.png");
    const QRect video(0, 0, window.pnl1->width(), window.pnl1->height());
    const QRect strip = window.pnl_font->geometry();
    const QRect caption =
        window.lbl_font->geometry().translated(strip.topLeft()).intersected(strip);
    EXPECT_GT(ShareNotBlack(shot, video), 0.5) << "the picture shows in the video panel";
    ASSERT_FALSE(caption.isEmpty());
    int white = 0;
    for (int y = caption.top(); y <= caption.bottom(); ++y)
        for (int x = caption.left(); x <= caption.right(); ++x)
            white += shot.pixelColor(x, y).lightness() > 200;
    EXPECT_GT(white, 200) << "the caption's glyphs are drawn";
    form->mp1->close();
}

} // namespace
