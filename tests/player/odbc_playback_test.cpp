// The player on the server list source: the main window reads its lists from a PostgreSQL
// server on the loopback address through the same ODBC path as SQL Server (only the driver
// differs). Each start scenario runs on that server and on a local play.mdb holding the same
// rows and must reach the same next timed item, rotation order and time slot; the permanent
// replacement of the next rotation item is stored on the server; and a server that cannot be
// reached, a refused login, a missing catalog and a missing table each end the start with a
// message that says which, the player stopped with nothing left open and the password nowhere.
#include "PlaybackFixture.h"
#include "PostgresServer.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTcpServer>
#include <QToolButton>
#include <gmock/gmock.h>
#include <optional>

using ::testing::HasSubstr;
using ::testing::Not;

namespace {

enum class Source { Local, Server };

const char* NameOf(Source source)
{
    return source == Source::Local ? "play.mdb" : "server";
}

struct TimedRow {
    int index;
    QTime begin;
    QString file;
};
struct SlotRow {
    int id;
    QTime start;
    QTime end;
    QString week;
};
struct SlotMedium {
    int order;
    QString file;
};

// The rows of the four lists, appended in this order.
struct Lists {
    std::vector<TimedRow> timed;
    QStringList rotation;
    std::vector<SlotRow> slotRows;
    std::vector<SlotMedium> slotMedia;
};

QString Seconds(const MomentTimer* timer)
{
    return timer->enabled() ? QString::number(timer->msToEvent() / 1000.0, 'f', 1)
                            : QStringLiteral("off");
}

QString FileOf(const MediaPlayer* player)
{
    return QFileInfo(player->fileName()).fileName();
}

} // namespace

class OdbcPlaybackTest : public PlaybackTest {
protected:
    static void SetUpTestSuite()
    {
        server = PostgresServer::Start(&startFailure);
        SetSqlServerDriver(PostgresServer::Driver());
    }
    static void TearDownTestSuite()
    {
        server.reset();
        SetSqlServerDriver(FreeTdsDriver());
    }

    void SetUp() override
    {
        ASSERT_TRUE(server) << startFailure.toStdString();
        clip("clip.mpg");
    }

    QString connectionString(Source source) const
    {
        return source == Source::Local ? LocalConnectionString() : server->connectionString();
    }

    // Both sources empty, then the lists appended to one of them as the list manager
    // appends rows.
    void fill(Source source, const Lists& lists)
    {
        sql("DELETE FROM playad; DELETE FROM recycle; DELETE FROM slot; DELETE FROM slotrecycle;");
        QString why;
        ASSERT_TRUE(server->resetTables(&why)) << why.toStdString();

        DataConnection con;
        con.setConnectionString(connectionString(source));
        DataSet timed;
        timed.setConnection(&con);
        timed.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        timed.open();
        for (const TimedRow& row : lists.timed) {
            const int day = row.index / 1000000;
            timed.appendRecord({row.index,
                                row.begin,
                                row.file,
                                false,
                                {},
                                day ? FieldValue(WeekNames()[day]) : FieldValue()});
            clip(row.file);
        }
        DataSet rotation;
        rotation.setConnection(&con);
        rotation.setTableName("recycle");
        rotation.open();
        for (const QString& file : lists.rotation) {
            rotation.appendRecord({rotation.recordCount() + 1, file});
            clip(file);
        }
        DataSet slot;
        slot.setConnection(&con);
        slot.setTableName("slot");
        slot.open();
        for (const SlotRow& row : lists.slotRows)
            slot.appendRecord({row.id, row.start, row.end, row.week});
        DataSet media;
        media.setConnection(&con);
        media.setTableName("slotrecycle");
        media.open();
        for (const SlotMedium& row : lists.slotMedia) {
            media.appendRecord({row.order, row.file});
            clip(row.file);
        }
    }

    static QStringList WeekNames()
    {
        return {"一周七天", "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    }

    // option.ini for a play mode and list source; the server's password goes where the
    // player keeps it, outside option.ini.
    void options(Source source, int mode, const QString& play = QStringLiteral("0000"),
                 const QString& serverName = QString(), const QString& password = QString())
    {
        const QString name =
            serverName.isEmpty() ? QStringLiteral("127.0.0.1,%1").arg(server->port()) : serverName;
        writeOptions(QStringLiteral("[Dir]\ndirectory=%1\nPlayDir=%1\n[DataBase]\nkind=%2\n"
                                    "server=%3\nuser=%4\n[Option]\nPlayKind=%5\nPlay=%6\nAuto=0\n"
                                    "[Caution]\nUse=1\n")
                         .arg(media(), source == Source::Local ? "Access" : "SQL", name,
                              PostgresServer::User)
                         .arg(mode)
                         .arg(play));
        ASSERT_TRUE(WriteSqlServerPassword(
            password.isNull() ? QString::fromLatin1(PostgresServer::Password) : password));
    }

    // The rows of a table as the server or play.mdb now holds them, in stored order.
    QStringList stored(Source source, const QString& table, const QString& field)
    {
        DataConnection con;
        con.setConnectionString(connectionString(source));
        DataSet set;
        set.setConnection(&con);
        set.setTableName(table);
        set.open();
        QStringList values;
        for (set.first(); !set.eof(); set.next())
            values << set.value(field).toString();
        return values;
    }

    static std::unique_ptr<PostgresServer> server;
    static QString startFailure;
};

std::unique_ptr<PostgresServer> OdbcPlaybackTest::server;
QString OdbcPlaybackTest::startFailure;

// ------------------------------------------------------------ the same start on both sources

namespace {

const QDate Tuesday(2026, 5, 12);

QStringList TimedState(const RecordingForm& f)
{
    return {"next " + f.lbl_MNext->text() + " #" + f.lbl_Nid->text() + " at " + f.lbl_NTime->text(),
            "now " + f.lbl_MNow->text() + " #" + f.lbl_ID->text(),
            "count " + QString::number(f.FScheduleCount),
            "player " + QString::number(f.FCurrentPlayer), "tmr2 " + Seconds(f.tmr2)};
}

QStringList SlotState(const RecordingForm& f)
{
    return {"slot " + f.tbl_time->value("id").toString(),
            f.lbl9->text(),
            "rotation " + QString::number(f.tbl1->recordCount()),
            "playing " + (f.FCurrentPlayer ? FileOf(f.mp1) : QString("-")),
            "next " + f.lbl_MNext->text(),
            "insertion " + f.lbl_MNow->text(),
            "tmr_start " + Seconds(f.tmr_start),
            "tmr_end " + Seconds(f.tmr_end),
            "tmr2 " + Seconds(f.tmr2)};
}

} // namespace

TEST_F(OdbcPlaybackTest, StartReachesTheSameItemOrderAndSlotAsThePlayListFile)
{
    // A daily list whose rows are appended out of index order; one row begins within three
    // seconds of Start and is passed over.
    const Lists everyDay{{{160000, QTime(16, 0), "later.mpg"},
                          {90000, QTime(9, 0), "morning.mpg"},
                          {143040, QTime(14, 30, 40), "next.mpg"},
                          {143002, QTime(14, 30, 2), "soon.mpg"}},
                         {},
                         {},
                         {}};
    // A weekday list (Start is on a Tuesday): today's row has passed, the next is Thursday's.
    const Lists weekdays{{{5080000, QTime(8, 0), "thu.mpg"},
                          {2090000, QTime(9, 0), "mon.mpg"},
                          {3100000, QTime(10, 0), "tue.mpg"}},
                         {},
                         {},
                         {}};
    // A rotation stored in an order that its names do not follow, and one timed insertion.
    const Lists rotation{
        {{143010, QTime(14, 30, 10), "ins.mpg"}}, {"r3.mpg", "r1.mpg", "r2.mpg"}, {}, {}};
    // Daily slots ending 10:00 and 16:00, weekly ones ending Monday 09:00 and Wednesday
    // 09:00, each with media of its own, appended out of id order.
    const Lists slotLists{{{143010, QTime(14, 30, 10), "ins.mpg"}},
                          {},
                          {{160000, QTime(14, 0), QTime(16, 0), "一周七天"},
                           {4090000, QTime(8, 0), QTime(9, 0), "星期三"},
                           {100000, QTime(8, 0), QTime(10, 0), "一周七天"},
                           {2090000, QTime(8, 0), QTime(9, 0), "星期一"}},
                          {{160000, "s2.mpg"},
                           {100000, "morning-slot.mpg"},
                           {160000, "s1.mpg"},
                           {4090000, "wed.mpg"},
                           {2090000, "mon-slot.mpg"}}};

    struct Scenario {
        const char* what;
        int mode;
        QTime start; // on Tuesday 2026-05-12
        const Lists& lists;
        // What the player shows and has armed after Start, and after what the case does next.
        std::function<QStringList(RecordingForm&)> observe;
        QStringList expected;
    } scenarios[] = {
        {"mode 1, daily list",
         1,
         QTime(14, 30),
         everyDay,
         [this](RecordingForm& f) {
             QStringList seen = TimedState(f);
             clock.advance(40000); // the row plays at its time, the next waits pre-loaded
             return seen + TimedState(f);
         },
         {"next next.mpg #3 at 2026-05-12  14:30:40", "now  #", "count 4", "player 0", "tmr2 40.0",
          "next later.mpg #4 at 2026-05-12  16:00:00", "now next.mpg #3", "count 4", "player 1",
          "tmr2 5360.0"}},
        {"mode 1, weekday list",
         1,
         QTime(14, 30),
         weekdays,
         TimedState,
         {"next thu.mpg #3 at 2026-05-14  8:00:00", "now  #", "count 3", "player 0",
          "tmr2 149400.0"}},
        {"mode 2, rotation order while an insertion waits",
         2,
         QTime(14, 30),
         rotation,
         [this](RecordingForm& f) {
             QStringList seen{"playing " + FileOf(f.mp1),
                              "next " + f.lbl_MNext->text() + " #" + f.lbl_Nid->text(),
                              "insertion " + f.lbl_MNow->text() + " at " + f.lbl_MTime->text(),
                              "tmr2 " + Seconds(f.tmr2)};
             if (!waitFor([&] { return stopped(); }, 60000))
                 seen << "still playing";
             for (const QString& title : titles)
                 seen << "played " + title;
             return seen;
         },
         {"playing r3.mpg", "next r1.mpg #2", "insertion ins.mpg at 2026-05-12  14:30:10",
          "tmr2 10.0", "played r3.mpg", "played r1.mpg", "played r2.mpg",
          "played VeskorLumarra[播放完毕]"}},
        {"mode 4, started inside today's daily slot",
         4,
         QTime(14, 30),
         slotLists,
         SlotState,
         {"slot 160000", "时段开始时间：14:00:00          时段结束时间：16:00:00", "rotation 2",
          "playing s2.mpg", "next s1.mpg", "insertion ins.mpg", "tmr_start off", "tmr_end 5400.0",
          "tmr2 10.0"}},
        {"mode 4, today's daily slots over: tomorrow's weekly slot ends first",
         4,
         QTime(17, 0),
         slotLists,
         // Until the slot starts, the rotation is not yet narrowed to the slot's media.
         [this](RecordingForm& f) {
             QStringList seen = SlotState(f);
             clock.advance(qint64(15) * 3600000); // Wednesday 08:00, the slot starts
             return seen + SlotState(f);
         },
         {"slot 4090000", "时段开始时间：2026-5-13 8:00:00      时段结束时间：2026-5-13  9:00:00",
          "rotation 5", "playing -", "next ", "insertion ", "tmr_start 54000.0", "tmr_end off",
          "tmr2 off", "slot 4090000",
          "时段开始时间：2026-5-13 8:00:00      时段结束时间：2026-5-13  9:00:00", "rotation 1",
          "playing wed.mpg", "next (播放完毕)", "insertion ins.mpg", "tmr_start off",
          "tmr_end 3600.0", "tmr2 23410.0"}},
    };

    // Each scenario on both sources: the same expected state on each.
    for (const Scenario& s : scenarios) {
        for (Source source : {Source::Local, Source::Server}) {
            SCOPED_TRACE(std::string(s.what) + " on " + NameOf(source));
            clock.setNow(QDateTime(Tuesday, s.start));
            fill(source, s.lists);
            options(source, s.mode);
            RecordingForm& f = startForm();
            ASSERT_EQ(f.FListKind, source == Source::Local ? 1 : 2);
            dialogs.clear();
            titles.clear();
            f.btn_StartClick(f.btn_Start);
            ASSERT_TRUE(f.con1.connected()) << dialogs.log().join('\n').toStdString();
            if (source == Source::Server) {
                EXPECT_EQ(f.con1.engine().sourceName(), "127.0.0.1/play");
            }
            EXPECT_TRUE(f.PlaybackRunning());
            EXPECT_EQ(s.observe(f).join('\n').toStdString(), s.expected.join('\n').toStdString());
            EXPECT_TRUE(dialogs.nothingShown());
            f.btn_StopClick(nullptr);
        }
    }
}

// ------------------------------------------------------------ the operator's permanent change

TEST_F(OdbcPlaybackTest, PermanentReplacementIsStoredInTheList)
{
    const QString replacement = QDir(media()).filePath("new.mpg");
    clip("new.mpg");
    struct Case {
        const char* what;
        int mode;
        Lists lists;
        const char* table;
        QStringList storedAfter; // the table's file field in stored order
    } cases[] = {
        {"rotation",
         2,
         {{{143010, QTime(14, 30, 10), "ins.mpg"}}, {"a.mpg", "b.mpg", "c.mpg"}, {}, {}},
         "recycle",
         {"a.mpg", "new.mpg", "c.mpg"}},
        {"rotation of a time slot",
         5,
         {{},
          {},
          {{150000, QTime(14, 0), QTime(15, 0), "一周七天"}},
          {{150000, "s1.mpg"}, {99, "other.mpg"}, {150000, "s2.mpg"}, {150000, "s3.mpg"}}},
         "slotrecycle",
         {"s1.mpg", "other.mpg", "new.mpg", "s3.mpg"}},
    };
    for (const Case& c : cases) {
        for (Source source : {Source::Local, Source::Server}) {
            SCOPED_TRACE(std::string(c.what) + " on " + NameOf(source));
            clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30)));
            fill(source, c.lists);
            options(source, c.mode);
            RecordingForm& f = startForm();
            f.btn_StartClick(f.btn_Start);
            ASSERT_TRUE(f.PlaybackRunning()) << dialogs.log().join('\n').toStdString();
            ASSERT_EQ(f.lbl_MNext->text(), c.mode == 2 ? "b.mpg" : "s2.mpg");

            dialogs.clear();
            dialogs.answerOpenFile({replacement});
            ASSERT_TRUE(f.Button2->isEnabled());
            f.Button2->click();
            EXPECT_EQ(dialogs.messages().size(), 0u) << dialogs.log().join('\n').toStdString();
            EXPECT_EQ(f.lbl_MNext->text(), "new.mpg");
            EXPECT_EQ(f.mp2->fileName(), replacement);
            EXPECT_EQ(f.mp2->mode(), MediaMode::Paused);
            EXPECT_EQ(stored(source, c.table, "file"), c.storedAfter);

            // The next start reads the stored name.
            f.btn_StopClick(nullptr);
            f.btn_StartClick(f.btn_Start);
            EXPECT_EQ(f.lbl_MNext->text(), "new.mpg");
            f.btn_StopClick(nullptr);
        }
    }
}

// ------------------------------------------------------------ connections that fail

namespace {

// A loopback port on which nothing listens.
int ClosedPort()
{
    QTcpServer probe;
    EXPECT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    return probe.serverPort();
}

} // namespace

TEST_F(OdbcPlaybackTest, FailedConnectionEndsTheStartStoppedSayingWhy)
{
    const QString rightPassword = QString::fromLatin1(PostgresServer::Password);
    const QString wrongPassword = QStringLiteral("Wr0ng;pass=word}");
    const QString reachable = QStringLiteral("127.0.0.1,%1").arg(server->port());
    // Run as the server's administrator in the database "postgres" before and after the start.
    const QString terminate = QStringLiteral(
        "SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname = 'play'");
    struct Away {
        QString database;
        QStringList takeAway;
        QString bringBack;
    };
    const Away noCatalog{"postgres",
                         {terminate, "ALTER DATABASE play RENAME TO play_away"},
                         "ALTER DATABASE play_away RENAME TO play"};
    // Connected, the first table cannot be read: what was opened is closed again.
    const Away noTable{"play",
                       {"ALTER TABLE playad RENAME TO playad_away"},
                       "ALTER TABLE playad_away RENAME TO playad"};
    struct Case {
        const char* what;
        QString serverName;
        QString password;
        std::optional<Away> away;
        QString says;
    } cases[] = {
        {"nothing listens",
         QStringLiteral("127.0.0.1,%1").arg(ClosedPort()),
         rightPassword,
         {},
         "无法连接到数据库服务器“127.0.0.1”"},
        {"wrong password",
         reachable,
         wrongPassword,
         {},
         "数据库服务器“127.0.0.1”拒绝了登录名“player”"},
        {"no catalog play", reachable, rightPassword, noCatalog,
         "数据库服务器“127.0.0.1”上没有登录名“player”可以打开的数据库“play”"},
        {"no table playad in the catalog", reachable, rightPassword, noTable, "playad"},
    };
    fill(Source::Server, {{{143010, QTime(14, 30, 10), "a.mpg"}}, {}, {}, {}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30)));
        options(Source::Server, 1, "0000", c.serverName, c.password);
        QString why;
        if (c.away) {
            for (const QString& statement : c.away->takeAway)
                ASSERT_TRUE(server->run(c.away->database, statement, &why)) << why.toStdString();
        }
        RecordingForm& f = startForm();
        dialogs.clear();
        f.btn_StartClick(f.btn_Start);
        if (c.away) {
            ASSERT_TRUE(server->run(c.away->database, c.away->bringBack, &why))
                << why.toStdString();
        }

        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
        const MessageBoxRequest& shown = dialogs.lastMessage();
        EXPECT_THAT(shown.text.toStdString(), HasSubstr(c.says.toStdString()));
        EXPECT_EQ(shown.icon, MessageIcon::Error);
        // The stopped state: nothing open, armed or playing, Start ready again.
        EXPECT_TRUE(f.btn_Start->isEnabled());
        EXPECT_FALSE(f.btn_Stop->isEnabled());
        EXPECT_TRUE(f.pPlay->isEnabled());
        EXPECT_FALSE(f.pPlay->isChecked());
        EXPECT_FALSE(f.PlaybackRunning());
        EXPECT_FALSE(f.con1.connected());
        for (DataSet* set : {f.qry1, f.tbl1, f.tbl_time})
            EXPECT_FALSE(set->active());
        for (MomentTimer* t : {f.tmr2, f.tmr_start, f.tmr_end})
            EXPECT_FALSE(t->enabled());
        EXPECT_EQ(f.FCurrentPlayer, 0);
        // The password is nowhere the operator can read.
        QStringList readable{shown.text, shown.caption, f.windowTitle(), f.BalloonTitle(),
                             f.BalloonHint()};
        for (int i = 0; i < 4; ++i)
            readable << f.StatusPanel(i);
        for (const QString& text : readable)
            for (const QString& secret : {rightPassword, wrongPassword})
                EXPECT_THAT(text.toStdString(), Not(HasSubstr(secret.toStdString())));

        // Once the operator puts the settings right and saves them, Start plays.
        f.lbledt4->setText(reachable);
        f.lbledt2->setText(rightPassword);
        f.btn_SaveClick(f.btn_Save);
        f.btn_StartClick(f.btn_Start);
        EXPECT_TRUE(f.PlaybackRunning()) << dialogs.log().join('\n').toStdString();
        EXPECT_EQ(f.lbl_MNext->text(), "a.mpg");
        f.btn_StopClick(nullptr);
    }
}

TEST_F(OdbcPlaybackTest, APasswordWithSeparatorsAndQuotesLogsIn)
{
    fill(Source::Server, {{{143010, QTime(14, 30, 10), "a.mpg"}}, {}, {}, {}});
    // The login's password for this test, the usual one again after it, however it ends.
    struct LoginPassword {
        const PostgresServer& server;
        explicit LoginPassword(const PostgresServer& s, const QString& password) : server(s)
        {
            set(password);
        }
        ~LoginPassword() { set(QString::fromLatin1(PostgresServer::Password)); }
        void set(QString password) const
        {
            password.replace(u'\'', QStringLiteral("''"));
            QString why;
            EXPECT_TRUE(server.run("postgres",
                                   QStringLiteral("ALTER ROLE %1 PASSWORD '%2'")
                                       .arg(QString::fromLatin1(PostgresServer::User), password),
                                   &why))
                << why.toStdString();
        }
    };
    const QString password = QStringLiteral("p;a'ss\"x");
    const LoginPassword login(*server, password);
    clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30)));
    options(Source::Server, 1, "0000", QString(), password);
    RecordingForm& f = startForm();
    f.btn_StartClick(f.btn_Start);
    EXPECT_TRUE(f.PlaybackRunning()) << dialogs.log().join('\n').toStdString();
    EXPECT_EQ(f.lbl_MNext->text(), "a.mpg");
    f.btn_StopClick(nullptr);
}

// A server that stops answering holds a write for a bounded time only: the failure box shows,
// saying so, and the player goes on.
TEST_F(OdbcPlaybackTest, ASilentServerEndsAWriteWithTheFailureBox)
{
    const QString replacement = QDir(media()).filePath("new.mpg");
    clip("new.mpg");
    clock.setNow(QDateTime(QDate(2026, 5, 12), QTime(14, 30)));
    fill(Source::Server, {{{143010, QTime(14, 30, 10), "ins.mpg"}}, {"a.mpg", "b.mpg"}, {}, {}});
    options(Source::Server, 2);
    RecordingForm& f = startForm();
    f.btn_StartClick(f.btn_Start);
    ASSERT_TRUE(f.PlaybackRunning()) << dialogs.log().join('\n').toStdString();
    dialogs.clear();
    {
        // Far longer than any bound: a call that waits for the server returns only then.
        const auto paused = server->pause(150);
        ASSERT_TRUE(paused->stopped());
        QElapsedTimer waited;
        waited.start();
        dialogs.answerOpenFile({replacement});
        f.Button2->click();
        EXPECT_LT(waited.elapsed(), 100000);
    }
    ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    EXPECT_THAT(dialogs.lastMessage().text.toStdString(), HasSubstr("在 30 秒内没有响应"));
    EXPECT_TRUE(f.PlaybackRunning());
    f.btn_StopClick(nullptr);
}
