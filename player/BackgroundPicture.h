#pragma once
// The background picture of the play window: which files are taken for one, and the picture
// dialog of the system page.
#include <QString>

// Whether a file's extension, in lower case, contains one of the picture kinds the play window
// loads: "jpg", "jpeg", "gif", "png", "ico", "emf", "wmf" or "bmp".
bool IsPictureFileName(const QString& fileName);

// The image format that decodes a file, chosen by its extension ("jpg" for ".jpeg" too).
QByteArray PictureFormatOf(const QString& fileName);

inline const QString kBackgroundDialogTitle = QStringLiteral("选择播放窗口背景图像");
QString BackgroundDialogFilter();
