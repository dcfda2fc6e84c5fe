// The play window on an X display: a clip plays in the video panel while a Chinese caption
// scrolls in the strip below it; a metafile shows as background picture. The screen grabs are
// written to build/screenshots/ to be looked at.
#include "MediaTestHelpers.h"
#include "MetafileDrawing.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "Timer.h"

#include <QDir>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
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

// A metafile as background picture: the play window shows its drawing, as large as the video
// panel holds and centred, on the panel's black.
TEST_F(PlayWindowX, MetafileBackgroundShowsItsDrawing)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    chooseLanguage(0);
    for (const char* kind : {"wmf", "emf"}) {
        SCOPED_TRACE(kind);
        writeOptions("[Dir]\ndirectory=/media\n[DataBase]\nkind=Access\n[Option]\nPlayKind=1\n"
                     "[BackGround]\nPicture="
                     + MetafileFixture(QStringLiteral("back.") + kind) + "\n");
        start();
        ASSERT_TRUE(dialogs.nothingShown()) << "no failure box";
        TForm2& window = *form->Form2;
        window.setGeometry(860, 700, 400, 300);
        window.show();
        ASSERT_TRUE(WaitUntil([&] { return window.isVisible(); }, 5000));
        // The screen, once the window has been drawn on it (the red rectangle in its middle).
        QImage shot;
        WaitUntil(
            [&] {
                shot = Grab(window, QStringLiteral("play_window_%1.png").arg(kind));
                return shot.pixelColor(shot.rect().center()) == QColor(Qt::red);
            },
            10000);

        const QPixmap shown = window.img1->pixmap();
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown.width(), window.pnl1->width()) << "as wide as the panel: a 2:1 page";
        QRect page(QPoint(0, 0), shown.size());
        page.moveCenter(window.img1->geometry().translated(window.pnl1->pos()).center());
        ExpectMetafileDrawing(shot, page);
        for (const QPoint panel : {QPoint(page.center().x(), page.top() - 10),
                                   QPoint(page.center().x(), page.bottom() + 10)})
            EXPECT_LT(shot.pixelColor(panel).lightness(), 30) << "the panel's black around it";
        window.hide();
    }
}

} // namespace
