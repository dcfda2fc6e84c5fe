// What the operator changes while the rotation plays (play mode 3, real clips): the next item
// for this time or for good, the whole play list, and the loop switched on when the list has
// run out.
#include "MediaFileTypes.h"
#include "PlaybackFixture.h"

#include <QLabel>

namespace {
const QString kFinished = QStringLiteral("(播放完毕)");

// The `file` of every recycle row of a database, in stored order.
QStringList RotationFiles(const QString& database)
{
    return QueryColumn(database, "SELECT file FROM recycle ORDER BY rowid");
}
} // namespace

class PlaybackChangesTest : public PlaybackTest {
protected:
    // A rotation of three clips, playing: a in mp1, b waiting in mp2.
    RecordingForm& playRotation(const QString& play = QStringLiteral("0000"))
    {
        for (const char* name : {"a.mpg", "b.mpg", "c.mpg"}) {
            clip(name);
            rotationRow(name);
        }
        options(3, play);
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        EXPECT_EQ(f.lbl_MNext->text(), "b.mpg");
        EXPECT_EQ(f.mp2->mode(), MediaMode::Paused);
        return f;
    }
    QString elsewhere(const QString& name) const
    {
        QDir().mkpath(folder.path("elsewhere"));
        const QString to = folder.path("elsewhere/" + name);
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/media/clip.mpg"), to);
        return to;
    }
};

TEST_F(PlaybackChangesTest, NextItemReplacedForThisTimeOrForGood)
{
    struct Case {
        const char* what;
        bool forGood;
        uint8_t osMajorVersion;
        QStringList rowsAfter;
    } cases[] = {
        {"Button1: this time only, the newer dialog", false, 6, {"a.mpg", "b.mpg", "c.mpg"}},
        {"Button2: for good, the classic dialog", true, 5, {"a.mpg", "x.mpg", "c.mpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM recycle");
        titles.clear();
        RecordingForm& f = playRotation();
        f.FOsMajorVersion = c.osMajorVersion;
        const QString chosen = elsewhere("x.mpg");
        dialogs.clear();
        dialogs.answerOpenFile({chosen});
        (c.forGood ? f.Button2 : f.Button1)->click();

        ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
        const FileDialogRequest& request = dialogs.openFileRequests().front();
        EXPECT_EQ(request.title, "请选择多媒体文件");
        EXPECT_EQ(request.filter, MediaFileTypesFilter());
        EXPECT_EQ(request.native, c.osMajorVersion >= 6);
        EXPECT_EQ(f.lbl_MNext->text(), "x.mpg");
        EXPECT_EQ(f.mp2->fileName(), chosen) << "the player that waited takes it, from any folder";
        EXPECT_EQ(f.mp2->mode(), MediaMode::Paused);
        EXPECT_EQ(f.mp1->mode(), MediaMode::Playing) << "the item playing is left alone";
        EXPECT_TRUE(f.FNextInMp2);
        EXPECT_EQ(RotationFiles(folder.path("play.mdb")), c.rowsAfter);

        ASSERT_TRUE(waitFor([&] { return titles.size() >= 3; }));
        EXPECT_EQ(titles, (std::vector<QString>{"a.mpg", "x.mpg", "c.mpg"}))
            << "the chosen file plays next, then the list goes on";
        f.btn_StopClick(nullptr);
        EXPECT_EQ(dialogs.messages().size(), 0u);
    }
}

// Another program compacts play.mdb while the rotation plays (which renumbers the rotation
// rows, a deleted row leaving a gap), deletes the rotation or holds the file locked: the next
// item's row takes the file for good, or the operator is told once, the edit is dropped and
// the rotation plays on.
TEST_F(PlaybackChangesTest, ForGoodReachesTheNextItemsRowOrIsRefusedOnce)
{
    struct Case {
        const char* what;
        const char* meanwhile;
        bool locked; // by another program while the row is stored
        QStringList rowsAfter;
        std::vector<QString> played;
        const char* refusal; // a part of the one box shown; nullptr: none
    } cases[] = {
        {"compacted",
         "VACUUM",
         false,
         {"a.mpg", "x.mpg", "c.mpg"},
         {"a.mpg", "x.mpg", "c.mpg"},
         nullptr},
        {"the rotation deleted",
         "DELETE FROM recycle",
         false,
         {},
         {"a.mpg", "b.mpg", "c.mpg"},
         "要修改的行已不在表“recycle”中"},
        {"locked", "", true, {"a.mpg", "b.mpg", "c.mpg"}, {"a.mpg", "b.mpg", "c.mpg"}, "locked"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sql("DELETE FROM recycle");
        titles.clear();
        for (const char* name : {"a.mpg", "gone.mpg", "b.mpg", "c.mpg"}) {
            clip(name);
            rotationRow(name);
        }
        sql("DELETE FROM recycle WHERE file='gone.mpg'");
        options(3);
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        ASSERT_EQ(f.lbl_MNext->text(), "b.mpg");
        sql(c.meanwhile);
        sqlite3* locker = nullptr;
        if (c.locked) {
            ASSERT_EQ(sqlite3_open(folder.path("play.mdb").toUtf8().constData(), &locker),
                      SQLITE_OK);
            ASSERT_EQ(sqlite3_exec(locker, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr),
                      SQLITE_OK);
        }

        dialogs.clear();
        dialogs.answerOpenFile({elsewhere("x.mpg")});
        f.Button2->click();
        sqlite3_close(locker); // its transaction rolled back
        EXPECT_EQ(f.tbl1->state(), DataSet::State::Browse);
        ASSERT_TRUE(waitFor([&] { return stopped(); })) << "the list runs to its end";
        ASSERT_GE(titles.size(), 3u);
        EXPECT_EQ(std::vector<QString>(titles.begin(), titles.begin() + 3), c.played);
        EXPECT_EQ(RotationFiles(folder.path("play.mdb")), c.rowsAfter);
        const QStringList shown = dialogs.messageTexts();
        if (c.refusal) {
            ASSERT_EQ(shown.size(), 1) << shown.join('\n').toStdString();
            EXPECT_TRUE(shown.front().contains(QString::fromUtf8(c.refusal)))
                << shown.front().toStdString();
        } else {
            EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
        }
    }
}

TEST_F(PlaybackChangesTest, NextItemLeftAloneWhenNothingIsChosenOrNoListIsOpen)
{
    RecordingForm& f = playRotation();
    dialogs.cancelNextOpenFile();
    f.Button2->click();
    EXPECT_EQ(f.lbl_MNext->text(), "b.mpg");
    EXPECT_EQ(QFileInfo(f.mp2->fileName()).fileName(), "b.mpg");
    EXPECT_EQ(RotationFiles(folder.path("play.mdb")), (QStringList{"a.mpg", "b.mpg", "c.mpg"}));
    EXPECT_TRUE(dialogs.messages().empty());

    // Stopped, the list is closed: the row cannot be edited, the error box says so and no
    // player opens the file.
    f.btn_StopClick(nullptr);
    dialogs.answerOpenFile({elsewhere("x.mpg")});
    f.Button2->click();
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
    for (MediaPlayer* p : {f.mp1, f.mp2})
        EXPECT_EQ(p->mode(), MediaMode::NotReady);
    EXPECT_EQ(RotationFiles(folder.path("play.mdb")), (QStringList{"a.mpg", "b.mpg", "c.mpg"}));
}

TEST_F(PlaybackChangesTest, NewPlayListTakesThePlaceOfTheOldAndPlays)
{
    const QString fresh = freshList(folder.path(QString()));
    const QString gone = folder.path("gone.mdb");
    // Named as a play list, but none: bytes of no database, and a database of another program.
    const QString noise = folder.path("noise.mdb");
    folder.writeFile("noise.mdb", QByteArray(4096, '\x5a'));
    const QString foreign = folder.path("foreign.mdb");
    ExecSql(foreign, "CREATE TABLE recycle (id INTEGER, file TEXT);"
                     "INSERT INTO recycle VALUES (0, 'n.mpg')");
    const QStringList oldRows{"a.mpg", "b.mpg", "c.mpg"};
    const QStringList newRows{"n.mpg"};

    struct Case {
        const char* what;
        bool playing;
        std::optional<MessageAnswer> question; // none: no question is asked
        std::optional<QString> chosen;         // none: the file dialog is cancelled
        const char* refusal;                   // the key of the message saying why, or none
        QStringList rowsAfter;
        const char* playingAfter; // nullptr: stopped
    } cases[] = {
        {"stopped: no question, the new list plays", false, {}, fresh, nullptr, newRows, "n.mpg"},
        {"playing, the question cancelled",
         true,
         MessageAnswer::Cancel,
         {},
         nullptr,
         oldRows,
         "a.mpg"},
        {"playing, the question answered OK", true, MessageAnswer::Ok, fresh, nullptr, newRows,
         "n.mpg"},
        {"the file dialog cancelled", true, MessageAnswer::Ok, std::nullopt, nullptr, oldRows,
         "a.mpg"},
        {"the copy fails: the old list plays again", true, MessageAnswer::Ok, gone, "A231", oldRows,
         "a.mpg"},
        {"bytes of no database: refused as no play list", true, MessageAnswer::Ok, noise, "A232",
         oldRows, "a.mpg"},
        {"another program's database: refused as no play list",
         false,
         {},
         foreign,
         "A232",
         oldRows,
         "a.mpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(folder.path("play.mdb")); // afresh, with the old rows
        MakePlayDatabase(folder.path(QString()));
        RecordingForm& f = playRotation();
        if (!c.playing)
            f.btn_StopClick(nullptr);
        f.FOsMajorVersion = 6;
        dialogs.clear();
        if (c.question)
            dialogs.answerMessage(*c.question);
        const bool dialogShown = !c.question || *c.question == MessageAnswer::Ok;
        if (dialogShown) {
            if (c.chosen)
                dialogs.answerOpenFile({*c.chosen});
            else
                dialogs.cancelNextOpenFile();
        }
        f.btn_newlist->click();

        QStringList texts;
        if (c.question)
            texts << f.GetMessageText("A221");
        if (c.refusal)
            texts << f.GetMessageText(c.refusal);
        EXPECT_EQ(dialogs.messageTexts(), texts);
        if (c.question) {
            const MessageBoxRequest& asked = dialogs.messages().front();
            EXPECT_EQ(asked.caption, f.GetMessageText("A22"));
            EXPECT_EQ(asked.buttons, MessageButtons::OkCancel);
            EXPECT_EQ(asked.icon, MessageIcon::Warning);
            EXPECT_EQ(asked.owner, &f);
        }
        if (c.refusal) {
            EXPECT_EQ(dialogs.lastMessage().caption, f.GetMessageText("A23"));
            EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
        }
        ASSERT_EQ(dialogs.openFileRequests().size(), dialogShown ? 1u : 0u);
        if (dialogShown) {
            const FileDialogRequest& request = dialogs.openFileRequests().front();
            EXPECT_EQ(request.filter, "播放列表文件(*.mdb)|*.mdb");
            EXPECT_EQ(request.defaultExtension, ".mdb");
            EXPECT_TRUE(request.native);
        }
        EXPECT_EQ(RotationFiles(folder.path("play.mdb")), c.rowsAfter);
        EXPECT_FALSE(stopped());
        EXPECT_EQ(f.mp1->mode(), MediaMode::Playing);
        EXPECT_EQ(f.lbl_MNow->text(), c.playingAfter);
        f.btn_StopClick(nullptr);
    }
    QFile::remove(fresh);
}

TEST_F(PlaybackChangesTest, OlderSystemsAskForTheNewListWithTheClassicDialog)
{
    RecordingForm& f = playRotation();
    f.btn_StopClick(nullptr);
    f.FOsMajorVersion = 5;
    dialogs.clear();
    dialogs.cancelNextOpenFile();
    f.btn_newlistClick(f.btn_newlist);
    ASSERT_EQ(dialogs.openFileRequests().size(), 1u);
    const FileDialogRequest& request = dialogs.openFileRequests().front();
    EXPECT_EQ(request.title, "选择新的播放列表");
    EXPECT_EQ(request.filter, "播放列表文件(*.mdb)|*.mdb");
    EXPECT_FALSE(request.native);
    EXPECT_TRUE(stopped()) << "a cancelled dialog starts nothing";
}

// The list has run out (the next item shows the finished marker) when the operator switches
// the loop on: the first row is shown as the next item, and the rotation goes on with it
// instead of stopping.
TEST_F(PlaybackChangesTest, LoopSwitchedOnAfterTheListRanOutGoesOnWithTheFirstRow)
{
    RecordingForm& f = playRotation();
    ASSERT_TRUE(waitFor([&] { return f.lbl_MNext->text() == kFinished; }));
    EXPECT_EQ(titles.back(), "c.mpg");
    f.chk2->click();
    EXPECT_EQ(f.lbl_MNext->text(), "a.mpg");
    EXPECT_EQ(f.lbl_Nid->text(), "1");
    EXPECT_EQ(f.tbl1->recNo(), 3) << "the next advance goes from the last row to the first";

    ASSERT_TRUE(waitFor([&] { return titles.size() >= 5 || stopped(); }));
    EXPECT_FALSE(stopped());
    EXPECT_EQ(std::vector<QString>(titles.begin(), titles.begin() + 5),
              (std::vector<QString>{"a.mpg", "b.mpg", "c.mpg", "a.mpg", "b.mpg"}));
    EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();
    f.btn_StopClick(nullptr);
}

// The list manager holds play.mdb open, with rows still in its log, when the player puts a new
// list in its place: both go on with the one file, and it stays whole.
TEST_F(PlaybackChangesTest, ANewListWhileTheListManagerHoldsPlayMdbReachesItToo)
{
    const QString fresh = freshList(folder.path(QString()));
    RecordingForm& f = playRotation();
    DataConnection listManager;
    listManager.setConnectionString(ListManagerConnectionString(folder.path(QString())));
    DataSet recycle;
    recycle.setConnection(&listManager);
    recycle.setTableName("recycle");
    recycle.open();
    recycle.appendRecord({4, "d.mpg"});
    ASSERT_GT(QFileInfo(folder.path("play.mdb-wal")).size(), 0);

    dialogs.clear();
    dialogs.answerMessage(MessageAnswer::Ok);
    dialogs.answerOpenFile({fresh});
    f.btn_newlist->click();
    EXPECT_TRUE(dialogs.messageTexts() == QStringList{f.GetMessageText("A221")})
        << dialogs.log().join('\n').toStdString();
    EXPECT_EQ(RotationFiles(folder.path("play.mdb")), QStringList{"n.mpg"});
    EXPECT_EQ(f.lbl_MNow->text(), "n.mpg");

    recycle.open(); // as the rotation page opens it again
    EXPECT_EQ(recycle.recordCount(), 1);
    recycle.appendRecord({2, "e.mpg"});
    listManager.close();
    EXPECT_EQ(RotationFiles(folder.path("play.mdb")), (QStringList{"n.mpg", "e.mpg"}));
    f.btn_StopClick(nullptr);
}
