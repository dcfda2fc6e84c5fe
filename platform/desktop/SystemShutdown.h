#pragma once
// Log off, restart and power off, through systemd-logind over D-Bus.
//
// What "force" means here (logind has no notion of it):
// - Restart and power off, not forced: the way "wait for programs to close" is honoured under
//   logind. The action is refused when logind says it is not allowed (CanReboot/CanPowerOff
//   answer "no" or "na") or while any program holds a block-mode shutdown inhibitor; otherwise
//   logind is asked with interactive = true, so that the desktop may ask for a password when
//   the user needs one. Delay-mode inhibitors are left to logind, which waits for them.
// - Restart and power off, forced: logind is asked at once, with interactive = false, without
//   looking at inhibitors. logind still refuses a block inhibitor of another user unless this
//   user may ignore inhibitors; nothing here gets round that.
// - Log off ends the caller's session (Session.Terminate), forced or not: logind knows no
//   inhibitor for ending a session, and Terminate already ends every program of the session
//   as a forced log off does (a polite signal first, a kill after logind's stop timeout).
//
// The session is the one named by XDG_SESSION_ID, else logind's session of this process.
#include <QDBusConnection>
#include <QString>

enum class SystemAction { LogOff, Restart, PowerOff };

struct ShutdownResult {
    bool ok = false;
    QString error; // the refusal, or the D-Bus error as "name: message"; empty on success
};

class SystemShutdown {
public:
    // On the system bus.
    SystemShutdown();
    // On the bus at this address (a private bus for tests); never falls back to the system bus.
    explicit SystemShutdown(const QString& busAddress);
    ~SystemShutdown();
    SystemShutdown(const SystemShutdown&) = delete;
    SystemShutdown& operator=(const SystemShutdown&) = delete;

    ShutdownResult perform(SystemAction action, bool force);
    ShutdownResult logOff(bool force) { return perform(SystemAction::LogOff, force); }
    ShutdownResult restart(bool force) { return perform(SystemAction::Restart, force); }
    ShutdownResult powerOff(bool force) { return perform(SystemAction::PowerOff, force); }

private:
    ShutdownResult endSession();
    ShutdownResult endSystem(SystemAction action, bool force);

    QDBusConnection bus_;
    bool privateBus_;
};
