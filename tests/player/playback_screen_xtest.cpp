// What the audience sees of playback on an X display with the system video sinks: clips of
// known colours, played by the main window into the play window, and the window's pixels
// sampled over time. Each item must show its own moving picture, and the window must be
// clean (its background, no caption) once the players have closed.
#include "PipelineRun.h"
#include "PlaybackFixture.h"

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <string>

namespace {

QTime At(int s)
{
    return QTime(14, 30, s);
} // the fixture's clock starts at 14:30:00

constexpr quint32 kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;

// A clip of solid colours one after the other, `frames` frames each at 25 frames a second,
// 160 x 120, MJPEG in AVI.
void MakeColourClip(const QString& path, std::initializer_list<quint32> colours, int frames)
{
    QString line =
        QStringLiteral("concat name=c ! jpegenc ! avimux ! filesink location=\"%1\"").arg(path);
    for (quint32 colour : colours)
        line += QStringLiteral(" videotestsrc num-buffers=%1 pattern=solid-color "
                               "foreground-color=%2 ! video/x-raw,width=160,height=120,"
                               "framerate=25/1 ! c.")
                    .arg(frames)
                    .arg(colour);
    EXPECT_EQ(RunPipelineToEnd(line, 30), QString()) << path.toStdString();
}

// The screen's pixels over a widget (the video sinks draw into windows of their own, which
// only a grab of the screen sees).
QImage GrabScreen(const QWidget* widget)
{
    const QPoint at = widget->mapToGlobal(QPoint(0, 0));
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, at.x(), at.y(), widget->width(), widget->height())
        .toImage();
}

// A colour as a letter: R, G, B, M (magenta), K (black), W (white) or ? (anything else).
char Letter(const QColor& c)
{
    const auto high = [](int v) { return v > 150; };
    const auto low = [](int v) { return v < 90; };
    if (c.red() < 40 && c.green() < 40 && c.blue() < 40)
        return 'K';
    if (c.red() > 200 && c.green() > 200 && c.blue() > 200)
        return 'W';
    if (high(c.red()) && low(c.green()) && low(c.blue()))
        return 'R';
    if (low(c.red()) && high(c.green()) && low(c.blue()))
        return 'G';
    if (low(c.red()) && low(c.green()) && high(c.blue()))
        return 'B';
    if (high(c.red()) && low(c.green()) && high(c.blue()))
        return 'M';
    return '?';
}

// The letter of the middle of the video panel.
char MiddleOf(const QWidget* panel)
{
    const QImage shot = GrabScreen(panel);
    return shot.isNull() ? '?' : Letter(shot.pixelColor(shot.width() / 2, shot.height() / 2));
}

bool Contains(const std::string& seen, const std::string& wanted)
{
    size_t at = 0;
    for (char c : seen)
        if (at < wanted.size() && c == wanted[at])
            ++at;
    return at == wanted.size();
}

// Samples the middle of the play window's video panel while the event loop runs and returns
// the colours seen, each change once, as soon as they hold `wanted` in order (or when the time
// is up).
std::string Watch(TForm2& window, const std::string& wanted, int timeoutMs = 40000)
{
    std::string seen;
    (void)QTest::qWaitFor(
        [&] {
            const char now = MiddleOf(window.pnl1);
            if (seen.empty() || seen.back() != now)
                seen += now;
            return Contains(seen, wanted);
        },
        timeoutMs);
    return seen;
}

class PlaybackScreen : public PlaybackTest {
protected:
    void colourClip(const QString& name, std::initializer_list<quint32> colours, int frames = 25)
    {
        MakeColourClip(QDir(media()).filePath(name), colours, frames);
    }
    // A background picture of one colour, magenta.
    QString magentaPicture() const
    {
        const QString picture = folder.path(QStringLiteral("background.png"));
        QImage magenta(320, 240, QImage::Format_RGB32);
        magenta.fill(QColor(255, 0, 255));
        EXPECT_TRUE(magenta.save(picture));
        return picture;
    }
    // The play window, once it shows on the screen.
    TForm2& shownPlayWindow()
    {
        TForm2& window = *form->Form2;
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window, 10000));
        return window;
    }
};

TEST_F(PlaybackScreen, InsertionShowsItsOwnMovingPictureAndTheRotationComesBack)
{
    colourClip(QStringLiteral("r1.avi"), {kRed}, 50);
    colourClip(QStringLiteral("r2.avi"), {kRed}, 50);
    colourClip(QStringLiteral("i.avi"), {kGreen, kBlue});
    rotationRow("r1.avi");
    rotationRow("r2.avi");
    timedRow(143010, At(10), "i.avi");
    options(2, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    TForm2& window = shownPlayWindow();
    EXPECT_EQ(Watch(window, "R", 10000), "R") << "the rotation shows";

    clock.advance(10000);
    ASSERT_EQ(f.FCurrentPlayer, 3);
    const std::string seen = Watch(window, "GBR");
    EXPECT_TRUE(Contains(seen, "GBR")) << seen;
    f.btn_StopClick(nullptr);
}

TEST_F(PlaybackScreen, OneLoopingRowShowsItsMovingPictureOnEveryPass)
{
    colourClip(QStringLiteral("gb.avi"), {kGreen, kBlue});
    rotationRow("gb.avi");
    options(3, "0200");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    TForm2& window = shownPlayWindow();
    const std::string seen = Watch(window, "GBGBGB");
    EXPECT_TRUE(Contains(seen, "GBGBGB")) << seen;
    EXPECT_EQ(f.mp2->mode(), MediaMode::NotReady) << "the same player plays every pass";
    f.btn_StopClick(nullptr);
}

// After the end of a list, and between two time slots, the players have closed: the window
// shows its background at once (the picture, or black without one) and no caption.
TEST_F(PlaybackScreen, WindowShowsItsBackgroundOnceThePlayersHaveClosed)
{
    const QString picture = magentaPicture();
    colourClip(QStringLiteral("r.avi"), {kRed}, 100);

    for (const bool betweenSlots : {false, true})
        for (const bool withPicture : {false, true}) {
            SCOPED_TRACE(testing::Message()
                         << "between slots " << betweenSlots << ", picture " << withPicture);
            clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0)));
            sql(QStringLiteral("DELETE FROM recycle; DELETE FROM slot; DELETE FROM slotrecycle;"));
            const QString ad = QStringLiteral("'欢迎光临 WELCOME WELCOME WELCOME'");
            if (betweenSlots) {
                slotRow(143100, At(30), QTime(14, 31, 0));
                slotRow(143300, QTime(14, 32, 0), QTime(14, 33, 0));
                for (int slot : {143100, 143300})
                    sql(QStringLiteral("INSERT INTO slotrecycle (\"order\", file, ad) "
                                       "VALUES (%1, 'r.avi', %2)")
                            .arg(slot)
                            .arg(ad));
            } else {
                sql(QStringLiteral("INSERT INTO recycle (id, file, ad) VALUES (0, 'r.avi', %1)")
                        .arg(ad));
            }
            options(betweenSlots ? 5 : 3, betweenSlots ? "0200" : "0000");
            RecordingForm& f = startForm();
            f.btn_StartClick(nullptr);
            if (betweenSlots)
                clock.advance(30000);
            TForm2& window = shownPlayWindow();
            ASSERT_EQ(Watch(window, "R", 10000), "R") << "the item shows";
            ASSERT_TRUE(window.pnl_font->isVisible()) << "its caption scrolls";
            if (withPicture) {
                // Chosen on the system page while the item plays.
                dialogs.answerOpenFile({picture});
                f.btn_backgroundClick(nullptr);
            }
            QTest::qWait(1500); // the caption has come in

            if (betweenSlots)
                clock.advance(30000);
            else
                ASSERT_TRUE(waitFor([&] { return stopped(); }));
            ASSERT_EQ(f.FCurrentPlayer, 0);
            ASSERT_FALSE(window.pnl_font->isVisible());
            const char background = withPicture ? 'M' : 'K';
            QImage shot;
            const bool clean = QTest::qWaitFor(
                [&] {
                    shot = GrabScreen(&window);
                    if (Letter(shot.pixelColor(shot.width() / 2, shot.height() / 2)) != background)
                        return false;
                    for (int y = 0; y < shot.height(); y += 2)
                        for (int x = 0; x < shot.width(); x += 2)
                            if (Letter(shot.pixelColor(x, y)) == 'W')
                                return false;
                    return true;
                },
                5000);
            QDir().mkpath(QStringLiteral(TEST_BINARY_DIR "/screenshots"));
            shot.save(QStringLiteral(TEST_BINARY_DIR "/screenshots/playback_closed_%1_%2.png")
                          .arg(betweenSlots)
                          .arg(withPicture));
            EXPECT_TRUE(clean) << "the background shows, no caption";
            f.btn_StopClick(nullptr);
        }
}

// The same at the end of a list when no caption strip is shown at that moment, so that
// nothing else moves in the window when the video goes: captions off, or a caption that has
// made its passes and hidden its strip while the video still covered the panel.
TEST_F(PlaybackScreen, BackgroundShowsAtTheEndOfAListWithoutACaptionStrip)
{
    const QString picture = magentaPicture();
    colourClip(QStringLiteral("r.avi"), {kRed}, 150); // 6 s: time for the caption to pass

    for (const bool captionsOn : {false, true}) {
        SCOPED_TRACE(testing::Message() << "captions on " << captionsOn);
        sql(QStringLiteral("DELETE FROM recycle; INSERT INTO recycle (id, file, ad) VALUES "
                           "(0, 'r.avi', '欢迎光临 WELCOME WELCOME WELCOME')"));
        writeOptions(QStringLiteral("[Dir]\ndirectory=%1\nPlayDir=%1\n[DataBase]\nkind=Access\n"
                                    "[Option]\nPlayKind=3\nPlay=0000\nAuto=0\n"
                                    "[Caution]\nUse=%2\nSpeed=1\nCycles=1\n"
                                    "[BackGround]\nPicture=%3\n")
                         .arg(media(), captionsOn ? "1" : "0", picture));
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        TForm2& window = shownPlayWindow();
        ASSERT_EQ(Watch(window, "R", 10000), "R") << "the item shows";
        if (captionsOn) {
            ASSERT_TRUE(window.pnl_font->isVisible()) << "its caption scrolls";
            clock.advance(5000); // the caption moves by the clock: time for its pass
            ASSERT_TRUE(QTest::qWaitFor([&] { return !window.pnl_font->isVisible(); }, 10000))
                << "its one pass is over";
            ASSERT_FALSE(stopped()) << "before the item ends";
        }

        ASSERT_TRUE(waitFor([&] { return stopped(); }));
        QImage shot;
        const bool clean = QTest::qWaitFor(
            [&] {
                shot = GrabScreen(&window);
                for (int y = 0; y < shot.height(); y += 2)
                    for (int x = shot.width() / 4; x < shot.width() * 3 / 4; x += 2)
                        if (Letter(shot.pixelColor(x, y)) != 'M')
                            return false;
                return true;
            },
            5000);
        QDir().mkpath(QStringLiteral(TEST_BINARY_DIR "/screenshots"));
        shot.save(
            QStringLiteral(TEST_BINARY_DIR "/screenshots/playback_ended_%1.png").arg(captionsOn));
        EXPECT_TRUE(clean) << "the picture shows over the whole panel, nothing of the video "
                              "or the caption";
        f.btn_StopClick(nullptr);
    }
}

} // namespace
