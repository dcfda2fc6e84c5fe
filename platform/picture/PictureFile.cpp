// Reading a picture file: a regular file only, decoded by the decoder its kind names.
#include "PictureFile.h"

#include "EnhancedMetafile.h"
#include "InterfaceLanguage.h"
#include "RegularFile.h"
#include "WindowsMetafile.h"

#include <QFile>
#include <QImageReader>

namespace {

// Fills the caller's message, when one was asked for, as file name then cause, and returns a null
// picture so every failure ends the same way.
Picture Fail(const QString& fileName, const QString& why, QString* error)
{
    if (error)
        *error = LayerText("%1: %2").arg(fileName, why);
    return {};
}

Picture ReadMetafile(QFile& file, const QString& fileName, const QByteArray& kind, QString* error)
{
    const QByteArray bytes = file.readAll();
    // A read fault is reported with the device's own message before any conversion is tried.
    if (file.error() != QFileDevice::NoError)
        return Fail(fileName, file.errorString(), error);
    const std::optional<QByteArray> svg =
        kind == "emf" ? EnhancedMetafileToSvg(bytes) : WindowsMetafileToSvg(bytes);
    // A converter failure and an SVG that Qt cannot draw end in the same message.
    const Picture picture = svg ? Picture::fromSvg(*svg) : Picture();
    if (picture.isNull())
        return Fail(fileName, LayerText("not a metafile that can be drawn"), error);
    return picture;
}

} // namespace

Picture LoadPictureFile(const QString& fileName, const QByteArray& kind, QString* error)
{
    QFile file;
    QString why;
    if (!OpenRegularFile(file, fileName, &why))
        return Fail(fileName, why, error);
    // Metafiles bypass QImageReader: they become SVG first and are drawn afresh at the size shown.
    if (kind == "emf" || kind == "wmf")
        return ReadMetafile(file, fileName, kind, error);
    QImageReader reader(&file, kind);
    // With content detection off, kind alone picks the decoder, so a file whose bytes belong to
    // another format fails instead of being decoded as that format.
    reader.setDecideFormatFromContent(false);
    QImage image = reader.read();
    if (image.isNull())
        return Fail(fileName, reader.errorString(), error);
    return Picture(std::move(image));
}
