#pragma once
// Reading a picture file with the decoder its kind names.
#include "Picture.h"

#include <QString>

// Reads the picture in `fileName` with the decoder of `kind`: "emf" and "wmf" for the enhanced
// and the plain metafile, otherwise an image format of Qt's ("png", "jpg", "gif", "bmp",
// "ico"). The content does not choose another decoder. Only a regular file is read, so that a
// pipe or a device by that name cannot hold the caller up. A null picture when it cannot be
// read; `error` then names the file and the cause.
Picture LoadPictureFile(const QString& fileName, const QByteArray& kind, QString* error = nullptr);
