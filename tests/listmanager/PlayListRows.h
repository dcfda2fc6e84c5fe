#pragma once
// Reading and writing the rows of a scratch play.mdb directly, beside the main window's own
// connection, for the tests of the rotation and query pages.
#include "PlayDatabase.h"

#include <QByteArray>

// A time of day as play.mdb stores it: the fraction of a day.
inline QByteArray DayFraction(int h, int m, int s)
{
    return QByteArray::number((h * 3600 + m * 60 + s) / 86400.0, 'g', 17);
}
