// Rotation play (play modes 3 and 5): the double buffer of mp1 and mp2 on real clips, in list
// order, looping, at random, and the end of the list with its end action.
#include "MediaTestHelpers.h"
#include "PipelineRun.h"
#include "PlaybackFixture.h"

#include <QLabel>
#include <QTimer>

namespace {
const QString kFinished = QStringLiteral("(播放完毕)");
const QString kListOver = QStringLiteral("VeskorLumarra[播放完毕]");

// A clip whose first frame takes long to decode: one picture of 4000 x 4000 pixels.
void WriteSlowClip(const QString& path)
{
    const QString line =
        QStringLiteral("videotestsrc num-buffers=1 pattern=smpte ! video/x-raw,format=I420,"
                       "width=4000,height=4000,framerate=25/1 ! jpegenc quality=50 ! "
                       "avimux ! filesink location=\"%1\"")
            .arg(path);
    EXPECT_EQ(RunPipelineToEnd(line, 60), QString());
}
} // namespace

// Pre-loading the next item does not hold the window thread: Start returns while that
// item's first frame is still being decoded, and the window's timers go on firing until it
// is there.
TEST_F(PlaybackTest, PreloadingTheNextItemLeavesTheWindowThreadFree)
{
    clip("a.mpg");
    WriteSlowClip(QDir(media()).filePath("slow.avi"));
    rotationRow("a.mpg");
    rotationRow("slow.avi");
    options(3);
    RecordingForm& f = startForm();
    FrameCounter frames(*f.mp2);
    int ticksBeforeTheFrame = 0;
    QTimer probe;
    probe.setInterval(10);
    QObject::connect(&probe, &QTimer::timeout, [&] {
        if (frames.frames() == 0)
            ++ticksBeforeTheFrame;
    });
    f.btn_StartClick(nullptr);
    EXPECT_EQ(f.lbl_MNext->text(), "slow.avi");
    EXPECT_EQ(frames.frames(), 0) << "Start waited for the next item's first frame";
    probe.start();
    ASSERT_TRUE(waitFor([&] { return frames.frames() > 0; }));
    EXPECT_GE(ticksBeforeTheFrame, 3);
    ASSERT_TRUE(waitFor([&] { return !f.mp2->opening(); }));
    EXPECT_EQ(f.mp2->length(), 40);
    f.btn_StopClick(nullptr);
}

TEST_F(PlaybackTest, RotationPlaysInOrderAndEndsWithTheEndAction)
{
    for (const char* name : {"a.mpg", "b.mpg", "c.mpg"}) {
        clip(name);
        rotationRow(name);
    }
    options(3, "0000", "2");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    ASSERT_FALSE(stopped());
    EXPECT_EQ(f.StatusPanel(0), "媒体文件正在播放中");
    EXPECT_EQ(f.FCurrentPlayer, 1);
    EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
    EXPECT_EQ(f.mp2->mode(), MediaMode::Paused) << "the next item waits pre-loaded";
    EXPECT_TRUE(f.FNextInMp2);
    EXPECT_EQ(f.lbl_MNow->text(), "a.mpg");
    EXPECT_EQ(f.lbl_MNext->text(), "b.mpg");
    EXPECT_EQ(f.lbl_Nid->text(), "2");

    ASSERT_TRUE(waitFor([&] { return stopped(); }));
    EXPECT_EQ(titles, (std::vector<QString>{"a.mpg", "b.mpg", "c.mpg", kListOver}));
    EXPECT_EQ(f.Form2->windowTitle(), kListOver);
    EXPECT_EQ(f.actions, std::vector<int>{2});
    EXPECT_EQ(f.StatusPanel(0), "媒体文件已停止播放");
    EXPECT_EQ(f.lbl_MNext->text(), "停止播放");
    for (MediaPlayer* p : {f.mp1, f.mp2, f.IMP})
        EXPECT_EQ(p->mode(), MediaMode::NotReady);
    EXPECT_TRUE(dialogs.nothingShown());
}

TEST_F(PlaybackTest, OneRowWithoutLoopEndsAfterItsPlayWithoutAnAction)
{
    clip("a.mpg");
    rotationRow("a.mpg");
    options(3);
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    EXPECT_EQ(f.lbl_MNext->text(), kFinished);
    EXPECT_EQ(f.lbl_Nid->text(), kFinished);
    EXPECT_EQ(f.mp2->mode(), MediaMode::NotReady);
    ASSERT_TRUE(waitFor([&] { return stopped(); }));
    EXPECT_EQ(f.Form2->windowTitle(), kListOver);
    EXPECT_TRUE(f.actions.empty()) << "[Option] End is empty";
}

TEST_F(PlaybackTest, AnEndValueThatIsNoCodeEndsWithoutAnAction)
{
    clip("a.mpg");
    rotationRow("a.mpg");
    // Cut to eight bits, 256 would log off and 259 power off.
    for (const char* end : {"256", "259"}) {
        SCOPED_TRACE(end);
        options(3, "0000", end);
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        ASSERT_TRUE(waitFor([&] { return stopped(); }));
        EXPECT_TRUE(f.actions.empty());
    }
}

TEST_F(PlaybackTest, SameFileAgainIsRewoundInTheSamePlayer)
{
    // One looping row, then two rows naming the same file: mp2 is never opened.
    for (int rows : {1, 2}) {
        SCOPED_TRACE(rows);
        sql("DELETE FROM recycle");
        clip("a.mpg");
        for (int i = 0; i < rows; ++i)
            rotationRow("a.mpg");
        options(3, rows == 1 ? "0200" : "0000");
        RecordingForm& f = startForm();
        int ends = 0;
        bool mp2Opened = false;
        QObject::connect(f.mp1, &MediaPlayer::notify, [&](const MediaNotification& n) {
            if (n.mode == MediaMode::Playing && n.position > 1000) // an end of play
                ++ends;
        });
        QObject::connect(f.mp2, &MediaPlayer::notify, [&] { mp2Opened = true; });
        f.btn_StartClick(nullptr);
        EXPECT_FALSE(f.FNextInMp2);
        if (rows == 1) {
            ASSERT_TRUE(waitFor([&] { return ends >= 2; }));
            EXPECT_FALSE(stopped()) << "a looping row plays on";
            f.btn_StopClick(nullptr);
        } else {
            ASSERT_TRUE(waitFor([&] { return stopped(); }));
            EXPECT_EQ(ends, 2);
        }
        EXPECT_FALSE(mp2Opened);
    }
}

TEST_F(PlaybackTest, LoopingAndRandomOrder)
{
    for (const char* name : {"a.mpg", "b.mpg"}) {
        clip(name);
        rotationRow(name);
    }
    // Two rows: the random rule needs more than two, so the list order holds; with the loop
    // the list starts over.
    options(3, "0204");
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return titles.size() >= 4; }));
    f.btn_StopClick(nullptr);
    EXPECT_EQ(std::vector<QString>(titles.begin(), titles.begin() + 4),
              (std::vector<QString>{"a.mpg", "b.mpg", "a.mpg", "b.mpg"}));

    // Three rows at random: every item is a row of the list, and the rotation never ends.
    clip("c.mpg");
    rotationRow("c.mpg");
    options(3, "0004");
    RecordingForm& g = startForm();
    titles.clear();
    g.btn_StartClick(nullptr);
    ASSERT_TRUE(waitFor([&] { return titles.size() >= 4; }, 60000));
    EXPECT_FALSE(stopped());
    g.btn_StopClick(nullptr);
    for (const QString& t : titles)
        EXPECT_TRUE(t == "a.mpg" || t == "b.mpg" || t == "c.mpg") << t.toStdString();
}

// A row whose file is there but cannot be played (damaged) is passed over wherever it stands,
// and named once in a notice; a row whose file has gone since Start is passed over without a
// word. The rotation goes on: past the last row when it loops, else to its normal end.
TEST_F(PlaybackTest, UnplayableRowsArePassedOverWhereverTheyStand)
{
    const QString broken = QStringLiteral("broken.mp3");
    struct Case {
        const char* what;
        QStringList rows; // x.mp3 and y.avi are damaged
        const char* play;
        const char* vanishing;       // removed once playback has started, or none
        int endsBeforeStop;          // the looping cases are stopped after so many ends of play
        std::vector<QString> titles; // the items that started, in turn
        QStringList damagedNamed;    // named in the one damaged-file notice
        bool listStops;              // nothing left to play: the list stops at once
    } cases[] = {
        {"first row",
         {"x.mp3", "a.mpg", "b.mpg"},
         "0000",
         nullptr,
         0,
         {"a.mpg", "b.mpg", kListOver},
         {"x.mp3"},
         false},
        {"middle row, and a last row that goes",
         {"a.mpg", "y.avi", "c.mpg", "d.mpg"},
         "0000",
         "d.mpg",
         0,
         {"a.mpg", "c.mpg", kListOver},
         {"y.avi"},
         false},
        {"last row",
         {"a.mpg", "b.mpg", "x.mp3"},
         "0000",
         nullptr,
         0,
         {"a.mpg", "b.mpg", kListOver},
         {"x.mp3"},
         false},
        {"last row of a looping list",
         {"a.mpg", "x.mp3"},
         "0200",
         nullptr,
         5,
         {"a.mpg"},
         {"x.mp3"},
         false},
        {"last rows of a looping list, one of them going",
         {"e.mpg", "b.mpg", "x.mp3", "d.mpg"},
         "0200",
         "d.mpg",
         5,
         {"e.mpg", "b.mpg", "e.mpg", "b.mpg", "e.mpg"},
         {"x.mp3"},
         false},
        {"every row", {"x.mp3", "y.avi"}, "0200", nullptr, 0, {}, {"x.mp3", "y.avi"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM recycle");
        for (const QString& row : c.rows) {
            if (row == "x.mp3")
                clip(row, broken);
            else if (row == "y.avi")
                clip(row, "broken.avi");
            else
                clip(row);
            rotationRow(row);
        }
        options(3, c.play);
        titles.clear();
        dialogs.clear();
        RecordingForm& f = startForm();
        const QString idleTitle = QFileInfo(f.Form2->windowTitle()).fileName();
        int ends = 0;
        countEndsOfPlay(f, ends);
        f.btn_StartClick(nullptr);
        if (c.vanishing)
            QFile::remove(QDir(media()).filePath(c.vanishing));
        if (c.endsBeforeStop > 0) {
            EXPECT_TRUE(waitFor([&] { return ends >= c.endsBeforeStop || stopped(); }, 60000));
            EXPECT_FALSE(stopped()) << "a looping list plays on";
            f.btn_StopClick(nullptr);
        } else {
            EXPECT_TRUE(waitFor([&] { return stopped(); }));
        }
        QTest::qWait(50); // a notice opens once its handler has returned

        // The play window's own title, before any item started, is no item.
        std::erase(titles, idleTitle);
        // A looping list is stopped in the middle of a pass: only its first items count.
        const size_t started =
            c.endsBeforeStop > 0 ? std::min(titles.size(), c.titles.size()) : titles.size();
        EXPECT_EQ(std::vector<QString>(titles.begin(), titles.begin() + started), c.titles);
        QStringList named;
        for (const QString& file : c.damagedNamed)
            named << QDir(media()).filePath(file);
        const QString notice =
            f.GetMessageText(c.listStops ? "A30" : "A29") + "\n\n" + named.join(u'\n');
        EXPECT_EQ(dialogs.messageTexts(), QStringList{notice}) << "each damaged file once";
        for (const MessageBoxRequest& shown : dialogs.messages()) {
            EXPECT_EQ(shown.caption, f.GetMessageText("A245"));
            EXPECT_EQ(shown.icon, MessageIcon::Error);
            EXPECT_EQ(shown.owner, &f);
        }
        EXPECT_TRUE(f.actions.empty());
    }
}

// The play window hides while an audio file plays, unless [Window] Show asks for it; the
// extension of the file's own name decides, in any case.
TEST_F(PlaybackTest, PlayWindowHiddenForAudioFiles)
{
    struct Case {
        const char* file;
        bool shown; // without [Window] Show
    } cases[] = {
        {"/m/a.mp3", false}, {"/m/a.MP3", false},   {"/m/a.wma", false}, {"/m/track02.cda", false},
        {"/m/a.Mdi", false}, {"/m/a.mp3x", false},  {"/m/a.mpg", true},  {"/m/a.avi", true},
        {"/m/a.mid", true},  {"/m.mp3/clip", true}, {"/m/mp3", true},
    };
    options(3);
    RecordingForm& f = startForm();
    for (bool showForAudio : {false, true}) {
        f.FShowWindowForAudio = showForAudio;
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1, Show %2").arg(c.file).arg(showForAudio).toStdString());
            f.mp2->setFileName(c.file);
            f.UpdatePlayWindowVisibility(2);
            EXPECT_EQ(f.Form2->isVisible(), c.shown || showForAudio);
        }
    }
}

TEST_F(PlaybackTest, PlayWindowHidesWhileAnAudioItemPlaysAndShowsForVideo)
{
    clip("a.mp3", "clip.mp3");
    clip("b.mpg");
    rotationRow("a.mp3");
    rotationRow("b.mpg");
    options(3);
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    EXPECT_EQ(f.lbl_MNow->text(), "a.mp3");
    EXPECT_FALSE(f.Form2->isVisible());
    ASSERT_TRUE(waitFor([&] { return f.lbl_MNow->text() == "b.mpg"; }));
    EXPECT_TRUE(f.Form2->isVisible());
    f.btn_StopClick(nullptr);
}
