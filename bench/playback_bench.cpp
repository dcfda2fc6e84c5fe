// Timings and resource use of the player's playback engine, run by hand:
//   build/bench/playback_bench [gap|late|start|long|insert] [count]
// Each part builds a scratch program folder (play.mdb from the schema, option.ini, the
// language files of build/program) and drives the main window with the system clock; video
// goes into fake sinks unless MEDIA_PLAYER_OUTPUT=system (gap and late then watch the real
// sinks: under Xvfb, QT_QPA_PLATFORM=xcb and DISPLAY; the sound goes to the sound server that
// PULSE_SERVER names, or the desktop's own; with BENCH_SOUND_CARD=85 or 341 to a sound card
// with its own clock and that many ms of buffer, started for the run, see ClockedSoundCard.h,
// with BENCH_CARD_RATE its speed, 1 unless given; BENCH_SOUND_SERVER=pipewire puts PipeWire's
// PulseAudio server on that card).
//   gap   - rotation of two video clips (play mode 3, looping): the time from the last frame
//           of one item to the first frame of the next at the video sinks, over `count`
//           boundaries (50), beside its floor: the clips' frame interval, from their caps;
//   late  - timed items two seconds apart (play mode 1): begin time to the first frame at the
//           sink, and to the picture moving on from it, over `count` items (50); on a
//           sound card (BENCH_SOUND_CARD) also to the first sound at the card, and to the
//           picture moving in the play window (its pixels);
//   start - Start with a playad of `count` rows (100000) naming 100 files: click to tmr2 armed,
//           beside its floor: a plain sqlite3_step over the rows of the player's query;
//   long  - `count` short items (5000) through mp1/mp2 and IMP (play mode 2, an insertion every
//           three seconds, every other one a MIDI file that the next one cuts off): descriptors,
//           threads and resident memory at the start and after every quarter. The MIDI file
//           is BENCH_MIDI, else the first one a Debian package ships (openttd-openmsx), else
//           the test clip;
//   insert - on a sound card only: a rotation item with sound interrupted by `count` timed
//           insertions (20), see playback/TimedInsertion.cpp.
#include "BenchEvents.h"
#include "BenchSetting.h"
#include "BenchTiming.h"
#include "ClockedSoundCard.h"
#include "DataSet.h"
#include "FloorFigure.h"
#include "LanguageChoice.h"
#include "Mainform.h"
#include "MediaFacts.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "MonotonicMs.h"
#include "PlayWindow.h"
#include "PlaybackFolder.h"
#include "ProcessUsage.h"
#include "RawSqlite.h"
#include "ScreenFlashes.h"
#include "ThreadMemory.h"
#include "TimedInsertion.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <gst/gst.h>
#include <gst/video/gstvideosink.h>
#include <gst/video/videooverlay.h>
#include <map>
#include <mutex>
#include <optional>
#include <sqlite3.h>
#include <vector>

namespace {

qint64 RealtimeNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Every frame drawn by the video sink of a player: when, and its time in the stream. A fake
// sink tells when it renders a frame. A real sink is watched where it draws: its class's
// show_frame, which it calls for the first frame while paused (the pre-load's picture) and
// for every frame when the clock reaches its time, the first one again when play starts;
// and its expose, which draws the frame shown last again (into a window just shown).
struct Frames;
struct FrameHook {
    Frames* frames;
    int player;
};
std::mutex hooksLock;
std::map<GstElement*, FrameHook*> hooked; // video sink -> its player
GstFlowReturn (*drawFrame)(GstVideoSink*, GstBuffer*) = nullptr;
void (*drawAgain)(GstVideoOverlay*) = nullptr;

struct Frames {
    struct Frame {
        qint64 at;
        qint64 pts;
        int player;
    };
    std::mutex lock;
    std::vector<Frame> frames;
    std::vector<std::unique_ptr<FrameHook>> hooks;

    ~Frames()
    {
        std::lock_guard<std::mutex> guard(hooksLock);
        for (auto it = hooked.begin(); it != hooked.end();)
            it = it->second->frames == this ? hooked.erase(it) : std::next(it);
    }
    void add(const FrameHook* hook, qint64 at, GstBuffer* buffer)
    {
        std::lock_guard<std::mutex> guard(lock);
        frames.push_back({at, qint64(GST_BUFFER_PTS(buffer) / GST_MSECOND), hook->player});
    }
    static void onHandoff(GstElement*, GstBuffer* buffer, GstPad*, gpointer data)
    {
        auto* hook = static_cast<FrameHook*>(data);
        hook->frames->add(hook, RealtimeNs(), buffer);
    }
    static GstFlowReturn onShowFrame(GstVideoSink* sink, GstBuffer* buffer)
    {
        FrameHook* hook = nullptr;
        {
            std::lock_guard<std::mutex> guard(hooksLock);
            auto found = hooked.find(GST_ELEMENT(sink));
            if (found != hooked.end())
                hook = found->second;
        }
        const GstFlowReturn result = drawFrame(sink, buffer);
        if (hook)
            hook->frames->add(hook, RealtimeNs(), buffer);
        return result;
    }
    static void onExpose(GstVideoOverlay* overlay)
    {
        drawAgain(overlay);
        FrameHook* hook = nullptr;
        {
            std::lock_guard<std::mutex> guard(hooksLock);
            auto found = hooked.find(GST_ELEMENT(overlay));
            if (found != hooked.end())
                hook = found->second;
        }
        GstSample* sample = nullptr;
        g_object_get(overlay, "last-sample", &sample, nullptr);
        if (hook && sample)
            hook->frames->add(hook, RealtimeNs(), gst_sample_get_buffer(sample));
        if (sample)
            gst_sample_unref(sample);
    }
    void watch(MediaPlayer* player, int code)
    {
        GstElement* sink = nullptr;
        g_object_get(player->pipeline(), "video-sink", &sink, nullptr);
        if (!sink) {
            std::fprintf(stderr, "the player has no video sink\n");
            std::exit(1);
        }
        hooks.push_back(std::make_unique<FrameHook>(FrameHook{this, code}));
        if (g_object_class_find_property(G_OBJECT_GET_CLASS(sink), "signal-handoffs")) {
            g_object_set(sink, "signal-handoffs", TRUE, nullptr);
            g_signal_connect(sink, "handoff", G_CALLBACK(&Frames::onHandoff), hooks.back().get());
        } else {
            GstElement* shows =
                GST_IS_BIN(sink) ? gst_bin_get_by_interface(GST_BIN(sink), GST_TYPE_VIDEO_OVERLAY)
                                 : GST_ELEMENT(gst_object_ref(sink));
            auto* videoSink = GST_VIDEO_SINK_CLASS(G_OBJECT_GET_CLASS(shows));
            std::lock_guard<std::mutex> guard(hooksLock);
            if (videoSink->show_frame != &Frames::onShowFrame) {
                drawFrame = videoSink->show_frame;
                videoSink->show_frame = &Frames::onShowFrame;
            }
            GstVideoOverlayInterface* overlay = GST_VIDEO_OVERLAY_GET_INTERFACE(shows);
            if (overlay->expose != &Frames::onExpose) {
                drawAgain = overlay->expose;
                overlay->expose = &Frames::onExpose;
            }
            hooked[shows] = hooks.back().get();
            gst_object_unref(shows);
        }
        gst_object_unref(sink);
    }
    // In the order in which they showed.
    std::vector<Frame> taken()
    {
        std::lock_guard<std::mutex> guard(lock);
        std::vector<Frame> shown = frames;
        std::stable_sort(shown.begin(), shown.end(),
                         [](const Frame& a, const Frame& b) { return a.at < b.at; });
        return shown;
    }
};

void Gap(int boundaries)
{
    PlaybackFolder folder;
    folder.clip("a.avi");
    folder.clip("b.avi");
    folder.sql("INSERT INTO recycle (id, file) VALUES (0, 'a.avi'), (0, 'b.avi');");
    folder.options(3, "0200");
    TForm1 form;
    Frames frames;
    frames.watch(form.mp1, 1);
    frames.watch(form.mp2, 2);
    int ends = 0;
    for (MediaPlayer* p : {form.mp1, form.mp2})
        QObject::connect(p, &MediaPlayer::notify, [&](const MediaNotification& n) {
            if (n.mode == MediaMode::Playing && n.position > 1000)
                ++ends;
        });
    if (qEnvironmentVariableIsSet("BENCH_FRAMES"))
        for (MediaPlayer* p : {form.mp1, form.mp2})
            QObject::connect(p, &MediaPlayer::notify, [p](const MediaNotification& n) {
                std::printf("%lld notify %s mode %d pos %lld len %lld\n",
                            RealtimeNs() / 1000000 % 100000, qPrintable(p->objectName()),
                            int(n.mode), n.position, p->length());
            });
    form.btn_StartClick(nullptr);
    RunEventsUntil([&] { return ends > boundaries + 1; }, (boundaries + 5) * 3000);
    form.btn_StopClick(nullptr);

    // A boundary: the last frame of one player's item (its stream time past 1400 ms), then the
    // other player's next frame: the pre-loaded first frame, which a sink draws when the
    // player starts (a real one also whenever that frame is scaled anew for a window).
    std::vector<double> gaps;
    if (qEnvironmentVariableIsSet("BENCH_FRAMES"))
        for (const Frames::Frame& f : frames.taken())
            std::printf("%lld %lld %d\n", f.at / 1000000 % 100000, f.pts, f.player);
    // Once the next item shows, the ended one's window is hidden: its frame drawn again there
    // (an expose) no longer counts.
    // The picture moves on from the pre-loaded frame once play has started: the next item's
    // second frame, less its stream time, tells when its stream time 0 was shown (a player
    // that starts late shows its first frame on time and then stands still).
    qint64 lastOfItem[3] = {0, 0, 0};
    qint64 endedBefore[3] = {0, 0, 0}; // the other item's last frame, until this one moves
    bool over[3] = {false, false, false};
    std::vector<double> moving;
    for (const Frames::Frame& f : frames.taken()) {
        if (f.pts > 0 && f.pts < 1400 && endedBefore[f.player]) {
            moving.push_back((f.at - f.pts * 1000000 - endedBefore[f.player]) / 1e6);
            endedBefore[f.player] = 0;
        }
        if (f.pts >= 1400 && !over[f.player])
            lastOfItem[f.player] = f.at;
        if (f.pts < 1400)
            over[f.player] = false;
        const int other = 3 - f.player;
        if (f.pts < 1400 && lastOfItem[other]) {
            gaps.push_back((f.at - lastOfItem[other]) / 1e6);
            endedBefore[f.player] = lastOfItem[other];
            lastOfItem[other] = 0;
            over[other] = true;
        }
    }
    if (gaps.size() > size_t(boundaries))
        gaps.resize(boundaries);
    if (moving.size() > size_t(boundaries))
        moving.resize(boundaries);
    std::printf("gap at an item boundary (ms), %zu boundaries: median %.1f, min %.1f, max %.1f\n",
                gaps.size(), Median(gaps), Smallest(gaps), Largest(gaps));
    std::printf("gap to the moving picture (ms), %zu boundaries: median %.1f, min %.1f, max "
                "%.1f\n",
                moving.size(), Median(moving), Smallest(moving), Largest(moving));
    PrintBesideFloor("median gap (floor: the clip's frame interval)", Median(gaps),
                     DiscoverMedia(folder.media() + "/a.avi").frameIntervalMs, "ms");
}

void Lateness(int items, const ClockedSoundCard* card)
{
    PlaybackFolder folder;
    if (card) {
        // Sound from the first sample, and a picture that turns white after its first frame
        // (black, shown while it waits): the play window turning white tells when it moved.
        for (const char* name : {"a.avi", "b.avi"})
            folder.ffmpegClip(name,
                              "color=c=white:s=320x240:r=25:d=1.5,"
                              "drawbox=c=black:t=fill:enable='eq(n\\,0)'",
                              "aevalsrc='0.5*sin(2*PI*1000*t)':s=48000:d=1.5");
    } else {
        folder.clip("a.avi");
        folder.clip("b.avi");
    }
    const QDateTime first = QDateTime::currentDateTime().addSecs(5);
    QByteArray rows = "BEGIN;";
    std::vector<qint64> begins;
    for (int i = 0; i < items; ++i) {
        const QTime t = first.time().addSecs(2 * i);
        const QTime begin(t.hour(), t.minute(), t.second());
        begins.push_back(QDateTime(first.date(), begin).toMSecsSinceEpoch());
        rows += TimedRowSql(begin, i % 2 ? "b.avi" : "a.avi");
    }
    folder.sql(rows + "COMMIT;");
    folder.options(1, "0000");
    TForm1 form;
    Frames frames;
    frames.watch(form.mp1, 1);
    frames.watch(form.mp2, 2);
    form.btn_StartClick(nullptr);
    std::optional<ScreenFlashes> screen;
    if (card) {
        RunEventsUntil([&] { return form.Form2->isVisible(); }, 15000);
        const QWidget* picture = form.Form2->pnl1;
        screen.emplace(QRect(picture->mapToGlobal(picture->rect().center()), QSize(4, 4)));
    }
    RunEventsUntil([&] { return form.btn_Start->isEnabled(); }, items * 2000 + 15000);
    form.btn_StopClick(nullptr);

    // The first frame, and the picture moving on from it: the first later frame of the item's
    // player (mp1 and mp2 take turns) less its stream time (a player that starts late shows its
    // first frame and then stands still).
    std::vector<double> late, moving;
    const std::vector<Frames::Frame> shown = frames.taken();
    for (size_t item = 0; item < begins.size(); ++item) {
        const qint64 begin = begins[item];
        const int player = 1 + int(item % 2);
        for (const Frames::Frame& f : shown)
            if (f.pts == 0 && f.at / 1000000 >= begin - 500) {
                late.push_back(f.at / 1e6 - begin);
                break;
            }
        for (const Frames::Frame& f : shown)
            if (f.player == player && f.pts > 0 && f.pts < 500 && f.at / 1000000 >= begin - 500) {
                moving.push_back(f.at / 1e6 - f.pts - begin);
                break;
            }
    }
    std::printf("lateness of a timed item (ms), %zu items: median %.1f, min %.1f, max %.1f\n",
                late.size(), Median(late), Smallest(late), Largest(late));
    std::printf("lateness of its moving picture (ms), %zu items: median %.1f, min %.1f, max "
                "%.1f\n",
                moving.size(), Median(moving), Smallest(moving), Largest(moving));
    if (!card)
        return;
    // At the card and on the screen: its first sound, and the play window turning white after
    // the first frame's 40 ms.
    const double monotonicLessEpoch = MonotonicMs() - RealtimeMs();
    std::vector<double> sound, picture;
    const std::vector<double> flashes = screen->flashes();
    const std::vector<double> onsets = card->beepOnsets(100); // the items are 0.5 s apart
    for (qint64 epoch : begins) {
        const double begin = double(epoch) + monotonicLessEpoch;
        for (double heard : onsets)
            if (heard > begin - 300 && heard < begin + 1500) {
                sound.push_back(heard - begin);
                if (qEnvironmentVariableIsSet("BENCH_FRAMES"))
                    std::printf("  first sound %+.1f ms, card starved %lld frames\n", heard - begin,
                                card->starvedFramesAfter(begin - 1000)
                                    - card->starvedFramesAfter(begin + 1000));
                break;
            }
        for (double f : flashes)
            if (f > begin - 300 && f < begin + 1500) {
                picture.push_back(f - 40 - begin);
                break;
            }
    }
    std::printf("first sound at the card (ms), %zu items: median %.1f, min %.1f, max %.1f\n",
                sound.size(), Median(sound), Smallest(sound), Largest(sound));
    std::printf("picture moving in the play window (ms), %zu items: median %.1f, min %.1f, "
                "max %.1f\n",
                picture.size(), Median(picture), Smallest(picture), Largest(picture));
}

void Start(int rows)
{
    PlaybackFolder folder;
    for (int i = 0; i < 100; ++i)
        folder.clip(QStringLiteral("f%1.avi").arg(i));
    QByteArray sql = "BEGIN;";
    for (int i = 0; i < rows; ++i) {
        const int s = i % 86400;
        const int day = 1 + (i / 86400) % 7;
        sql += QStringLiteral("INSERT INTO playad VALUES (%1, %2, 'f%3.avi', 0, NULL, '');")
                   .arg(day * 1000000 + (s / 3600) * 10000 + (s / 60 % 60) * 100 + s % 60)
                   .arg(s / 86400.0, 0, 'g', 17)
                   .arg(i % 100)
                   .toUtf8();
    }
    folder.sql(sql + "COMMIT;");
    folder.options(1, "0000");
    std::vector<double> times, floors;
    for (int round = 0; round < 5; ++round) {
        TForm1 form;
        QElapsedTimer t;
        t.start();
        form.btn_StartClick(nullptr);
        const double ms = t.nsecsElapsed() / 1e6;
        if (!form.tmr2->enabled())
            std::printf("round %d: tmr2 not armed\n", round);
        times.push_back(ms);
        form.btn_StopClick(nullptr);
        floors.push_back(
            RawStepMs(folder.path("play.mdb"), "select * from playad order by \"index\" ASC"));
    }
    std::printf("start with %d playad rows, click to tmr2 armed (ms): median of 5 %.1f, max %.1f\n",
                rows, Median(times), Largest(times));
    PrintBesideFloor("median start (floor: sqlite3_step over playad)", Median(times),
                     Median(floors), "ms");
}

// A MIDI file made by nobody here, when one is installed.
QString ShippedMidiFile()
{
    if (qEnvironmentVariableIsSet("BENCH_MIDI"))
        return qEnvironmentVariable("BENCH_MIDI");
    const QStringList shipped = QDir(QStringLiteral("/usr/share/games/openttd/baseset/openmsx"))
                                    .entryList({QStringLiteral("*.mid")}, QDir::Files, QDir::Name);
    if (!shipped.isEmpty())
        return QStringLiteral("/usr/share/games/openttd/baseset/openmsx/") + shipped.first();
    return SourceFile(QStringLiteral("tests/data/media/clip.mid"));
}

void LongRun(int items)
{
    PlaybackFolder folder;
    folder.clip("a.avi", 5);
    folder.clip("b.avi", 5);
    folder.clip("i.avi", 3);
    const QString midi = ShippedMidiFile();
    QFile::copy(midi, QDir(folder.media()).filePath("m.mid"));
    folder.sql("INSERT INTO recycle (id, file, ad) VALUES (0, 'a.avi', '欢迎光临'), "
               "(0, 'b.avi', '今日特价商品九折优惠');");
    // An insertion every three seconds from now on, for as long as the run may take (a MIDI
    // file takes a while to start: at shorter intervals the schedule would fall behind).
    const QDateTime first = QDateTime::currentDateTime().addSecs(3);
    QByteArray rows = "BEGIN;";
    for (int i = 0; i < 3600; ++i) {
        const QTime t = first.time().addSecs(3 * i);
        rows += QStringLiteral("INSERT OR IGNORE INTO playad VALUES (%1, %2, '%3', 0, NULL, '');")
                    .arg(t.hour() * 10000 + t.minute() * 100 + t.second())
                    .arg(DayFractionOf(QTime(t.hour(), t.minute(), t.second())), 0, 'g', 17)
                    .arg(i % 2 ? "m.mid" : "i.avi")
                    .toUtf8();
    }
    folder.sql(rows + "COMMIT;");
    folder.options(2, "1200", true);
    TForm1 form;
    int ends = 0, insertions = 0, midiStarts = 0;
    // Only the end of play notifies with the mode Playing; the handler that takes it may have
    // closed the player before this one looks at it.
    for (MediaPlayer* p : {form.mp1, form.mp2, form.IMP})
        QObject::connect(p, &MediaPlayer::notify, [&, p](const MediaNotification& n) {
            if (n.mode == MediaMode::Playing && !n.failed && n.position > 0)
                ++(p == form.IMP ? insertions : ends);
        });
    // An insertion cut off by the next one never ends: the MIDI ones are counted as they open.
    QObject::connect(form.IMP, &MediaPlayer::notify, [&](const MediaNotification& n) {
        if (n.mode == MediaMode::Open && form.IMP->fileName().endsWith(QLatin1String(".mid")))
            ++midiStarts;
    });
    std::printf("MIDI insertions: %s\n", qPrintable(midi));
    form.btn_StartClick(nullptr);
    RunEventsFor(3000);
    QElapsedTimer t;
    t.start();
    // Usage at the start, after the first 100 items (the heap has settled) and after every
    // quarter of the run: growth from then on is a leak.
    std::printf("long run of %d items: descriptors, threads, kB resident, MIDI starts\n", items);
    auto done = [&] { return ends + insertions + midiStarts; };
    auto report = [&] {
        const ProcessUsage u = CurrentUsage();
        std::printf("   after %5d items (%4.0f s): %ld, %ld, %ld, %d\n", done(),
                    t.elapsed() / 1000.0, u.fds, u.threads, u.rssKb, midiStarts);
        std::fflush(stdout);
    };
    report();
    RunEventsUntil([&] { return done() >= 100; }, 100 * 2000);
    const long settledKb = CurrentUsage().rssKb;
    report();
    for (int quarter = 1; quarter <= 4; ++quarter) {
        const int target = items * quarter / 4;
        RunEventsUntil([&] { return done() >= target; }, items * 2000);
        report();
    }
    form.btn_StopClick(nullptr);
    std::printf("   %d rotation items, %d insertions played to their end, %d MIDI insertions; "
                "growth after the first 100 items: %.1f MB\n",
                ends, insertions, midiStarts, (CurrentUsage().rssKb - settledKb) / 1024.0);
}
} // namespace

int main(int argc, char* argv[])
{
    LimitThreadMemory(); // as the player does
    SetEnvironmentDefault("MEDIA_PLAYER_OUTPUT", "fake");
    SetEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    gst_init(nullptr, nullptr);
    const QString part = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("all");
    std::optional<ClockedSoundCard> card;
    if (qEnvironmentVariableIsSet("BENCH_SOUND_CARD")) {
        const bool longBuffer = qEnvironmentVariableIntValue("BENCH_SOUND_CARD") > 85;
        const double rate = qEnvironmentVariableIsSet("BENCH_CARD_RATE")
            ? qEnvironmentVariable("BENCH_CARD_RATE").toDouble()
            : 1.0;
        card.emplace(ClockedSoundCard::Setting{
            rate, longBuffer ? ClockedSoundCard::kBuffer341Ms : ClockedSoundCard::kBuffer85Ms,
            ClockedSoundCard::serverFromEnvironment("BENCH_SOUND_SERVER"),
            part != "long" /* the long run asks nothing of what it played, for hours */});
        if (!card->error().isEmpty()) {
            std::printf("no sound card: %s\n", qPrintable(card->error()));
            return 1;
        }
        std::printf("on a sound card at %.4f x 48 kHz with %d bytes of buffer, through %s\n", rate,
                    card->bufferBytes(),
                    qEnvironmentVariable("BENCH_SOUND_SERVER") == "pipewire" ? "PipeWire" : "PulseAudio");
    }
    const int count = CountArgument(argc, argv, 2, 0);
    if (part == "gap" || part == "all")
        Gap(count ? count : 50);
    if (part == "late" || part == "all")
        Lateness(count ? count : 50, card ? &*card : nullptr);
    if (part == "insert" && card)
        TimedInsertionBench(count ? count : 20, *card);
    else if (part == "insert")
        std::printf("insert: on a sound card only (BENCH_SOUND_CARD)\n");
    if (part == "start" || part == "all")
        Start(count ? count : 100000);
    if (part == "long" || part == "all")
        LongRun(count ? count : 5000);
    return 0;
}
