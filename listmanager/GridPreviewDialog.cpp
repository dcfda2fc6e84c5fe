#include "GridPreviewDialog.h"

#include "GridPages.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QPageLayout>
#include <QPaintEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

// How long one slice of the page layout may hold the window, in milliseconds.
constexpr int kLayoutSliceMs = 30;
// Room around the paper in the window, in screen pixels.
constexpr int kPaperMargin = 12;

// The preview's tool texts are those of Qt's own print preview, in the interface language
// through Qt's translations.
QString ToolText(const char* text)
{
    return QCoreApplication::translate("QPrintPreviewDialog", text);
}

} // namespace

// The paper of the page shown, as large as the zoom makes it. Only the part of it that shows
// in the window is drawn, at the zoom and at the screen's resolution, each time it shows: a
// zoomed page holds no picture of its whole size, and its text and lines stay sharp.
class GridPreviewDialog::PaperView : public QWidget {
public:
    PaperView(const QPrinter& printer, const GridPages& pages)
        : pages_(pages),
          dotsPerMetre_(int(printer.resolution() / 0.0254 + 0.5)),
          paper_(printer.pageLayout().fullRectPixels(printer.resolution())),
          printable_(printer.pageLayout().paintRectPixels(printer.resolution()))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

    void Show(int page, double scale)
    {
        if (page == page_ && scale == scale_)
            return;
        page_ = page;
        scale_ = scale;
        setFixedSize(QSize(int(paper_.width() * scale), int(paper_.height() * scale)));
        update();
    }
    double Scale() const { return scale_; }
    double PaperWidth() const { return paper_.width(); }
    // Draws the page again: its footer now knows the number of pages.
    void Redraw() { update(); }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        const QRect part = event->rect();
        QPainter painter(this);
        painter.drawImage(part.topLeft(), Draw(part));
    }

private:
    // The part of the paper at the zoom, in a picture of the part's size.
    QImage Draw(const QRect& part) const
    {
        const qreal ratio = devicePixelRatioF();
        QImage picture(part.size() * ratio, QImage::Format_RGB32);
        picture.setDevicePixelRatio(ratio);
        // The picture counts the printer's dots to the inch, so fonts take the size they take
        // on paper; the painter's scale brings the dots to screen pixels.
        picture.setDotsPerMeterX(dotsPerMetre_);
        picture.setDotsPerMeterY(dotsPerMetre_);
        picture.fill(Qt::white);
        if (page_ < 0 || page_ >= pages_.PageCount())
            return picture;
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.translate(-part.topLeft());
        painter.scale(scale_, scale_);
        painter.translate(printable_.topLeft() - paper_.topLeft());
        pages_.PaintPage(painter, page_);
        return picture;
    }

    const GridPages& pages_;
    int dotsPerMetre_;
    QRectF paper_;
    QRectF printable_;
    int page_ = -1;
    double scale_ = 0;
};

GridPreviewDialog::GridPreviewDialog(QPrinter& printer, std::unique_ptr<GridPages> pages,
                                     Printing print, QWidget* owner)
    : QDialog(owner), printer_(printer), pages_(std::move(pages)), print_(std::move(print))
{
    setWindowTitle(ToolText("Print Preview"));
    setSizeGripEnabled(true);

    auto* tools = new QToolBar(this);
    tools->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    QStyle* look = style();
    first_ = tools->addAction(look->standardIcon(QStyle::SP_MediaSkipBackward),
                              ToolText("First page"), this, [this] { ShowPage(0); });
    previous_ =
        tools->addAction(look->standardIcon(QStyle::SP_ArrowLeft), ToolText("Previous page"), this,
                         [this] { ShowPage(current_ - 1); });
    previous_->setShortcut(QKeySequence::MoveToPreviousPage);
    pageBox_ = new QSpinBox(tools);
    pageBox_->setObjectName(QStringLiteral("page"));
    pageBox_->setKeyboardTracking(false);
    tools->addWidget(pageBox_);
    pageCount_ = new QLabel(tools);
    pageCount_->setObjectName(QStringLiteral("pages"));
    tools->addWidget(pageCount_);
    next_ = tools->addAction(look->standardIcon(QStyle::SP_ArrowRight), ToolText("Next page"), this,
                             [this] { ShowPage(current_ + 1); });
    next_->setShortcut(QKeySequence::MoveToNextPage);
    last_ = tools->addAction(look->standardIcon(QStyle::SP_MediaSkipForward), ToolText("Last page"),
                             this, [this] { ShowPage(pages_->PageCount() - 1); });
    tools->addSeparator();
    tools->addAction(ToolText("Fit width"), this, [this] {
        zoom_ = 0;
        FitWidth();
    });
    QAction* zoomIn = tools->addAction(ToolText("Zoom in"), this, [this] { Zoom(1.25); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    QAction* zoomOut = tools->addAction(ToolText("Zoom out"), this, [this] { Zoom(0.8); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    tools->addSeparator();
    QAction* printing = tools->addAction(ToolText("Print"), this, [this] { PrintPages(); });
    printing->setShortcut(QKeySequence::Print);
    connect(pageBox_, &QSpinBox::valueChanged, this, [this](int page) { ShowPage(page - 1); });

    paper_ = new PaperView(printer_, *pages_);
    scroll_ = new QScrollArea(this);
    scroll_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    scroll_->setBackgroundRole(QPalette::Dark);
    scroll_->setWidget(paper_);
    scroll_->viewport()->installEventFilter(this);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(tools);
    column->addWidget(scroll_, 1);
    resize(900, 700);

    // The first few hundred rows are laid out before the window shows, the rest between its
    // events.
    layout_ = new QTimer(this);
    layout_->setInterval(0);
    connect(layout_, &QTimer::timeout, this, &GridPreviewDialog::LayOutSlice);
    if (!pages_->LayOut(0))
        layout_->start();
    UpdateTools();
    FitWidth();
}

GridPreviewDialog::~GridPreviewDialog() = default;

void GridPreviewDialog::LayOutSlice()
{
    const int before = pages_->PageCount();
    if (pages_->LayOut(kLayoutSliceMs)) {
        layout_->stop();
        paper_->Redraw();
    }
    if (before == 0 && pages_->PageCount() > 0)
        paper_->Redraw();
    UpdateTools();
}

void GridPreviewDialog::ShowPage(int page)
{
    const int count = pages_->PageCount();
    current_ = std::clamp(page, 0, std::max(count - 1, 0));
    FitWidth();
    scroll_->verticalScrollBar()->setValue(0);
    UpdateTools();
}

void GridPreviewDialog::UpdateTools()
{
    const int count = pages_->PageCount();
    const bool complete = pages_->Complete();
    const QSignalBlocker quiet(pageBox_);
    pageBox_->setRange(1, std::max(count, 1));
    pageBox_->setValue(current_ + 1);
    pageCount_->setText(complete ? QStringLiteral(" / %1 ").arg(count)
                                 : QStringLiteral(" / %1… ").arg(count));
    first_->setEnabled(current_ > 0);
    previous_->setEnabled(current_ > 0);
    next_->setEnabled(current_ + 1 < count);
    last_->setEnabled(current_ + 1 < count);
}

void GridPreviewDialog::Zoom(double factor)
{
    const double shown = zoom_ > 0 ? zoom_ : paper_->Scale();
    zoom_ = std::clamp(shown * factor, 0.02, 2.0);
    FitWidth();
}

void GridPreviewDialog::FitWidth()
{
    double scale = zoom_;
    if (scale <= 0) {
        const int room = scroll_->viewport()->width() - 2 * kPaperMargin;
        scale = std::max(room, 100) / std::max(paper_->PaperWidth(), 1.0);
    }
    paper_->Show(current_, scale);
}

bool GridPreviewDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The paper follows the width of the window while it fits the width.
    if (watched == scroll_->viewport() && event->type() == QEvent::Resize && zoom_ <= 0)
        FitWidth();
    return QDialog::eventFilter(watched, event);
}

void GridPreviewDialog::PrintPages()
{
    QPrintDialog choose(&printer_, this);
    if (choose.exec() == QDialog::Accepted)
        print_(printer_, this);
}
