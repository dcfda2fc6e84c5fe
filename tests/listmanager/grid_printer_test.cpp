// Printing the query grid into a PDF file and reading the text back: the page header, the
// column titles, the rows in the order and filter shown, the grid's footer and the page footer.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "DataSet.h"
#include "GridPages.h"
#include "GridPreviewDialog.h"
#include "GridPrinter.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QScrollArea>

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

} // namespace

class GridPrinting : public MainFormTest { };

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
    ASSERT_TRUE(f.prntdbgrdh1->PrintToPdf(pdf));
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
    ASSERT_TRUE(f.prntdbgrdh1->PrintToPdf(pdf));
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
    ASSERT_TRUE(f.prntdbgrdh1->PrintToPdf(pdf));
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
