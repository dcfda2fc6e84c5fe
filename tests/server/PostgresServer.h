#pragma once
// A throw-away PostgreSQL server for the tests and the benchmark of the server list source:
// a fresh data folder, a free port on the loopback address, a login `player` that owns the
// catalog `play` with the five play-list tables (tests/data/schema/play-postgresql.sql). The
// server stops and its folder goes when the object goes, and also when the test program
// dies. Run as root, the server runs as the user `postgres`, since PostgreSQL refuses to run
// as root.
#include "OdbcSettings.h"

#include <QProcess>
#include <QString>
#include <QTemporaryDir>
#include <memory>

class PostgresServer {
public:
    static constexpr char User[] = "player";
    // Holds the characters that a connection text must keep inside one value.
    static constexpr char Password[] = "Pl;ay=er}1";

    // Null, with the reason, when the server cannot be started.
    static std::unique_ptr<PostgresServer> Start(QString* why);
    ~PostgresServer();

    int port() const { return port_; }
    // The PostgreSQL ODBC driver, set in place of the SQL Server driver by the tests.
    static OdbcDriver Driver();
    // The player's connection string for this server ("Data Source=127.0.0.1,port").
    QString connectionString(const QString& user = QString::fromLatin1(User),
                             const QString& password = QString::fromLatin1(Password),
                             const QString& catalog = QStringLiteral("play")) const;

    // Runs SQL as the server's administrator in a database; false with psql's output in why.
    bool run(const QString& database, const QString& sql, QString* why = nullptr) const;
    // Empties the five tables and fills slotweek again, as delivered.
    bool resetTables(QString* why = nullptr) const;

    // The server and every process of it stopped (SIGSTOP), as a server that no longer
    // answers. They go on (SIGCONT) when this object goes, after at most `seconds`, and also
    // when the test program dies, however it dies: a watch process continues them then.
    class Pause {
    public:
        ~Pause();
        bool stopped() const { return stopped_; }

    private:
        friend class PostgresServer;
        QProcess watch_;
        QStringList processes_;
        bool stopped_ = false;
    };
    std::unique_ptr<Pause> pause(int seconds) const;

private:
    PostgresServer() = default;
    bool command(const QString& program, const QStringList& arguments, QString* why,
                 bool asServerUser) const;

    QTemporaryDir folder_;
    QString binaries_;
    int port_ = 0;
    std::unique_ptr<QProcess> server_;
};
