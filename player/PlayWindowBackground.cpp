// The play window's background picture: loaded at start from option.ini (FormCreate),
// chosen on the system page, drawn as large as fits with its proportions kept, centred.
#include "PlayWindow.h"

#include "BackgroundPicture.h"
#include "PictureFile.h"

#include <QEvent>
#include <QFrame>
#include <QLabel>
#include <QPixmap>

bool TForm2::LoadPicture(const QString& fileName, QString* error)
{
    // The decoder is the one of the extension, as the file's name promises.
    Picture picture = LoadPictureFile(fileName, PictureFormatOf(fileName), error);
    if (picture.isNull())
        return false;
    img1Picture = std::move(picture);
    FitPicture();
    return true;
}

void TForm2::FitPicture()
{
    if (img1Picture.isNull()) {
        img1->clear();
        return;
    }
    // A metafile is drawn afresh at this size; a raster picture is scaled.
    img1->setPixmap(QPixmap::fromImage(img1Picture.fittedInto(pnl1->size())));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnl1 && event->type() == QEvent::Resize)
        FitPicture();
    return QWidget::eventFilter(watched, event);
}
