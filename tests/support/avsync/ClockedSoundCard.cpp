/*
 * Runs a private PulseAudio server whose pipe sink writes into a FIFO this object owns, and drains
 * that FIFO on a reader thread at the card's own clock. The reader keeps one mono sample per frame
 * and the runs where the FIFO was dry. The constructor builds the FIFO, starts the server (and
 * PipeWire on top of it when asked), points PULSE_SERVER at it, and only then starts the reader; a
 * failure before that leaves error_ set and server_ empty. The query methods read played_ and
 * starved_ under mutex_ and convert between MonotonicMs and frame indices with frameAt and timeOf,
 * both scaled by rate_.
 */
#include "ClockedSoundCard.h"

#include "MonotonicMs.h"
#include "ServerProcess.h"

#include <QDir>
#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// This matches format=s16le channels=2 as given to the pipe sink in startServer.
constexpr int kFrameBytes = 4; // S16LE stereo

} // namespace

ClockedSoundCard::ClockedSoundCard(Setting setting)
    : rate_(setting.rate), records_(setting.records)
{
    if (!dir_.isValid()) {
        error_ = QStringLiteral("no scratch folder");
        return;
    }
    // This is the same path the server's pipe sink is told to write to in startServer.
    const QByteArray fifo = QDir(dir_.path()).filePath("card.fifo").toLocal8Bit();
    // The FIFO is made and held open here first, so that its size is set before the server
    // writes into it and stays while the server opens and closes it.
    if (mkfifo(fifo.constData(), 0600) != 0
        || (fifo_ = open(fifo.constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC)) < 0) {
        error_ = QStringLiteral("FIFO: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return;
    }
    fcntl(fifo_, F_SETPIPE_SZ, setting.bufferBytes);
    bufferBytes_ = fcntl(fifo_, F_GETPIPE_SZ);
    // The kernel may round a requested size up, so a size it did not set exactly is refused rather
    // than running a card with another buffer.
    if (bufferBytes_ != setting.bufferBytes) {
        error_ = QStringLiteral("the FIFO holds %1 bytes, not %2").arg(bufferBytes_).arg(setting.bufferBytes);
        return;
    }
    if (!startServer())
        return;
    // A stall stops the card's own server, unless PipeWire replaces this list below.
    stalled_ = {serverPid_};
    if (setting.server == Server::PipeWire) {
        // This is the FIFO's length in time at the nominal rate, given to PipeWire as its sink's
        // latency: 16384 bytes / (4 × 48000) per second = 85.33 ms, so 85333333 ns.
        const long long fifoNs = bufferBytes_ * 1000000000LL / (kFrameBytes * kRate);
        pipeWire_ = std::make_unique<PipeWireServer>(QDir(dir_.path()).filePath("pipewire"),
                                                     server_, fifoNs);
        if (!pipeWire_->error().isEmpty()) {
            error_ = pipeWire_->error();
            // An empty server_ tells the destructor not to touch PULSE_SERVER, which is set only
            // below.
            server_.clear(); // PULSE_SERVER stays as it was
            return;
        }
        server_ = pipeWire_->server();
        stalled_ = pipeWire_->serverPids();
    }
    // The earlier PULSE_SERVER, or its absence, is kept so the destructor can put it back.
    hadServer_ = qEnvironmentVariableIsSet("PULSE_SERVER");
    previousServer_ = qgetenv("PULSE_SERVER");
    qputenv("PULSE_SERVER", server_);
    // Frame 0 is this moment, and it is set before the reader starts, so the reader's first due
    // count is close to zero.
    start_ = MonotonicMs();
    reader_ = std::thread([this] { drain(); });
}

bool ClockedSoundCard::startServer()
{
    const QDir dir(dir_.path());
    dir.mkpath("runtime/pulse");
    dir.mkpath("home");
    // The runtime folder is made private to the user before the server uses it.
    chmod(dir.filePath("runtime").toLocal8Bit().constData(), 0700);
    const QByteArray socketPath = dir.filePath("native").toLocal8Bit();
    const QByteArray log = dir.filePath("server.log").toLocal8Bit();
    // The sink's format, channels and rate match kFrameBytes and kRate, and file= is the FIFO the
    // constructor already holds open.
    const std::string sink = "--load=module-pipe-sink sink_name=card format=s16le rate=48000 "
                             "channels=2 use_system_clock_for_timing=no file="
        + dir.filePath("card.fifo").toStdString();
    const std::string native =
        "--load=module-native-protocol-unix auth-anonymous=1 socket=" + socketPath.toStdString();
    // No display and no session bus: a server would start a bus through X and take the one
    // name a session bus has for a sound server, which a second card then could not.
    const std::vector<std::string> env = EnvironmentWith(
        {"DISPLAY=", "DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent",
         "HOME=" + dir.filePath("home").toStdString(),
         "XDG_RUNTIME_DIR=" + dir.filePath("runtime").toStdString(),
         "PULSE_RUNTIME_PATH=" + dir.filePath("runtime/pulse").toStdString()});
    // -n skips the default startup script, so the two --load modules are the server's only ones;
    // --exit-idle-time=-1 and --disallow-exit keep it running for the card's whole life.
    serverPid_ = SpawnServer({"pulseaudio", "--system=no", "--daemonize=no", "--exit-idle-time=-1",
                              "--disallow-exit", "-n", "--use-pid-file=no", "--log-target=stderr",
                              "--log-level=error", sink, native},
                             env, log, error_);
    // This fails when the spawn fails or the native socket does not appear within 10 s; the
    // helpers write the reason into error_.
    if (serverPid_ < 0 || !WaitForSocket(serverPid_, socketPath, log, 10000, error_))
        return false;
    // This is PULSE_SERVER's form for a Unix socket.
    server_ = "unix:" + socketPath;
    return true;
}

ClockedSoundCard::~ClockedSoundCard()
{
    // stop_ ends drain's loop within about a millisecond. The staller is joined first because it
    // always sends SIGCONT after its sleep, so a stall still running is waited out and the servers
    // run again before they are ended.
    stop_ = true;
    if (staller_.joinable())
        staller_.join();
    if (reader_.joinable())
        reader_.join();
    // server_ is non-empty only when the constructor reached the point of setting PULSE_SERVER, so
    // only then is the old value restored.
    if (!server_.isEmpty()) {
        if (hadServer_)
            qputenv("PULSE_SERVER", previousServer_);
        else
            qunsetenv("PULSE_SERVER");
    }
    // PipeWire goes before the card's server, because its ALSA sink plays into that server.
    pipeWire_.reset();
    EndServer(serverPid_);
    if (fifo_ >= 0)
        close(fifo_);
}

ClockedSoundCard::Server ClockedSoundCard::serverFromEnvironment(const char* variable)
{
    // Any other value, or no variable at all, gives PulseAudio.
    return qgetenv(variable) == "pipewire" ? Server::PipeWire : Server::PulseAudio;
}

void ClockedSoundCard::stallServer(int ms)
{
    // Every pid is checked before any signal is sent, so one server that failed to start makes the
    // whole call do nothing.
    for (int pid : stalled_)
        if (pid <= 0)
            return; // no server: kill(-1) would stop every process there is
    // A stall still in progress is waited out here, so this call may block for the rest of it, and
    // two stalls never overlap.
    if (staller_.joinable())
        staller_.join();
    // All listed processes stop together and resume together. The thread holds `this`, and the
    // destructor joins it.
    staller_ = std::thread([this, ms] {
        for (int pid : stalled_)
            kill(pid, SIGSTOP);
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
        for (int pid : stalled_)
            kill(pid, SIGCONT);
    });
}

// Every millisecond the card takes what it has played since the last time: as many frames as
// are in the FIFO up to that, silence for the rest. A reader woken late takes the frames of
// the time it slept at once; given real-time priority it seldom is.
void ClockedSoundCard::drain()
{
    // SCHED_FIFO at priority 10 keeps the 1 ms wake-ups from running late.
    sched_param priority{};
    priority.sched_priority = 10;
    pthread_setschedparam(pthread_self(), SCHED_FIFO, &priority); // as root only; else as is
    long long frames = 0;
    std::vector<unsigned char> bytes;
    size_t pending = 0; // bytes of a frame read in part
    while (!stop_) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        // This is the frames the card should have played by now, less those already counted: at
        // rate 1.0 about 48 per millisecond, and more after a late wake.
        const long long due = frameAt(MonotonicMs()) - frames;
        if (due <= 0)
            continue;
        bytes.resize(size_t(due) * kFrameBytes);
        // For example, with 48 frames due (192 bytes) and 2 bytes pending, read asks for up to 190
        // bytes after them. If the FIFO held 100 bytes, have = 102 and whole = 25, so 23 frames
        // become silence and 2 bytes carry over.
        const ssize_t got = read(fifo_, bytes.data() + pending, bytes.size() - pending);
        // read returns -1 on an empty non-blocking FIFO, and that counts as nothing read.
        const size_t have = pending + size_t(got > 0 ? got : 0);
        const long long whole = (long long)(have / kFrameBytes);
        std::lock_guard lock(mutex_);
        if (records_)
            for (long long f = 0; f < whole; ++f) {
                const unsigned char* b = bytes.data() + f * kFrameBytes;
                // The samples are little-endian; left and right are averaged into one mono sample.
                const int left = int16_t(b[0] | (b[1] << 8));
                const int right = int16_t(b[2] | (b[3] << 8));
                played_.push_back(int16_t((left + right) / 2));
            }
        if (whole < due) {
            const size_t n = starved_.size();
            // A dry run that starts where the last one ended extends it. For example, with [1000,
            // 48], frames = 1048 and whole = 0, 1000 + 48 == 1048, so the run becomes [1000, 96].
            if (n >= 2 && starved_[n - 2] + starved_[n - 1] == frames + whole)
                starved_[n - 1] += due - whole; // the silence goes on
            else
                starved_.insert(starved_.end(), {frames + whole, due - whole});
            if (records_)
                played_.insert(played_.end(), size_t(due - whole), 0);
        }
        // Only whole frames are used; the bytes of a partly read frame move to the front and are
        // completed by the next read.
        pending = have - size_t(whole) * kFrameBytes;
        std::memmove(bytes.data(), bytes.data() + whole * kFrameBytes, pending);
        // The card's time moves on by every due frame, whether sound or silence.
        frames += due;
    }
}

double ClockedSoundCard::firstSoundAfter(double fromMs) const
{
    std::lock_guard lock(mutex_);
    // The search starts at fromMs's frame, clamped to 0 for times before start_.
    for (long long f = std::max(0LL, frameAt(fromMs)); f < (long long)played_.size(); ++f)
        if (std::abs(played_[size_t(f)]) >= kLevel)
            return timeOf(f);
    return -1;
}

double ClockedSoundCard::lastSoundBefore(double beforeMs) const
{
    std::lock_guard lock(mutex_);
    // The search starts one frame before beforeMs's frame, so that frame itself is left out, and
    // walks back.
    for (long long f = std::min((long long)played_.size(), frameAt(beforeMs)) - 1; f >= 0; --f)
        if (std::abs(played_[size_t(f)]) >= kLevel)
            return timeOf(f);
    return -1;
}

std::vector<double> ClockedSoundCard::beepOnsets(double quietMs) const
{
    std::lock_guard lock(mutex_);
    const long long quietFrames = (long long)(quietMs * kRate / 1000);
    std::vector<double> onsets;
    // lastLoud starts quietFrames + 1 before frame 0, so sound in frame 0 counts as an onset. With
    // quietMs 500, quietFrames is 24000.
    long long lastLoud = -quietFrames - 1;
    for (long long f = 0; f < (long long)played_.size(); ++f) {
        if (std::abs(played_[size_t(f)]) < kLevel)
            continue;
        if (f - lastLoud > quietFrames)
            onsets.push_back(timeOf(f));
        lastLoud = f;
    }
    return onsets;
}

double ClockedSoundCard::silenceMsBetween(double fromMs, double toMs, double shortestMs) const
{
    std::lock_guard lock(mutex_);
    // At rate 1.0, the default 5 ms is 240 frames; shorter quiet runs do not count.
    const long long shortest = (long long)(shortestMs * kRate / 1000);
    const long long end = std::min((long long)played_.size(), frameAt(toMs));
    long long silent = 0, run = 0;
    for (long long f = std::max(0LL, frameAt(fromMs)); f < end; ++f) {
        if (std::abs(played_[size_t(f)]) < kLevel) {
            ++run;
            continue;
        }
        if (run >= shortest)
            silent += run;
        run = 0;
    }
    // A run still open at the end counts too, so silence reaching toMs or the end of play is
    // included.
    if (run >= shortest)
        silent += run;
    // Frames are turned back into milliseconds at the card's own rate.
    return silent * 1000.0 / (kRate * rate_);
}

long long ClockedSoundCard::starvedFramesAfter(double fromMs) const
{
    std::lock_guard lock(mutex_);
    const long long from = frameAt(fromMs);
    long long count = 0;
    for (size_t i = 0; i + 1 < starved_.size(); i += 2)
        if (starved_[i] >= from)
            count += starved_[i + 1];
    return count;
}

std::vector<ClockedSoundCard::Silence> ClockedSoundCard::silencesBetween(double fromMs,
                                                                          double toMs,
                                                                          double shortestMs) const
{
    std::lock_guard lock(mutex_);
    const long long shortest = (long long)(shortestMs * kRate / 1000);
    const long long end = std::min((long long)played_.size(), frameAt(toMs));
    std::vector<Silence> silences;
    long long run = 0;
    for (long long f = std::max(0LL, frameAt(fromMs)); f < end; ++f) {
        if (std::abs(played_[size_t(f)]) < kLevel) {
            ++run;
            continue;
        }
        if (run >= shortest)
            silences.push_back({timeOf(f - run), timeOf(f)});
        run = 0;
    }
    if (run >= shortest)
        silences.push_back({timeOf(end - run), timeOf(end)});
    return silences;
}

std::vector<int> ClockedSoundCard::peaksBetween(double fromMs, double toMs, double stepMs) const
{
    std::lock_guard lock(mutex_);
    std::vector<int> peaks;
    for (double at = fromMs; at < toMs; at += stepMs) {
        // Each window spans frameAt(at) up to frameAt(at + stepMs); a window past what was played
        // gives 0.
        const long long last = std::min((long long)played_.size(), frameAt(at + stepMs));
        int peak = 0;
        for (long long f = std::max(0LL, frameAt(at)); f < last; ++f)
            peak = std::max(peak, std::abs(int(played_[size_t(f)])));
        peaks.push_back(peak);
    }
    return peaks;
}
