// The About box on a real X display in each language: a screenshot under build/screenshots/
// to look at, and a check that every text fits its control inside the box.
#include "About.h"
#include "ScratchProgramFolder.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Every label must lie inside Panel1's contents. Apart from the program icon, each label must also
// show its whole text and must not overlap any other label.
void ExpectEverythingFits(const TAboutBox& box)
{
    const QList<QLabel*> labels = box.Panel1->findChildren<QLabel*>();
    for (const QLabel* label : labels) {
        const std::string name = label->objectName().toStdString();
        EXPECT_TRUE(box.Panel1->contentsRect().contains(label->geometry())) << name;
        if (label == box.ProgramIcon)
            continue;
        const QFontMetrics metrics = label->fontMetrics();
        if (label->wordWrap()) {
            // A wrapping label is measured by the height its text needs at its current width.
            // Other labels are measured by one line's advance and height.
            EXPECT_LE(label->heightForWidth(label->width()), label->height()) << name;
        } else {
            EXPECT_LE(metrics.horizontalAdvance(label->text()), label->width()) << name;
            EXPECT_LE(metrics.height(), label->height()) << name;
        }
        // Each pair is compared from both sides, so an overlap is reported under both names.
        for (const QLabel* other : labels) {
            if (other != label) {
                EXPECT_FALSE(label->geometry().intersects(other->geometry()))
                    << name << " overlaps " << other->objectName().toStdString();
            }
        }
    }
    const QPushButton* ok = box.OKButton;
    // The button's text needs 8 pixels of room beyond its advance.
    EXPECT_LE(ok->fontMetrics().horizontalAdvance(ok->text()) + 8, ok->width());
    EXPECT_TRUE(box.rect().contains(ok->geometry()));
}

TEST(AboutBoxScreen, EachLanguageRendersWhole)
{
    ScratchProgramFolder folder;
    folder.copyDeliveredLanguageFiles();
    const QString program = ProgramWithVersion(folder, "Tollander", {1, 0, 0, 1});
    const QString shots = QStringLiteral(TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);

    for (uint8_t language : {uint8_t(0), uint8_t(1)}) {
        // The lambda captures the loop's language by value, so each box keeps its own index.
        TAboutBox box([language] { return language; }, nullptr, program);
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        // A short wait after exposure comes before the controls are measured and the box is
        // grabbed.
        QTest::qWait(50);
        ExpectEverythingFits(box);
        const QString file =
            shots + (language == 0 ? "/about_simplified.png" : "/about_traditional.png");
        EXPECT_TRUE(box.grab().save(file)) << file.toStdString();
        box.close();
    }
}

} // namespace
