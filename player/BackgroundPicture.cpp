// The play window's background picture: loaded at start from option.ini, chosen on the
// system page, drawn as large as fits with its proportions kept, centred.
#include "BackgroundPicture.h"

#include "Dialogs.h"
#include "Mainform.h"
#include "MessageText.h"
#include "OptionFile.h"
#include "PlayerStart.h"
#include "Playwindow.h"

#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QImageReader>
#include <QLabel>

namespace {
const char* const kPictureKinds[] = {"jpg", "jpeg", "gif", "png", "ico", "emf", "wmf", "bmp"};

QString Extension(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}
} // namespace

bool IsPictureFileName(const QString& fileName)
{
    const QString extension = Extension(fileName);
    for (const char* kind : kPictureKinds)
        if (extension.contains(QLatin1String(kind)))
            return true;
    return false;
}

QByteArray PictureFormatOf(const QString& fileName)
{
    const QString extension = Extension(fileName);
    for (const char* kind : kPictureKinds)
        if (extension.contains(QLatin1String(kind)))
            return QByteArray(kind) == "jpeg" ? QByteArray("jpg") : QByteArray(kind);
    return {};
}

QString BackgroundDialogFilter()
{
    return QStringLiteral(
        "所有支持的格式 (*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)"
        "|*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
        "|PNG 图像 (*.png)|*.png|GIF 图像 (*.gif)|*.gif|JPEG 图像 (*.jpg)|*.jpg"
        "|JPEG 图像 (*.jpeg)|*.jpeg|位图 (*.bmp)|*.bmp|图标 (*.ico)|*.ico"
        "|增强型图元文件 (*.emf)|*.emf|图元文件 (*.wmf)|*.wmf");
}

// ---------------------------------------------------------------- play window

void TForm2::FormCreate()
{
    const QString picture = ReadOption(OptionKeys::BackGroundPicture).trimmed();
    if (picture.isEmpty() || !IsPictureFileName(picture))
        return;
    if (LoadPicture(picture))
        return;
    const uint8_t language = Form1 ? Form1->FLanguage : 0;
    ShowMessageBox(GetMessageText(QStringLiteral("A25"), language) + QStringLiteral("\n\n")
                       + GetMessageText(QStringLiteral("A251"), language),
                   GetMessageText(QStringLiteral("A245"), language), MessageIcon::Information,
                   MessageButtons::Ok, true, nullptr);
}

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
    img1->setPixmap(img1Picture.scaled(pnl1->size(), Qt::KeepAspectRatio,
                                       Qt::SmoothTransformation));
}

bool TForm2::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pnl1 && event->type() == QEvent::Resize)
        FitPicture();
    return QWidget::eventFilter(watched, event);
}

// ---------------------------------------------------------------- system page button

void TForm1::btn_backgroundClick(QObject*)
{
    FileDialogRequest request;
    request.title = kBackgroundDialogTitle;
    request.filter = BackgroundDialogFilter();
    request.owner = this;
    const std::optional<QStringList> chosen = dialogs().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;
    const QString picture = chosen->first();
    WriteOption(OptionKeys::BackGroundPicture, picture);
    QString error;
    if (Form2 && !Form2->LoadPicture(picture, &error))
        ShowExceptionBox(error);
}
