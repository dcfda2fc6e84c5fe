/*
 * Runs a private PostgreSQL server for the tests. Start finds the binaries, runs initdb into a
 * temporary folder, starts postgres on a free local port and polls pg_isready, then creates the
 * User role and the play database with its schema; each failing step returns null with a reason in
 * why. SQL goes through run, which calls psql as the admin user over the Unix socket in that
 * folder, and every program goes through command. pause freezes the server and its children until
 * the returned Pause is destroyed or its time runs out, and the destructor shuts the server down.
 */
#include "PostgresServer.h"

#include "ConnectionString.h"

#include <QDir>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>
#include <csignal>
#include <pwd.h>
#include <unistd.h>

namespace {

// The superuser that initdb creates and that psql logs in as. Local socket logins are trusted, so
// it needs no password.
constexpr char Admin[] = "admin";
constexpr int StartWaitMs = 30000;

// Version folders are taken in reversed name order, and the first whose bin holds a postgres
// program wins. An empty result makes Start fail.
QString binaryFolder()
{
    const QStringList versions =
        QDir(QStringLiteral("/usr/lib/postgresql"))
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::Reversed);
    for (const QString& v : versions) {
        const QString bin = QStringLiteral("/usr/lib/postgresql/%1/bin").arg(v);
        if (QFileInfo::exists(bin + QStringLiteral("/postgres")))
            return bin;
    }
    return {};
}

// Port 0 lets the system pick a free port. The probe closes when it goes out of scope, leaving the
// port for the server, and 0 is returned when listening fails.
int freePort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort();
}

bool asRoot()
{
    return geteuid() == 0;
}

} // namespace

// Success needs a normal exit with code 0 within 120 s. Otherwise why, when not null, gets the
// program, its merged output and the process error text.
bool PostgresServer::command(const QString& program, const QStringList& arguments, QString* why,
                             bool asServerUser) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    // initdb and postgres refuse to run as root, so as root the program is started through setpriv
    // as the postgres user and group.
    if (asServerUser && asRoot()) {
        p.start(QStringLiteral("setpriv"),
                QStringList{QStringLiteral("--reuid=postgres"), QStringLiteral("--regid=postgres"),
                            QStringLiteral("--init-groups"), QStringLiteral("--"), program}
                    + arguments);
    } else {
        p.start(program, arguments);
    }
    const bool ok =
        p.waitForFinished(120000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
    if (!ok && why)
        *why =
            program + QStringLiteral(": ") + QString::fromLocal8Bit(p.readAll()) + p.errorString();
    return ok;
}

// why is written on every failure without a null check, so callers must pass one.
std::unique_ptr<PostgresServer> PostgresServer::Start(QString* why)
{
    std::unique_ptr<PostgresServer> s(new PostgresServer);
    s->binaries_ = binaryFolder();
    if (s->binaries_.isEmpty()) {
        *why = QStringLiteral("no PostgreSQL server is installed under /usr/lib/postgresql");
        return nullptr;
    }
    if (!s->folder_.isValid()) {
        *why = QStringLiteral("cannot make a temporary folder");
        return nullptr;
    }
    const QString root = s->folder_.path();
    // As root the temporary folder is handed to postgres, because initdb runs as that user and
    // must create the data folder inside it.
    if (asRoot()) {
        const passwd* pg = getpwnam("postgres");
        if (!pg || chown(root.toLocal8Bit().constData(), pg->pw_uid, pg->pw_gid) != 0) {
            *why =
                QStringLiteral("running as root, but there is no user postgres to run the server");
            return nullptr;
        }
    }
    const QString data = root + QStringLiteral("/data");
    if (!s->command(s->binaries_ + QStringLiteral("/initdb"),
                    {QStringLiteral("-D"), data, QStringLiteral("-U"), QString::fromLatin1(Admin),
                     QStringLiteral("-N"), QStringLiteral("-E"), QStringLiteral("UTF8"),
                     QStringLiteral("--no-locale"), QStringLiteral("--auth-local=trust"),
                     QStringLiteral("--auth-host=scram-sha-256")},
                    why, true))
        return nullptr;

    s->port_ = freePort();
    s->server_ = std::make_unique<QProcess>();
    s->server_->setProcessChannelMode(QProcess::MergedChannels);
    // The server's output goes to server.log, which Start reads back when the server never becomes
    // ready.
    s->server_->setStandardOutputFile(root + QStringLiteral("/server.log"));
    // The server shuts down fast when the test program ends, however it ends.
    QStringList arguments{QStringLiteral("--pdeathsig"), QStringLiteral("INT")};
    if (asRoot())
        arguments << QStringLiteral("--reuid=postgres") << QStringLiteral("--regid=postgres")
                  << QStringLiteral("--init-groups");
    arguments << QStringLiteral("--") << s->binaries_ + QStringLiteral("/postgres")
              << QStringLiteral("-D") << data << QStringLiteral("-p") << QString::number(s->port_)
              << QStringLiteral("-k") << root << QStringLiteral("-c")
              << QStringLiteral("listen_addresses=127.0.0.1") << QStringLiteral("-c")
              << QStringLiteral("fsync=off") << QStringLiteral("-c")
              << QStringLiteral("synchronous_commit=off") << QStringLiteral("-c")
              << QStringLiteral("lc_messages=C");
    s->server_->start(QStringLiteral("setpriv"), arguments);
    if (!s->server_->waitForStarted()) {
        *why = QStringLiteral("cannot start the server: ") + s->server_->errorString();
        return nullptr;
    }
    QString last;
    bool ready = false;
    // The loop also ends as soon as the server process exits. Each try adds pg_isready's own time,
    // so the real wait can exceed StartWaitMs.
    for (int waited = 0; waited < StartWaitMs && s->server_->state() == QProcess::Running;
         waited += 100) {
        if (s->command(s->binaries_ + QStringLiteral("/pg_isready"),
                       {QStringLiteral("-q"), QStringLiteral("-h"), root, QStringLiteral("-p"),
                        QString::number(s->port_)},
                       &last, false)) {
            ready = true;
            break;
        }
        QThread::msleep(100);
    }
    if (!ready) {
        QFile log(root + QStringLiteral("/server.log"));
        log.open(QIODevice::ReadOnly);
        *why = QStringLiteral("the server did not start: ") + QString::fromLocal8Bit(log.readAll());
        return nullptr;
    }
    QFile schema(QStringLiteral(TEST_DATA_DIR "/schema/play-postgresql.sql"));
    if (!schema.open(QIODevice::ReadOnly)) {
        *why = QStringLiteral("cannot read the server schema");
        return nullptr;
    }
    // ON_ERROR_STOP makes any failing statement fail its step. The schema runs after SET ROLE so
    // its tables belong to User, the database's owner.
    if (!s->run(QStringLiteral("postgres"),
                QStringLiteral("CREATE ROLE %1 LOGIN PASSWORD '%2'")
                    .arg(QString::fromLatin1(User), QString::fromLatin1(Password)),
                why)
        || !s->run(QStringLiteral("postgres"),
                   QStringLiteral("CREATE DATABASE play OWNER %1").arg(QString::fromLatin1(User)),
                   why)
        || !s->run(QStringLiteral("play"),
                   QStringLiteral("SET ROLE %1;\n").arg(QString::fromLatin1(User))
                       + QString::fromUtf8(schema.readAll()),
                   why))
        return nullptr;
    return s;
}

PostgresServer::~PostgresServer()
{
    if (server_ && server_->state() == QProcess::Running) {
        // SIGINT: the server's fast shutdown.
        ::kill(pid_t(server_->processId()), SIGINT);
        if (!server_->waitForFinished(30000)) {
            server_->kill();
            server_->waitForFinished();
        }
    }
}

OdbcDriver PostgresServer::Driver()
{
    // Booleans as the bit type, as SQL Server sends them.
    return {QStringLiteral("PostgreSQL Unicode"),
            QStringLiteral("psqlodbcw.so"),
            5432,
            {QStringLiteral("BoolsAsChar=0")}};
}

QString PostgresServer::connectionString(const QString& user, const QString& password,
                                         const QString& catalog) const
{
    // User and password are quoted through ConnectionStringValue, but the catalog is not. The port
    // follows a comma in Data Source, the SQL Server form.
    return QStringLiteral("Provider=SQLOLEDB.1;Password=%1;Persist Security Info=True;User ID=%2;"
                          "Initial Catalog=%3;Data Source=127.0.0.1,%4")
        .arg(ConnectionStringValue(password), ConnectionStringValue(user), catalog)
        .arg(port_);
}

bool PostgresServer::run(const QString& database, const QString& sql, QString* why) const
{
    return command(binaries_ + QStringLiteral("/psql"),
                   {QStringLiteral("-X"), QStringLiteral("-q"), QStringLiteral("-v"),
                    QStringLiteral("ON_ERROR_STOP=1"), QStringLiteral("-h"), folder_.path(),
                    QStringLiteral("-p"), QString::number(port_), QStringLiteral("-U"),
                    QString::fromLatin1(Admin), QStringLiteral("-d"), database,
                    QStringLiteral("-c"), sql},
                   why, false);
}

std::unique_ptr<PostgresServer::Pause> PostgresServer::pause(int seconds) const
{
    auto paused = std::make_unique<Pause>();
    // With no running server the returned Pause lists no processes and is not marked stopped, so
    // its destructor has nothing to continue.
    if (!server_ || server_->state() != QProcess::Running)
        return paused;
    // The server process and the processes it started (one per connection, and its helpers).
    const QString server = QString::number(server_->processId());
    QStringList processes{server};
    // Only direct children of the server are found: a process is kept when the parent id in its
    // stat line is the server's.
    for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(entry));
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        // pid (name) state ppid ...: the name may hold blanks, so read after its last ')'.
        const QString line = QString::fromLocal8Bit(stat.readAll());
        // For example, "123 (postgres: w) S 100 ..." gives ["S", "100", ...] after skipping ") ",
        // so after[1] is the parent id.
        const QStringList after = line.mid(line.lastIndexOf(u')') + 2).split(u' ');
        if (after.size() > 1 && after[1] == server)
            processes << entry;
    }
    paused->processes_ = processes;
    const QString list = processes.join(u' ');
    // The watch stops them, and continues them when its time is up, it is told to end or
    // its parent dies.
    const QString script =
        QStringLiteral("trap 'kill -CONT %1; exit 0' TERM; kill -STOP %1 && echo stopped; "
                       "sleep %2 & wait $!; kill -CONT %1")
            .arg(list)
            .arg(seconds);
    // --pdeathsig TERM makes the shell's trap continue the processes if the test program dies.
    paused->watch_.start(QStringLiteral("setpriv"),
                         {QStringLiteral("--pdeathsig"), QStringLiteral("TERM"),
                          QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                          script});
    // Counts as stopped only if the shell prints "stopped" within 10 s, which it does only after
    // kill -STOP succeeds.
    paused->stopped_ = paused->watch_.waitForReadyRead(10000)
                       && paused->watch_.readAllStandardOutput().startsWith("stopped");
    return paused;
}

PostgresServer::Pause::~Pause()
{
    // terminate sends SIGTERM, which runs the trap. The shell sleeps in the background and waits,
    // so the trap can run at once.
    if (watch_.state() != QProcess::NotRunning) {
        watch_.terminate();
        if (!watch_.waitForFinished(10000)) {
            watch_.kill();
            watch_.waitForFinished();
        }
    }
    // Whatever became of the watch, the server goes on.
    for (const QString& process : processes_)
        ::kill(pid_t(process.toInt()), SIGCONT);
}

bool PostgresServer::resetTables(QString* why) const
{
    // RESTART IDENTITY also restarts the tables' sequences. slotweek is refilled with the eight
    // week names in the order the delivered play.mdb holds them.
    return run(
        QStringLiteral("play"),
        QStringLiteral(
            "TRUNCATE playad, recycle, slot, slotrecycle, slotweek RESTART IDENTITY;"
            "INSERT INTO slotweek (week) VALUES ('一周七天'), ('星期日'), ('星期一'), ('星期二'),"
            " ('星期三'), ('星期四'), ('星期五'), ('星期六');"),
        why);
}
