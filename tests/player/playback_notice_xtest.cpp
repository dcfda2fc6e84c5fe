// A looping rotation whose last row is a damaged file, on an X display with the system video
// sinks and the real message boxes: the rotation plays on pass after pass while the one box
// that names the file stands, open and unanswered, as at a site where nobody watches.
#include "PlaybackFixture.h"
#include "QtDialogService.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QTimer>
#include <algorithm>

namespace {
constexpr int kPasses = 6;

QList<QMessageBox*> OpenBoxes()
{
    QList<QMessageBox*> boxes;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && box->isVisible())
            boxes << box;
    return boxes;
}
} // namespace

TEST_F(PlaybackTest, ADamagedLastRowOfALoopOpensOneBoxAndThePassesGoOn)
{
    clip("a.mpg");
    clip("x.mp3", "broken.mp3");
    rotationRow("a.mpg");
    rotationRow("x.mp3");
    options(3, "0200");
    QtDialogService shownBoxes;
    ScopedDialogService realBoxes(shownBoxes);
    RecordingForm& f = startForm();

    int ends = 0;
    countEndsOfPlay(f, ends);
    // A box runs an event loop of its own: this watch runs inside it, notes the boxes standing
    // and, once the passes are played, closes them as the operator finally would.
    int mostBoxes = 0;
    QStringList texts;
    QTimer watch;
    watch.callOnTimeout([&] {
        const QList<QMessageBox*> boxes = OpenBoxes();
        mostBoxes = std::max(mostBoxes, int(boxes.size()));
        for (QMessageBox* box : boxes)
            if (!texts.contains(box->text()))
                texts << box->text();
        if (ends >= kPasses || stopped())
            for (QMessageBox* box : boxes)
                box->close();
    });
    watch.start(50);
    f.btn_StartClick(nullptr);
    ASSERT_TRUE(
        waitFor([&] { return (ends >= kPasses || stopped()) && OpenBoxes().isEmpty(); }, 120000));
    watch.stop();

    EXPECT_EQ(mostBoxes, 1);
    EXPECT_EQ(texts,
              QStringList{f.GetMessageText("A29") + "\n\n" + QDir(media()).filePath("x.mp3")});
    EXPECT_GE(ends, kPasses);
    EXPECT_FALSE(stopped()) << "the loop plays on";
    EXPECT_EQ(f.lbl_MNow->text(), "a.mpg");
    EXPECT_TRUE(f.mp1->mode() == MediaMode::Playing || f.mp2->mode() == MediaMode::Playing);
    f.btn_StopClick(nullptr);
}
