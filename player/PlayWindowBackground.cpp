// The play window's background picture: loaded at start from option.ini (FormCreate),
// chosen on the system page, drawn as large as fits with its proportions kept, centred.
#include "PlayWindow.h"

#include "BackgroundPicture.h"

#include <QEvent>
#include <QFrame>
#include <QImageReader>
#include <QLabel>

bool TForm2::LoadPicture(const QString& fileName, QString* error)
{
    // The decoder is the one of the extension, as the file's name promises.
    QImageReader reader(fileName, PictureFormatOf(fileName));
    reader.setDecideFormatFromContent(false);
    const QImage image = reader.read();
    if (image.isNull()) {
        if (error)
            *error = fileName + QStringLiteral(": ") + reader.errorString();
        return false;
    }
    img1Picture = QPixmap::fromImage(image);
    FitPicture();
    return true;
}

void TForm2::FitPicture()
{
    if (img1Picture.isNull()) {
        img1->clear();
        return;
    }
    img1->setPixmap(
        img1Picture.scaled(pnl1->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnl1 && event->type() == QEvent::Resize)
        FitPicture();
    return QWidget::eventFilter(watched, event);
}
