/*
 * Builds time and date texts from the system locale's formats.
 */
#include "LocaleTime.h"

#include <QLocale>

QString LongTimeDisplayFormat()
{
    // Any 'H' in the system's long format means a 24-hour clock; otherwise 12-hour with AM/PM.
    return QLocale::system().timeFormat(QLocale::LongFormat).contains(u'H')
               ? QStringLiteral("H:mm:ss")
               : QStringLiteral("h:mm:ss AP");
}

QString ClockDateTimeText(const QDateTime& when)
{
    const QLocale locale = QLocale::system();
    return locale.toString(when.date(), QLocale::ShortFormat) + u' '
           + when.time().toString(LongTimeDisplayFormat());
}
