/*
 * Builds the play window: a black video panel that takes all spare height, with its picture label
 * centred inside, above a hidden 36-pixel strip for the scrolling caption.
 */
#include "Playwindow.h"

#include "Mainform.h"
#include "Timer.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
void PaintBlack(QWidget* widget)
{
    // Without auto-fill the palette's Window colour would not be painted behind the frame.
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}
} // namespace

TForm2::TForm2(TForm1* mainForm)
    : QWidget(nullptr, Qt::Window), Form1(mainForm)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("视频播放窗口"));
    setGeometry(0, 0, 510, 376);
    setFocusPolicy(Qt::StrongFocus);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    PaintBlack(pnl1);
    pnl_font = new QFrame(this);
    pnl_font->setObjectName(QStringLiteral("pnl_font"));
    pnl_font->setFixedHeight(36);
    PaintBlack(pnl_font);
    pnl_font->setVisible(false);
    tmr1 = new Timer(this, 20, false);
    tmr1->OnTimer = [this] { tmr1Timer(); };
    // The label is a child of the strip but in no layout, so the scroll timer can move it freely
    // while the strip clips it.
    lbl_font = new QLabel(pnl_font);
    lbl_font->setObjectName(QStringLiteral("lbl_font"));
    lbl_font->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    lbl_font->setVisible(false);
    img1 = new QLabel(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    // A 1×1 minimum lets the layout shrink the label below its pixmap, so the picture can get
    // smaller with the panel.
    img1->setMinimumSize(1, 1);
    auto* picture = new QVBoxLayout(pnl1);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->addWidget(img1);
    // Panel resizes now reach eventFilter, which refits the picture.
    pnl1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pnl1, 1);
    layout->addWidget(pnl_font);

}
