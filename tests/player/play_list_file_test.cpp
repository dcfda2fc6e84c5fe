// play.mdb as the player finds it in the program folder: in a folder whose name holds the
// separators and quotes of a connection string, as something other than a file, and damaged.
// What the player says names the file in the interface language.
#include "InterfaceLanguage.h"
#include "PlaybackFixture.h"

#include <sys/stat.h>

namespace {

class PlayListFileTest : public PlaybackTest {
protected:
    ~PlayListFileTest() override { SetInterfaceLanguage(0); }

    // The file the player opens, as a message names it.
    QString playList() const { return QDir::cleanPath(folder.path("play.mdb")); }
};

// Folder names that a connection string written without quotes cuts or misreads.
TEST_F(PlayListFileTest, AProgramFolderWithSeparatorsInItsNamePlays)
{
    const char* const names[] = {"media;ads", "a=b c", "it's \"x\"", "{x};y='z'", " lead;"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        const QString program = folder.path(QString::fromUtf8(name) + "/prog");
        const QString clips = program + "/media";
        ASSERT_TRUE(QDir().mkpath(clips));
        ASSERT_TRUE(QDir().mkpath(program + "/Language"));
        for (const char* file : {"Language/CSimplified.ini", "Language/CTradition.ini"})
            ASSERT_TRUE(QFile::copy(folder.path(file), program + "/" + file));
        ASSERT_TRUE(QFile::copy(TEST_DATA_DIR "/media/clip.mpg", clips + "/a.mpg"));
        ExecSql(MakePlayDatabase(program), "INSERT INTO recycle (id, file) VALUES (0, 'a.mpg')");
        ScopedProgramFolder inThere(program);
        chooseLanguage(0);
        QFile option(program + "/option.ini");
        ASSERT_TRUE(option.open(QIODevice::WriteOnly));
        option.write(QStringLiteral("[Dir]\ndirectory=%1\nPlayDir=%1\n[DataBase]\nkind=Access\n"
                                    "[Option]\nPlayKind=3\nPlay=0000\nAuto=0\nEnd=\n")
                         .arg(clips)
                         .toUtf8());
        option.close();

        titles.clear();
        dialogs.clear();
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();
        EXPECT_TRUE(waitFor([&] { return !titles.empty() || stopped(); }));
        EXPECT_EQ(titles, std::vector<QString>{"a.mpg"});
        f.btn_StopClick(nullptr);
        form.reset();
    }
}

// A folder or a pipe under the name play.mdb is said to be one, in the language chosen.
TEST_F(PlayListFileTest, ANameThatIsNoFileSaysWhatItIs)
{
    const struct {
        int language;
        bool pipe;
        const char* before; // the words before the file's name and after it
        const char* after;
    } cases[] = {
        {0, false, "“", "”是一个文件夹，不是数据库文件"},
        {1, false, "「", "」是一個資料夾，不是資料庫檔案"},
        {0, true, "“", "”是一个命名管道（FIFO），不是数据库文件"},
        {1, true, "「", "」是一個具名管道（FIFO），不是資料庫檔案"},
    };
    clip("a.mpg");
    options(3);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.after);
        ASSERT_TRUE(QFile::remove(playList()) || QDir(playList()).removeRecursively());
        if (c.pipe)
            ASSERT_EQ(::mkfifo(QFile::encodeName(playList()).constData(), 0600), 0);
        else
            ASSERT_TRUE(QDir().mkpath(playList()));
        chooseLanguage(c.language);
        RecordingForm& f = startForm();
        const size_t shown = dialogs.messages().size();
        f.btn_StartClick(nullptr);
        ASSERT_EQ(dialogs.messages().size(), shown + 1);
        EXPECT_EQ(dialogs.lastMessage().text.toStdString(),
                  c.before + playList().toStdString() + c.after);
        EXPECT_TRUE(stopped());
        form.reset();
    }
}

// A damaged rotation table: the player names the file and the repair, in the language chosen,
// and stays stopped; a repaired list chosen then plays.
TEST_F(PlayListFileTest, ADamagedRotationNamesTheFileAndTheRepair)
{
    const struct {
        int language;
        int mode;
        const char* table;
        const char* says; // the message's first words
    } cases[] = {
        {0, 3, "recycle", "播放列表数据库文件已损坏"},
        {1, 3, "recycle", "播放列表資料庫檔案已損壞"},
        {0, 5, "slotrecycle", "播放列表数据库文件已损坏"},
    };
    clip("a.mpg");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        SCOPED_TRACE(c.language);
        QFile::remove(playList());
        MakePlayDatabase(folder.path(QString()));
        slotRow(235959, QTime(0, 0, 0), QTime(23, 59, 59));
        DamageRotationTable(playList(), c.table);
        options(c.mode);
        chooseLanguage(c.language);
        RecordingForm& f = startForm();
        f.btn_StartClick(nullptr);
        ASSERT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
        const MessageBoxRequest& box = dialogs.lastMessage();
        EXPECT_EQ(box.text.toStdString(), (f.GetMessageText("A31") + "\n\n" + playList()
                                           + "\n\n" + f.GetMessageText("A311"))
                                              .toStdString());
        EXPECT_TRUE(box.text.startsWith(QString::fromUtf8(c.says))) << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("Quarsel")) << box.text.toStdString();
        EXPECT_EQ(box.caption, f.GetMessageText("A245"));
        EXPECT_EQ(box.icon, MessageIcon::Error);
        EXPECT_TRUE(stopped());

        // What the message says to do: a list chosen in its place plays.
        QTemporaryDir repaired;
        const QString fresh = freshList(repaired.path());
        ExecSql(fresh, "INSERT INTO slot (id, start, \"end\", week) VALUES (235959, 0, "
                       "0.99998842592592596, '一周七天'); "
                       "INSERT INTO slotrecycle (\"order\", file) VALUES (235959, 'n.mpg')");
        dialogs.answerOpenFile({fresh});
        f.FOsMajorVersion = 6;
        f.btn_newlist->click();
        EXPECT_EQ(dialogs.messages().size(), 1u) << dialogs.log().join('\n').toStdString();
        EXPECT_FALSE(stopped());
        EXPECT_EQ(f.lbl_MNow->text(), "n.mpg");
        f.btn_StopClick(nullptr);
        form.reset();
        dialogs.clear();
    }
}

} // namespace
