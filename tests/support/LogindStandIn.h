#pragma once
// A private dbus-daemon with python3-dbusmock's logind template on it, for tests of the
// system actions. The machine's own system bus is never asked.
#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class LogindStandIn {
public:
    static const QString kService;     // org.freedesktop.login1
    static const QString kManagerPath; // /org/freedesktop/login1
    static const QString kMock;        // org.freedesktop.DBus.Mock

    // Starts the bus and the stand-in and waits until logind answers; false (with the reason
    // in error()) when it cannot.
    bool start();
    void stop();
    ~LogindStandIn() { stop(); }

    QString address() const { return address_; }
    QString error() const { return error_; }

    // A method call on the stand-in; a failed call fails the test.
    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {});
    // The calls the stand-in object at path received, as "Method(arg, ...)", then forgotten.
    QStringList takeCalls(const QString& path = kManagerPath);

private:
    QString address_, error_;
    QProcess daemon_, mock_;
    std::unique_ptr<QDBusConnection> control_;
};
