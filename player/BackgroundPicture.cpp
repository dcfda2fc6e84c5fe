// The background picture of the play window: which files are taken for one, and the picture
// dialog of the system page.
#include "BackgroundPicture.h"

#include <QFileInfo>

namespace {
// Matched as substrings of the extension, first hit wins; ".jpeg" meets "jpeg" because "jpg" is
// not inside it, and ".pngx" still counts as "png".
const char* const kPictureKinds[] = {"jpg", "jpeg", "gif", "png", "ico", "emf", "wmf", "bmp"};

QString Extension(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the file name is looked at, so dots in folders do not count; the last dot starts the
    // extension, lowered: "Photo.JPG" gives ".jpg", and no dot gives an empty string that contains
    // no kind.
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
    // Descriptions and patterns alternate, separated by "|"; the first pair offers every kind at
    // once.
    return QStringLiteral("所有支持的格式 (*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf)"
                          "|*.png;*.gif;*.jpg;*.jpeg;*.bmp;*.ico;*.emf;*.wmf"
                          "|PNG 图像 (*.png)|*.png|GIF 图像 (*.gif)|*.gif|JPEG 图像 (*.jpg)|*.jpg"
                          "|JPEG 图像 (*.jpeg)|*.jpeg|位图 (*.bmp)|*.bmp|图标 (*.ico)|*.ico"
                          "|增强型图元文件 (*.emf)|*.emf|图元文件 (*.wmf)|*.wmf");
}
