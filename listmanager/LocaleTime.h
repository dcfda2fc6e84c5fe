#pragma once
// Time texts of the main window in the system's formats: the long time (a start time in a
// preview grid, the time pickers) and the clock's short date and long time.
#include <QDateTime>
#include <QString>

// The Qt display format of the system's long time ("H:mm:ss").
QString LongTimeDisplayFormat();
// The clock text: short date, a blank, long time.
QString ClockDateTimeText(const QDateTime& when);
