// The play window's background picture: loaded at start from option.ini (FormCreate),
// chosen on the system page, drawn as large as fits with its proportions kept, centred.
#include "PlayWindow.h"

#include "BackgroundPicture.h"
#include "RegularFile.h"

#include <QEvent>
#include <QFile>
#include <QFrame>
#include <QImageReader>
#include <QLabel>

bool TForm2::LoadPicture(const QString& fileName, QString* error)
{
    // A picture on a share that never answers, or a pipe by that name, would hold the window
    // up for ever: only a regular file is read, and anything else is refused at once.
    QFile file;
    QString why;
    if (!OpenRegularFile(file, fileName, &why)) {
        if (error)
            *error = fileName + QStringLiteral(": ") + why;
        return false;
    }
    // The decoder is the one of the extension, as the file's name promises.
    QImageReader reader(&file, PictureFormatOf(fileName));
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
