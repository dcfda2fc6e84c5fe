// The main window's four pages and the two row dialogs on a real X display in each language:
// screenshots under build/screenshots/ to look at, and checks that texts fit their controls
// and that no two controls of a page overlap.
#include "Caution.h"
#include "MainFormFixture.h"
#include "Settime.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Every visible button and label of the page shows its whole text.
void ExpectTextsFit(QWidget* page)
{
    for (const QAbstractButton* button : page->findChildren<QAbstractButton*>()) {
        if (!button->isVisible() || button->objectName().isEmpty())
            continue;
        const int text = button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
        const int room =
            qobject_cast<const QPushButton*>(button) ? button->width() - 8 : button->width() - 18;
        EXPECT_LE(text, room) << button->objectName().toStdString();
    }
    for (const QLabel* label : page->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->objectName().isEmpty() || label->wordWrap())
            continue;
        EXPECT_LE(label->fontMetrics().horizontalAdvance(label->text()), label->width())
            << label->objectName().toStdString();
    }
}

// No two named controls that share a parent overlap.
void ExpectNoOverlap(QWidget* page)
{
    QList<QWidget*> all = page->findChildren<QWidget*>();
    for (QWidget* a : all) {
        if (!a->isVisible() || a->objectName().isEmpty())
            continue;
        for (QWidget* b : all) {
            if (a >= b || !b->isVisible() || b->objectName().isEmpty()
                || a->parentWidget() != b->parentWidget())
                continue;
            EXPECT_FALSE(a->geometry().intersects(b->geometry()))
                << a->objectName().toStdString() << " overlaps " << b->objectName().toStdString();
        }
    }
}

// The name that the window system holds for a window, as xprop lists it.
std::string ShownName(const QWidget& window)
{
    QProcess xprop;
    xprop.start(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(window.winId()),
                                          QStringLiteral("_NET_WM_NAME")});
    EXPECT_TRUE(xprop.waitForFinished(10000));
    return xprop.readAllStandardOutput().toStdString();
}

} // namespace

class MainFormScreen : public MainFormTest { };

TEST_F(MainFormScreen, FourPagesInBothLanguages)
{
    writeDatabase(2);
    writeLanguageChoice("0");
    const QString shots = QStringLiteral(TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);
    TMainForm& f = start();
    f.resize(1280, 800);
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    f.strngrd1->SetRowCount(4);
    for (int32_t r = 1; r <= 3; ++r) {
        f.strngrd1->SetCells(kColNumber, r, QString::number(r));
        f.strngrd1->SetCells(kColStart, r, QStringLiteral("8:0%1:00").arg(r));
        f.strngrd1->SetCells(kColFile, r, QStringLiteral("clip%1.mpg").arg(r));
        f.strngrd1->SetCells(kColDuration, r, "00:01:00");
    }
    f.strngrd1->SetCells(kColMute, 2, kMuteMark);
    f.strngrd1->SetCells(kColCaption, 3, "欢迎光临");
    const char* pages[] = {"auto", "manual", "order", "modify"};
    for (QAction* language : {f.mm_CS, f.mm_CT}) {
        language->trigger();
        for (int page = 0; page < 4; ++page) {
            f.pgc1->setCurrentIndex(page);
            f.tmr1Timer();
            QTest::qWait(80);
            QWidget* current = f.pgc1->currentWidget();
            SCOPED_TRACE(std::string(pages[page])
                         + (language == f.mm_CS ? " simplified" : " traditional"));
            ExpectTextsFit(current);
            if (page == 0) {
                // The duration column holds a whole duration.
                const int text = f.strngrd1->fontMetrics().horizontalAdvance("00:01:00");
                EXPECT_LE(text + 4, f.strngrd1->columnWidth(kColDuration));
            }
            ExpectNoOverlap(current);
            const QString file = shots
                                 + QStringLiteral("/main_%1_%2.png")
                                       .arg(QLatin1String(pages[page]))
                                       .arg(language == f.mm_CS ? "simplified" : "traditional");
            EXPECT_TRUE(f.grab().save(file)) << file.toStdString();
        }
    }
}

TEST_F(MainFormScreen, RowDialogs)
{
    writeDatabase(0);
    writeLanguageChoice("1");
    TMainForm& f = start();
    f.strngrd1->SetCells(kColStart, 1, "8:00:00");
    f.strngrd1->SetCells(kColFile, 1, "clip.mpg");
    f.strngrd1->SetCells(kColCaption, 1, "欢迎光临");
    f.FAutoRow = 1;
    const QString shots = QStringLiteral(TEST_BINARY_DIR "/screenshots");
    QDir().mkpath(shots);
    TForm_SetTime setTime(&f, &f);
    setTime.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&setTime));
    ExpectTextsFit(&setTime);
    EXPECT_TRUE(setTime.grab().save(shots + "/settime_traditional.png"));
    TForm_Caution caution(&f, &f);
    caution.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&caution));
    ExpectTextsFit(&caution);
    EXPECT_TRUE(caution.grab().save(shots + "/caution_traditional.png"));
}

// Without language.ini the caption is empty, and so is the title bar (the window system would
// show the program's name there); a language switch puts the caption there.
TEST_F(MainFormScreen, TheTitleBarShowsTheCaptionEvenWhenItIsEmpty)
{
    writeDatabase(0);
    TMainForm& f = start();
    f.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
    EXPECT_EQ(f.windowTitle(), "");
    EXPECT_EQ(ShownName(f), "_NET_WM_NAME(UTF8_STRING) = \n"); // empty
    f.mm_CT->trigger();
    EXPECT_EQ(ShownName(f), "_NET_WM_NAME(UTF8_STRING) = \"VeskorLumarra【列表管理】\"\n");
}
