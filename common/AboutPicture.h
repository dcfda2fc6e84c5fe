#pragma once
// The picture of the About box, as PNG data.
#include <QByteArray>

QByteArray AboutPicturePng();
