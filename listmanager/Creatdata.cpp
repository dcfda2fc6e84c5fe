/*
 * Draws a frameless, always-on-top progress window with a hand-painted caption band and one-pixel
 * border, sized from the font so the caption fits above a fixed 353 x 39 client area. The writer
 * drives it through SetProgress, which pumps paint events because the writer holds the event loop.
 * Showing the window centres it and sets its caption by language.
 */
#include "Creatdata.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QPainter>
#include <QProgressBar>
#include <QScreen>

namespace {

constexpr int kBorder = 1;
constexpr QSize kClientSize(353, 39);

} // namespace

// A splash window is one that the window manager neither decorates nor lets close, minimise,
// maximise or resize.
TForm3::TForm3(std::function<uint8_t()> language, QWidget* owner)
    : QWidget(owner, Qt::SplashScreen | Qt::WindowStaysOnTopHint), language_(std::move(language))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("正在创建播放列表"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // The font is set first because captionHeight reads its metrics; a 15 px font gives 355 x 64
    // (1 + 23 + 39 + 1).
    setFixedSize(kClientSize.width() + 2 * kBorder,
                 kBorder + captionHeight() + kClientSize.height() + kBorder);
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 1000);
    pb1->setValue(0);
    pb1->setTextVisible(false); // a smooth bar
    // 337 is 353 less 8 on each side; the bar sits 8 px below the caption.
    pb1->setGeometry(QRect(ClientArea().topLeft() + QPoint(8, 8), QSize(337, 24)));
}

int TForm3::captionHeight() const
{
    return fontMetrics().height() + 8;
}

QRect TForm3::ClientArea() const
{
    return QRect(QPoint(kBorder, kBorder + captionHeight()), kClientSize);
}

void TForm3::FormShow()
{
    const uint8_t index = language_ ? language_() : 0;
    if (index == 0)
        setWindowTitle(QStringLiteral("正在创建播放列表"));
    else if (index == 1)
        setWindowTitle(QStringLiteral("正在創建播放列表"));
}

void TForm3::SetProgress(int position)
{
    // An unchanged value skips the event pump.
    if (pb1->value() == position)
        return;
    pb1->setValue(position);
    // Only the window's own drawing is let through: the writer takes no input until it ends.
    if (isVisible())
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TForm3::showEvent(QShowEvent* event)
{
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    FormShow();
    QWidget::showEvent(event);
}

void TForm3::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect caption(kBorder, kBorder, width() - 2 * kBorder, captionHeight());
    painter.fillRect(caption, palette().color(QPalette::Highlight));
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(palette().color(QPalette::HighlightedText));
    const QRect text = caption.adjusted(6, 0, -6, 0);
    painter.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                     QFontMetrics(bold).elidedText(windowTitle(), Qt::ElideRight, text.width()));
    painter.setPen(palette().color(QPalette::Shadow));
    // The -1 keeps the right and bottom edges of the 1 px pen inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TForm3::changeEvent(QEvent* event)
{
    // The caption is painted by hand, so a new title needs a repaint.
    if (event->type() == QEvent::WindowTitleChange)
        update();
    QWidget::changeEvent(event);
}
