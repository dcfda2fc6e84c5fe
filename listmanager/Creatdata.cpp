#include "Creatdata.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProgressBar>
#include <QScreen>

TForm3::TForm3(std::function<uint8_t()> language, QWidget* owner)
    : QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint
                         | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowStaysOnTopHint),
      language_(std::move(language))
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("正在创建播放列表"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    setFixedSize(353, 39);
    pb1 = new QProgressBar(this);
    pb1->setObjectName(QStringLiteral("pb1"));
    pb1->setRange(0, 1000);
    pb1->setValue(0);
    pb1->setTextVisible(false); // a smooth bar
    pb1->setGeometry(8, 8, 337, 24);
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
