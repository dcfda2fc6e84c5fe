// The print preview of the query grid zoomed in and out: the page shows the same content at
// every zoom, its lines stay as fine as a screen pixel, and zooming in to the largest zoom
// holds no picture of the whole enlarged page.
#include "MainFormFixture.h"
#include "PlayListRows.h"

#include "GridPreviewDialog.h"

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QScrollArea>
#include <cmath>
#include <unistd.h>

namespace {

QAction* PreviewTool(QDialog& preview, const char* text)
{
    const QString wanted = QCoreApplication::translate("QPrintPreviewDialog", text);
    for (QAction* action : preview.findChildren<QAction*>())
        if (action->text() == wanted)
            return action;
    ADD_FAILURE() << "no tool " << text;
    return nullptr;
}

QWidget* Paper(QDialog& preview)
{
    return preview.findChild<QScrollArea*>()->widget();
}

// What the operator sees of the paper: the part of it in the window, painted.
void ShowPaper(QDialog& preview)
{
    preview.repaint();
    QCoreApplication::processEvents();
}

long ResidentKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toLong() * (sysconf(_SC_PAGESIZE) / 1024) : 0;
}

QImage Grey(const QPixmap& picture)
{
    return picture.toImage().convertToFormat(QImage::Format_Grayscale8);
}

double MeanDifference(const QImage& a, const QImage& b)
{
    double sum = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            sum += std::abs(int(a.pixelColor(x, y).value()) - int(b.pixelColor(x, y).value()));
    return sum / (a.width() * a.height());
}

// The picture brought down to `size`, each pixel the mean of the pixels it covers.
QImage Shrunk(const QImage& picture, const QSize& size)
{
    QImage shrunk(size, QImage::Format_Grayscale8);
    const double fx = double(picture.width()) / size.width();
    const double fy = double(picture.height()) / size.height();
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x) {
            const int left = int(x * fx), right = std::max(left + 1, int((x + 1) * fx));
            const int top = int(y * fy), bottom = std::max(top + 1, int((y + 1) * fy));
            long sum = 0;
            for (int sy = top; sy < bottom; ++sy)
                for (int sx = left; sx < right; ++sx)
                    sum += picture.pixelColor(sx, sy).value();
            const int mean = int(sum / ((right - left) * (bottom - top)));
            shrunk.setPixelColor(x, y, QColor(mean, mean, mean));
        }
    return shrunk;
}

// How far the picture is from blank white, in grey levels on average.
double Ink(const QImage& picture)
{
    double sum = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            sum += 255 - picture.pixelColor(x, y).value();
    return sum / (picture.width() * picture.height());
}

// The widths of the vertical lines across the whole picture: runs of pixel columns that are
// dark from top to bottom (nearly: a line may pass a letter's gap).
std::vector<int> VerticalLineWidths(const QImage& picture)
{
    std::vector<int> widths;
    int run = 0;
    for (int x = 0; x < picture.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < picture.height(); ++y)
            dark += picture.pixelColor(x, y).value() < 128;
        if (dark >= picture.height() * 9 / 10) {
            ++run;
        } else if (run > 0) {
            widths.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        widths.push_back(run);
    return widths;
}

// The picture with the rows and columns of pixels whites out where `lines` has its long lines
// (those dark across at least two thirds of it) and beside them, so that what is compared is
// the text.
QImage WithoutLines(QImage picture, const QImage& lines)
{
    std::vector<bool> rows(size_t(lines.height()), false);
    std::vector<bool> columns(size_t(lines.width()), false);
    for (int y = 0; y < lines.height(); ++y) {
        int dark = 0;
        for (int x = 0; x < lines.width(); ++x)
            dark += lines.pixelColor(x, y).value() < 160;
        rows[size_t(y)] = dark * 3 >= lines.width() * 2;
    }
    for (int x = 0; x < lines.width(); ++x) {
        int dark = 0;
        for (int y = 0; y < lines.height(); ++y)
            dark += lines.pixelColor(x, y).value() < 160;
        columns[size_t(x)] = dark * 3 >= lines.height() * 2;
    }
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            bool line = false;
            for (int d = -1; d <= 1; ++d) {
                const int ny = std::clamp(y + d, 0, picture.height() - 1);
                const int nx = std::clamp(x + d, 0, picture.width() - 1);
                line = line || rows[size_t(ny)] || columns[size_t(nx)];
            }
            if (line)
                picture.setPixelColor(x, y, Qt::white);
        }
    return picture;
}

// A part of the page in fractions of the paper's width and height.
QRect Part(const QWidget* paper, const QRectF& fraction)
{
    return QRectF(fraction.x() * paper->width(), fraction.y() * paper->height(),
                  fraction.width() * paper->width(), fraction.height() * paper->height())
        .toAlignedRect();
}

} // namespace

class GridPreview : public MainFormTest {
protected:
    // Opens the print preview of the query page and runs `look` on it, shown.
    void preview(const std::function<void(QDialog&)>& look)
    {
        writeLanguageChoice("0");
        TMainForm& f = start();
        showPage(f.ts_modify);
        answerModal = [&](QDialog& dialog) {
            dialog.show();
            ShowPaper(dialog);
            look(dialog);
        };
        f.btn6Click();
        ASSERT_EQ(modalShown.size(), 1u);
    }
};

TEST_F(GridPreview, AZoomedPageShowsWhatTheFittedPageShowsWithFineLines)
{
    writeDatabase(120);
    ExecSql(folder.path(QStringLiteral("play.mdb")),
            "update playad set ad='今日特价商品，欢迎选购', mute=1 where rowid % 2 = 0");
    preview([&](QDialog& preview) {
        QWidget* paper = Paper(preview);
        // Parts of the first page, in fractions of the paper: its header, the column titles,
        // rows with their cell lines.
        const QRectF parts[] = {
            {0.25, 0.02, 0.5, 0.05}, {0.05, 0.07, 0.45, 0.06}, {0.5, 0.07, 0.45, 0.06},
            {0.05, 0.12, 0.45, 0.1}, {0.5, 0.12, 0.45, 0.1},
        };
        const bool rowParts[] = {false, false, false, true, true};
        std::vector<QImage> fitted;
        for (const QRectF& part : parts)
            fitted.push_back(Grey(paper->grab(Part(paper, part))));
        const int fittedWidth = paper->width();

        int stepsTaken = 0;
        for (const int steps : {3, 8, 12}) {
            SCOPED_TRACE(steps);
            for (; stepsTaken < steps; ++stepsTaken)
                PreviewTool(preview, "Zoom in")->trigger();
            ShowPaper(preview);
            EXPECT_NEAR(paper->width(), fittedWidth * std::pow(1.25, steps), 3 * steps);
            for (size_t i = 0; i < std::size(parts); ++i) {
                SCOPED_TRACE(i);
                const QImage zoomed = Grey(paper->grab(Part(paper, parts[i])));
                // The same text at the same place: the zoomed part, brought back to the fitted
                // size, lines aside (they stay one pixel wide at any zoom), differs little from
                // the fitted part, which shows something; compared in blocks of 3 x 3 pixels,
                // as glyphs drawn at two sizes differ in their pixels.
                const QSize blocks = fitted[i].size() / 3;
                const QImage text = Shrunk(WithoutLines(fitted[i], fitted[i]), blocks);
                const QImage zoomedText =
                    Shrunk(WithoutLines(Shrunk(zoomed, fitted[i].size()), fitted[i]), blocks);
                EXPECT_GT(Ink(text), 3);
                EXPECT_LT(MeanDifference(zoomedText, text), Ink(text) * 0.35);
                // The cell lines are drawn at the zoom, not enlarged from a smaller picture.
                if (rowParts[i]) {
                    const std::vector<int> lines = VerticalLineWidths(zoomed);
                    EXPECT_GE(lines.size(), 2u);
                    for (int width : lines)
                        EXPECT_LE(width, 3);
                }
            }
        }
    });
}

TEST_F(GridPreview, ZoomingInAndOutHoldsNoPictureOfTheWholeEnlargedPage)
{
    writeDatabase(4);
    preview([&](QDialog& preview) {
        const long before = ResidentKb();
        long most = before;
        int widest = 0;
        for (const char* tool : {"Zoom in", "Zoom out"}) {
            for (int step = 0; step < 16; ++step) {
                PreviewTool(preview, tool)->trigger();
                ShowPaper(preview);
                most = std::max(most, ResidentKb());
                widest = std::max(widest, Paper(preview)->width());
            }
        }
        // At the largest zoom the paper is some twenty thousand pixels wide: a picture of all
        // of it would take gigabytes; what shows in the window takes a few megabytes.
        EXPECT_GT(widest, 15000);
        EXPECT_LT(most - before, 300 * 1024)
            << "resident before " << before / 1024 << " MB, at most " << most / 1024 << " MB";
    });
}
