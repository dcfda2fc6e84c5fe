// Printing the query grid into a PDF file and reading the text back: the page header, the
// column titles, the rows in the order and filter shown, the grid's footer and the page footer;
// the progress window of a print, its Cancel, and a file that cannot be printed into.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "GridPages.h"
#include "GridPreviewDialog.h"
#include "GridPrintJob.h"
#include "GridPrinter.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <set>

namespace {

QString PdfText(const QString& pdf)
{
    QProcess reader;
    reader.start(QStringLiteral("pdftotext"),
                 {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    EXPECT_TRUE(reader.waitForFinished(60000));
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    return QString::fromUtf8(reader.readAllStandardOutput());
}

int PdfPageCount(const QString& pdf)
{
    return int(PdfText(pdf).split(QChar(u'\f'), Qt::SkipEmptyParts).size());
}

// A PDF printer of the query page's pages, with its margins.
std::unique_ptr<QPrinter> PdfPrinter(const QString& file)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(file);
    printer->setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    return printer;
}

// Looks at a print's progress window every time the window thread answers, and records what
// it shows; `act` is run on it at each look.
class ProgressWatch {
public:
    struct Look {
        QString text;
        int value;
        int maximum;
        bool visible;
        bool modal;
    };

    ProgressWatch()
    {
        ticks_.setInterval(0);
        QObject::connect(&ticks_, &QTimer::timeout, [this] {
            for (QWidget* window : QApplication::topLevelWidgets()) {
                auto* progress = qobject_cast<QProgressDialog*>(window);
                if (!progress || progress->objectName() != QLatin1String("printProgress"))
                    continue;
                looks.push_back({progress->labelText(), progress->value(), progress->maximum(),
                                 progress->isVisible(), progress->isModal()});
                if (act)
                    act(*progress);
            }
        });
        ticks_.start();
    }

    std::vector<Look> looks;
    std::function<void(QProgressDialog&)> act;

private:
    QTimer ticks_;
};

bool ProgressWindowLeft()
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->objectName() == QLatin1String("printProgress"))
            return true;
    return false;
}

} // namespace

class GridPrinting : public MainFormTest {
protected:
    // The main window in simplified Chinese, on the query page over `rows` rows.
    TMainForm& queryPage(int rows)
    {
        writeDatabase(rows);
        writeLanguageChoice("0");
        TMainForm& f = start();
        showPage(f.ts_modify);
        return f;
    }
};

TEST_F(GridPrinting, AFilteredListPrintsAsShown)
{
    SetLocaleFormats({"yyyy/M/d", "H:mm:ss", "H:mm", u'/', u':'});
    writeDatabase(0);
    writeLanguageChoice("0");
    const QString db = folder.path(QStringLiteral("play.mdb"));
    // Three Wednesday rows and rows of other days, which the filter leaves out.
    ExecSql(db, "insert into playad values(4080000," + DayFraction(8, 0, 0)
                    + ",'wed-early.mpg',0,'早上好','星期三');"
                      "insert into playad values(4120000,"
                    + DayFraction(12, 0, 0)
                    + ",'wed-noon.mpg',1,'','星期三');"
                      "insert into playad values(4170000,"
                    + DayFraction(17, 0, 0)
                    + ",'wed-last.mpg',0,'','星期三');"
                      "insert into playad values(2090000,"
                    + DayFraction(9, 0, 0)
                    + ",'monday.mpg',0,'','星期一');"
                      "insert into playad values(90000,"
                    + DayFraction(9, 0, 0) + ",'daily.mpg',0,'',null);");
    TMainForm& f = start();
    showPage(f.ts_modify);
    f.cbb1->setCurrentText("星期三");
    f.btn4Click();
    f.tbl1->setSort("index DESC");
    ASSERT_EQ(f.tbl1->recordCount(), 3);

    const QString pdf = folder.path(QStringLiteral("list.pdf"));
    ASSERT_EQ(f.prntdbgrdh1->PrintToPdf(pdf), PrintOutcome::Printed);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains("多媒体定时播放内容清单")) << text.toStdString();
    EXPECT_TRUE(text.contains("播放时间")) << text.toStdString();
    EXPECT_TRUE(text.contains("媒体文件名称")) << text.toStdString();
    const qsizetype last = text.indexOf("wed-last.mpg");
    const qsizetype noon = text.indexOf("wed-noon.mpg");
    const qsizetype first = text.indexOf("wed-early.mpg");
    EXPECT_TRUE(last >= 0 && last < noon && noon < first) << text.toStdString();
    EXPECT_TRUE(text.contains("17:00:00")) << text.toStdString();
    EXPECT_TRUE(text.contains("早上好")) << text.toStdString();
    EXPECT_FALSE(text.contains("monday.mpg"));
    EXPECT_FALSE(text.contains("daily.mpg"));
    // The grid's footer after the rows, then the page footer.
    const qsizetype footer = text.indexOf("共有记录：");
    EXPECT_GT(footer, first) << text.toStdString();
    EXPECT_TRUE(text.indexOf(QRegularExpression("共有记录：\\s+3")) >= 0) << text.toStdString();
    EXPECT_GT(text.indexOf(QRegularExpression("1\\s*/\\s*1")), footer) << text.toStdString();
    EXPECT_TRUE(text.contains("2026/3/4")) << text.toStdString();
    SetLocaleFormats(SystemLocaleFormats());
}

TEST_F(GridPrinting, ALongListRunsOverPagesWithTitlesOnEach)
{
    writeDatabase(120);
    writeLanguageChoice("0");
    TMainForm& f = start();
    showPage(f.ts_modify);
    const QString pdf = folder.path(QStringLiteral("long.pdf"));
    ASSERT_EQ(f.prntdbgrdh1->PrintToPdf(pdf), PrintOutcome::Printed);
    const QString text = PdfText(pdf);
    const QStringList pages = text.split(QChar(u'\f'), Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 2) << text.toStdString();
    for (const QString& page : pages) {
        if (page.trimmed().isEmpty())
            continue;
        EXPECT_TRUE(page.contains("多媒体定时播放内容清单"));
        EXPECT_TRUE(page.contains("媒体文件名称"));
    }
    EXPECT_EQ(text.count("a.mpg"), 120);
    EXPECT_TRUE(
        text.contains(QRegularExpression(QStringLiteral("%1\\s*/\\s*%1").arg(pages.size()))));
}

TEST_F(GridPrinting, TheLayoutOfALongListRunsInSlicesToThePrintedPages)
{
    writeDatabase(3000);
    writeLanguageChoice("0");
    TMainForm& f = start();
    showPage(f.ts_modify);
    const QString pdf = folder.path(QStringLiteral("slices.pdf"));
    ASSERT_EQ(f.prntdbgrdh1->PrintToPdf(pdf), PrintOutcome::Printed);
    const int printed = int(PdfText(pdf).split(QChar(u'\f'), Qt::SkipEmptyParts).size());

    QPrinter printer(QPrinter::HighResolution);
    printer.setPageMargins(QMarginsF(12, 12, 12, 12), QPageLayout::Millimeter);
    GridPages pages(f.dbg1, f.dbg1Footer, {f.prntdbgrdh1->PageHeader}, printer);
    // With no time to spend, each slice lays out a few hundred rows and returns.
    ASSERT_FALSE(pages.LayOut(0));
    const int early = pages.PageCount();
    EXPECT_GE(early, 1);
    int slices = 1;
    while (!pages.LayOut(0))
        ++slices;
    EXPECT_GT(slices, 5);
    EXPECT_GT(pages.PageCount(), early);
    EXPECT_EQ(pages.PageCount(), printed);

    // The preview shows a page the operator asks for, within the pages there are.
    answerModal = [&](QDialog& dialog) {
        auto* preview = qobject_cast<GridPreviewDialog*>(&dialog);
        ASSERT_NE(preview, nullptr);
        while (!preview->Pages().Complete())
            QCoreApplication::processEvents();
        EXPECT_EQ(preview->Pages().PageCount(), printed);
        preview->ShowPage(printed + 10);
        EXPECT_EQ(preview->CurrentPage(), printed - 1);
        preview->ShowPage(-1);
        EXPECT_EQ(preview->CurrentPage(), 0);

        // Zooming in from the width of the window makes the paper a quarter larger.
        preview->show();
        QCoreApplication::processEvents();
        const QWidget* paper = preview->findChild<QScrollArea*>()->widget();
        const int fitted = paper->width();
        for (QAction* action : preview->findChildren<QAction*>())
            if (action->text() == QCoreApplication::translate("QPrintPreviewDialog", "Zoom in"))
                action->trigger();
        EXPECT_NEAR(paper->width(), fitted * 1.25, 2);
    };
    f.btn6Click();
    EXPECT_EQ(modalShown.back(), "GridPreviewDialog");
}

TEST_F(GridPrinting, APrintShowsItsProgressPageByPageWhileTheWindowAnswers)
{
    TMainForm& f = queryPage(3000);
    const QString pdf = folder.path(QStringLiteral("progress.pdf"));
    const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
    GridPages pages(f.dbg1, f.dbg1Footer, {f.prntdbgrdh1->PageHeader}, *printer);
    ProgressWatch watch;
    // With no time to spend, every slice lays out a few hundred rows or prints one page.
    ASSERT_EQ(PrintGridPages(*printer, pages, &f, 0), PrintOutcome::Printed);
    const int count = pages.PageCount();
    ASSERT_GT(count, 10);
    EXPECT_EQ(PdfPageCount(pdf), count);
    EXPECT_FALSE(ProgressWindowLeft());

    // The rows laid out, then every page in turn, told in the interface language in a window
    // that blocks the others (looked at once or more between two slices).
    int rows = -1;
    int done = -1;
    std::set<int> pagesDone;
    for (const ProgressWatch::Look& look : watch.looks) {
        EXPECT_TRUE(look.visible && look.modal) << look.text.toStdString();
        const QRegularExpressionMatch laying =
            QRegularExpression(QStringLiteral("^正在准备打印页面：第 (\\d+) 行，共 3000 行$"))
                .match(look.text);
        const QRegularExpressionMatch printing =
            QRegularExpression(QStringLiteral("^正在打印第 (\\d+) 页，共 %1 页$").arg(count))
                .match(look.text);
        if (laying.hasMatch()) {
            EXPECT_EQ(done, -1) << "rows laid out after the pages began";
            EXPECT_GE(laying.captured(1).toInt(), rows);
            rows = laying.captured(1).toInt();
            EXPECT_EQ(look.value, rows);
            EXPECT_EQ(look.maximum, 3000);
        } else if (printing.hasMatch()) {
            EXPECT_GE(look.value, done);
            done = look.value;
            pagesDone.insert(done);
            EXPECT_EQ(printing.captured(1).toInt(), std::min(done + 1, count));
            EXPECT_EQ(look.maximum, count);
        } else {
            ADD_FAILURE() << "progress: " << look.text.toStdString();
        }
    }
    EXPECT_GE(rows, 0);
    EXPECT_EQ(int(pagesDone.size()), count + 1);
    EXPECT_EQ(done, count);
}

TEST_F(GridPrinting, ACancelledPrintLeavesNoFile)
{
    TMainForm& f = queryPage(3000);
    struct Case {
        const char* name;
        // Cancelled once this many pages are printed; while the rows are laid out when 0.
        int afterPages;
        std::function<void(QProgressDialog&)> cancel;
    };
    const Case cases[] = {
        {"the Cancel button while the rows are laid out", 0,
         [](QProgressDialog& progress) { progress.findChild<QPushButton*>()->click(); }},
        {"Escape while the pages are printed", 5,
         [](QProgressDialog& progress) { QTest::keyClick(&progress, Qt::Key_Escape); }},
        {"the progress window closed while the pages are printed", 5,
         [](QProgressDialog& progress) { progress.close(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString pdf = folder.path(QStringLiteral("cancelled.pdf"));
        const std::unique_ptr<QPrinter> printer = PdfPrinter(pdf);
        GridPages pages(f.dbg1, f.dbg1Footer, {f.prntdbgrdh1->PageHeader}, *printer);
        ProgressWatch watch;
        int cancelledAt = -1;
        watch.act = [&](QProgressDialog& progress) {
            const bool printing = progress.labelText().startsWith(QStringLiteral("正在打印"));
            if (cancelledAt < 0 && printing == (c.afterPages > 0)
                && progress.value() >= c.afterPages) {
                cancelledAt = progress.value();
                c.cancel(progress);
            }
        };
        EXPECT_EQ(PrintGridPages(*printer, pages, &f, 0), PrintOutcome::Cancelled);
        EXPECT_GE(cancelledAt, 0);
        // The print stopped where it was cancelled: no page was printed after it, and no part
        // of the list is left in the file.
        ASSERT_FALSE(watch.looks.empty());
        EXPECT_LE(watch.looks.back().value, cancelledAt + 1);
        EXPECT_EQ(pages.Complete(), c.afterPages > 0);
        EXPECT_FALSE(QFile::exists(pdf));
        EXPECT_FALSE(ProgressWindowLeft());
        EXPECT_TRUE(dialogs.nothingShown());
    }
}

TEST_F(GridPrinting, AFileThatCannotBeWrittenIsReported)
{
    TMainForm& f = queryPage(3);
    const QString pdf = folder.path(QStringLiteral("no such folder/list.pdf"));
    EXPECT_EQ(f.prntdbgrdh1->PrintToPdf(pdf, &f), PrintOutcome::Failed);
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_FALSE(ProgressWindowLeft());
    ASSERT_EQ(dialogs.messages().size(), 1u);
    EXPECT_EQ(dialogs.lastMessage().text,
              QStringLiteral("无法打印到“%1”：文件无法写入，或无法连接打印机").arg(pdf));
    EXPECT_EQ(dialogs.lastMessage().icon, MessageIcon::Error);
}
