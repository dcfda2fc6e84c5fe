/*
 * Starts a private PipeWire stack in one folder whose only real sink is an ALSA device playing
 * into a given PulseAudio server. writeConfiguration puts the daemon, session manager and ALSA
 * files in place. The constructor then starts a session bus, pipewire, wireplumber and
 * pipewire-pulse in that order, with an environment that points runtime, config and home paths
 * into the folder, and waits for each socket where there is one. server_ stays set only when pactl
 * reports the card as the default sink; otherwise error_ says why and server_ is empty. The
 * destructor ends the processes in reverse order.
 */
#include "PipeWireServer.h"

#include "MonotonicMs.h"
#include "ServerProcess.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The daemon: no devices but the card, one rate, no other driver than the card besides the
// usual dummy and freewheel ones.
constexpr char kPipeWireConfiguration[] = R"(context.properties = {
    core.daemon = true
    core.name = pipewire-0
    default.clock.rate = 48000
    default.clock.allowed-rates = [ 48000 ]
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    api.alsa.* = alsa/libspa-alsa
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-rt args = { nice.level = -11 } flags = [ ifexists nofail ] }
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-profiler }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-spa-node-factory }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-access args = { } }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-link-factory }
    { name = libpipewire-module-session-manager }
]
context.objects = [
    { factory = metadata args = { metadata.name = default } }
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Dummy-Driver
               node.group = pipewire.dummy priority.driver = 20000 } }
    { factory = spa-node-factory
      args = { factory.name = support.node.driver node.name = Freewheel-Driver
               priority.driver = 19000 node.group = pipewire.freewheel node.freewheel = true } }
    { factory = adapter
      args = { factory.name = api.alsa.pcm.sink node.name = card node.description = card
               media.class = Audio/Sink api.alsa.path = card priority.driver = 30000
               priority.session = 2000 audio.format = S16LE audio.rate = 48000
               audio.channels = 2 audio.position = [ FL FR ] latency.internal.ns = %1 } }
]
)";

// The session manager as Debian ships it, without Bluetooth.
constexpr char kSessionConfiguration[] = R"(context.properties = {
    log.level = 2
    wireplumber.script-engine = lua-scripting
}
context.spa-libs = {
    audio.convert.* = audioconvert/libspa-audioconvert
    support.* = support/libspa-support
}
context.modules = [
    { name = libpipewire-module-rt args = { nice.level = -11 } flags = [ ifexists nofail ] }
    { name = libpipewire-module-protocol-native }
    { name = libpipewire-module-client-node }
    { name = libpipewire-module-client-device }
    { name = libpipewire-module-adapter }
    { name = libpipewire-module-metadata }
    { name = libpipewire-module-session-manager }
]
wireplumber.components = [
    { name = libwireplumber-module-lua-scripting, type = module }
    { name = main.lua, type = config/lua }
    { name = policy.lua, type = config/lua }
]
)";

// Replaces Debian's main.lua.d/90-enable-all.lua: no ALSA, camera or video monitors, so that
// the machine's own devices (if any) stay out.
constexpr char kSessionMain[] = "load_module(\"metadata\")\n"
                                "default_access.enable()\n"
                                "device_defaults.enable()\n"
                                "stream_defaults.enable()\n";

// This is true only when the file opened and every byte was written.
bool WriteFile(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

} // namespace

PipeWireServer::PipeWireServer(const QString& folder, const QByteArray& card, long long cardLatencyNs)
    : folder_(folder)
{
    // Nothing is started when a file could not be written.
    if (!writeConfiguration(card, cardLatencyNs))
        return;
    const QDir dir(folder_);
    const std::string runtime = dir.filePath("runtime").toStdString();
    const QByteArray bus = dir.filePath("runtime/bus").toLocal8Bit();
    const QByteArray pulse = dir.filePath("runtime/pulse/native").toLocal8Bit();
    // DISPLAY, WAYLAND_DISPLAY, PULSE_SERVER and PIPEWIRE_REMOTE are emptied so the processes are
    // not pointed at the test's own session. HOME gives ALSA the .asoundrc written here, and
    // XDG_CONFIG_HOME gives wireplumber the replacement main.lua.d script.
    const std::vector<std::string> env = EnvironmentWith(
        {"DISPLAY=", "WAYLAND_DISPLAY=", "PULSE_SERVER=", "PIPEWIRE_REMOTE=",
         "PIPEWIRE_RUNTIME_DIR=" + runtime, "XDG_RUNTIME_DIR=" + runtime,
         "PULSE_RUNTIME_PATH=" + runtime + "/pulse", "HOME=" + dir.filePath("home").toStdString(),
         "XDG_CONFIG_HOME=" + dir.filePath("config").toStdString(),
         "DBUS_SESSION_BUS_ADDRESS=unix:path=" + bus.toStdString()});
    const auto log = [&](const char* name) { return dir.filePath(name).toLocal8Bit(); };

    // The bus starts first, at the path that DBUS_SESSION_BUS_ADDRESS gives the later processes.
    busPid_ = SpawnServer({"dbus-daemon", "--session", "--nofork", "--nopidfile",
                           "--address=unix:path=" + bus.toStdString()},
                          env, log("bus.log"), error_);
    if (busPid_ < 0 || !WaitForSocket(busPid_, bus, log("bus.log"), 10000, error_))
        return;
    pipewirePid_ = SpawnServer({"pipewire", "-c", dir.filePath("pipewire.conf").toStdString()},
                               env, log("pipewire.log"), error_);
    // The socket name pipewire-0 follows core.name in the configuration.
    if (pipewirePid_ < 0
        || !WaitForSocket(pipewirePid_, dir.filePath("runtime/pipewire-0").toLocal8Bit(),
                          log("pipewire.log"), 10000, error_))
        return;
    // Wireplumber has no socket to wait for; waitForCardAsDefault shows when it is ready.
    sessionPid_ = SpawnServer({"wireplumber", "-c", dir.filePath("wireplumber.conf").toStdString()},
                              env, log("wireplumber.log"), error_);
    if (sessionPid_ < 0)
        return;
    pulsePid_ = SpawnServer({"pipewire-pulse"}, env, log("pipewire-pulse.log"), error_);
    // The socket lands under PULSE_RUNTIME_PATH as runtime/pulse/native.
    if (pulsePid_ < 0 || !WaitForSocket(pulsePid_, pulse, log("pipewire-pulse.log"), 10000, error_))
        return;
    // server_ is set before the wait because the wait asks this server, and it is cleared again
    // when the card never becomes the default.
    server_ = "unix:" + pulse;
    if (!waitForCardAsDefault())
        server_.clear();
}

bool PipeWireServer::writeConfiguration(const QByteArray& card, long long cardLatencyNs)
{
    const QDir dir(folder_);
    dir.mkpath("runtime/pulse");
    dir.mkpath("home");
    dir.mkpath("config/wireplumber/main.lua.d");
    chmod(dir.filePath("runtime").toLocal8Bit().constData(), 0700);
    // pcm.card, chosen by the sink's api.alsa.path = card, uses ALSA's pulse plugin to reach the
    // given server; device "card" is the sink name the card's pipe sink has.
    const QByteArray alsa = "pcm.card {\n    type pulse\n    server \"" + card
        + "\"\n    device \"card\"\n}\n";
    // %1 becomes latency.internal.ns, for example 85333333 for a 16 KiB FIFO.
    const QByteArray daemon = QString::fromLatin1(kPipeWireConfiguration).arg(cardLatencyNs).toLatin1();
    if (WriteFile(dir.filePath("pipewire.conf"), daemon)
        && WriteFile(dir.filePath("wireplumber.conf"), kSessionConfiguration)
        && WriteFile(dir.filePath("config/wireplumber/main.lua.d/90-enable-all.lua"), kSessionMain)
        && WriteFile(dir.filePath("home/.asoundrc"), alsa))
        return true;
    error_ = QStringLiteral("cannot write the configuration of PipeWire in ") + folder_;
    return false;
}

// Until the session manager has made the card the default sink, a new stream would wait
// unlinked.
bool PipeWireServer::waitForCardAsDefault()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // pactl is pointed at pipewire-pulse, not at whatever PULSE_SERVER this process has.
    env.insert("PULSE_SERVER", QString::fromLocal8Bit(server_));
    const double until = MonotonicMs() + 10000;
    QString said;
    // The loop polls every 50 ms for up to 10 s, and each pactl may take up to 5 s, so the last
    // try can run past the deadline.
    while (MonotonicMs() < until) {
        QProcess pactl;
        pactl.setProcessEnvironment(env);
        pactl.start("pactl", {"get-default-sink"});
        pactl.waitForFinished(5000);
        said = QString::fromLocal8Bit(pactl.readAll()).trimmed();
        // The match is exact after trimming, so a sink with any other name keeps waiting.
        if (said == "card")
            return true;
        usleep(50000);
    }
    // On timeout, the last answer and wireplumber's log go into error_.
    QFile log(QDir(folder_).filePath("wireplumber.log"));
    log.open(QIODevice::ReadOnly);
    error_ = QStringLiteral("PipeWire's default sink is \"%1\", not the card: %2")
                 .arg(said, QString::fromLocal8Bit(log.readAll()));
    return false;
}

PipeWireServer::~PipeWireServer()
{
    // Processes end in the reverse of their start order, so each goes before the ones started
    // ahead of it.
    for (int pid : {pulsePid_, sessionPid_, pipewirePid_, busPid_})
        EndServer(pid);
}
