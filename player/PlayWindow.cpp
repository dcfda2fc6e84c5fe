// The play window's life: the constructor builds the video panel, the background picture
// and the caption strip; FormCreate, run by the main window after its own start-up, loads the
// background picture named in option.ini.
#include "PlayWindow.h"

#include "BackgroundPicture.h"
#include "Dialogs.h"
#include "Mainform.h"
#include "MessageText.h"
#include "OptionFile.h"
#include "Timer.h"
#include "WindowPlacement.h"

#include <QFrame>
#include <QLabel>
#include <QVBoxLayout>

namespace {
// A plain widget paints its palette's Window colour only with autoFillBackground on, so black
// needs both calls.
void PaintBlack(QWidget* widget)
{
    widget->setAutoFillBackground(true);
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, Qt::black);
    palette.setColor(QPalette::WindowText, Qt::white);
    widget->setPalette(palette);
}
} // namespace

// The window has no Qt parent, so it is a separate top-level window; the main form is held only as
// the Form1 pointer.
TForm2::TForm2(TForm1* mainForm) : QWidget(nullptr, Qt::Window), Form1(mainForm)
{
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(QStringLiteral("视频播放窗口"));
    SetDesignBounds(this, QRect(0, 0, 510, 376));
    setFocusPolicy(Qt::StrongFocus);

    pnl1 = new QFrame(this);
    pnl1->setObjectName(QStringLiteral("pnl1"));
    PaintBlack(pnl1);
    pnl_font = new QFrame(this);
    pnl_font->setObjectName(QStringLiteral("pnl_font"));
    // With a fixed height of 36, the layout gives all remaining height to pnl1.
    pnl_font->setFixedHeight(36);
    PaintBlack(pnl_font);
    // The strip and its label stay hidden until the caption is started or resumed.
    pnl_font->setVisible(false);
    tmr1 = new Timer(this, 20, false);
    tmr1->OnTimer = [this] { tmr1Timer(); };
    lbl_font = new QLabel(pnl_font);
    lbl_font->setObjectName(QStringLiteral("lbl_font"));
    lbl_font->setStyleSheet(QStringLiteral("color: white; background: transparent"));
    lbl_font->setVisible(false);
    img1 = new QLabel(pnl1);
    img1->setObjectName(QStringLiteral("img1"));
    img1->setAlignment(Qt::AlignCenter);
    // The 1×1 minimum keeps a large pixmap's size hint from raising the panel's minimum size.
    img1->setMinimumSize(1, 1);
    auto* picture = new QVBoxLayout(pnl1);
    picture->setContentsMargins(0, 0, 0, 0);
    picture->addWidget(img1);
    // pnl1's events reach this window's eventFilter.
    pnl1->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // pnl1 has stretch 1, so it fills the window whenever the strip is hidden.
    layout->addWidget(pnl1, 1);
    layout->addWidget(pnl_font);
}

void TForm2::FormCreate()
{
    // A missing or non-picture name is skipped silently; only a failed load shows the message.
    const QString picture = ReadOption(OptionKeys::BackGroundPicture).trimmed();
    if (picture.isEmpty() || !IsPictureFileName(picture))
        return;
    if (LoadPicture(picture))
        return;
    // Without a main form the messages use language 0.
    const uint8_t language = Form1 ? Form1->FLanguage : 0;
    ShowMessageBox(GetMessageText(QStringLiteral("A25"), language) + QStringLiteral("\n\n")
                       + GetMessageText(QStringLiteral("A251"), language),
                   GetMessageText(QStringLiteral("A245"), language), MessageIcon::Information,
                   MessageButtons::Ok, true, nullptr);
}
