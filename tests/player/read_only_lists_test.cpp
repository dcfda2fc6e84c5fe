// Play lists where they may not be written: a player run by a user who may read but not
// write the program folder plays play.mdb (in write-ahead-log mode, as delivered) from it, and
// a new list chosen on read-only media takes the place of play.mdb and plays.
#include "PlaybackFixture.h"
#include "ReadOnlyFolder.h"

namespace {

class ReadOnlyListsTest : public PlaybackTest {
protected:
    ReadOnlyListsTest()
    {
        for (const char* name : {"a.mpg", "b.mpg"}) {
            clip(name);
            rotationRow(name);
        }
        options(3);
    }
};

TEST_F(ReadOnlyListsTest, APlayerThatMayOnlyReadTheProgramFolderPlays)
{
    ReadOnlyFolder readOnly(folder.path(QString()));
    REQUIRE_READ_ONLY(readOnly);
    RecordingForm& f = startForm();
    f.btn_StartClick(nullptr);
    EXPECT_TRUE(dialogs.nothingShown()) << dialogs.log().join('\n').toStdString();
    EXPECT_FALSE(stopped());
    EXPECT_EQ(f.lbl_MNow->text(), "a.mpg");
    EXPECT_EQ(f.lbl_MNext->text(), "b.mpg");
    ASSERT_TRUE(waitFor([&] { return titles.size() >= 2 || stopped(); }));
    EXPECT_EQ(titles, (std::vector<QString>{"a.mpg", "b.mpg"}));
    f.btn_StopClick(nullptr);
}

TEST_F(ReadOnlyListsTest, ANewListOnReadOnlyMediaTakesThePlaceOfTheOldAndPlays)
{
    QTemporaryDir media;
    const QString fresh = freshList(media.path());

    ReadOnlyFolder readOnly(media.path());
    REQUIRE_READ_ONLY(readOnly);
    RecordingForm& f = startForm();
    f.FOsMajorVersion = 6;
    dialogs.answerOpenFile({fresh});
    f.btn_newlist->click();
    EXPECT_TRUE(dialogs.messageTexts().isEmpty()) << dialogs.log().join('\n').toStdString();
    EXPECT_FALSE(stopped());
    EXPECT_EQ(f.lbl_MNow->text(), "n.mpg");
    f.btn_StopClick(nullptr);
}

} // namespace
