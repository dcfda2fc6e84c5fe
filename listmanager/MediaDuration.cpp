/*
 * Turns media durations into HH:MM:SS text: either from up to six digits at the end of a file's
 * stem, or from the length in milliseconds that the player reads.
 */
#include "MediaDuration.h"

#include "MediaPlayer.h"

#include <QFileInfo>

std::optional<QString> DurationFromFileName(const QString& fileName)
{
    const QString name = QFileInfo(fileName).fileName();
    const qsizetype dot = name.lastIndexOf(u'.');
    const qsizetype stem = dot < 0 ? name.size() : dot;
    // This takes at most six characters ending at the stem: "2530.mp3" gives "2530", padded to
    // "002530" and then "00:25:30".
    const QString digits = name.mid(std::max<qsizetype>(stem - 6, 0), std::min<qsizetype>(stem, 6));
    if (digits.isEmpty())
        return std::nullopt;
    for (QChar c : digits)
        if (c < u'0' || c > u'9')
            return std::nullopt;
    const QString six = QStringLiteral("%1").arg(digits.toInt(), 6, 10, QChar(u'0'));
    return six.left(2) + u':' + six.mid(2, 2) + u':' + six.mid(4, 2);
}

QString DurationText(qint64 ms)
{
    auto two = [](qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QChar(u'0')); };
    // Hours do not wrap at 24: 90061000 ms gives "25:01:01".
    return two(ms / 3600000) + u':' + two(ms % 3600000 / 60000) + u':' + two(ms % 60000 / 1000);
}

QString DurationFromPlayer(MediaPlayer& player, const QString& path)
{
    player.setFileName(path);
    player.open();
    player.setTimeFormat(MediaTimeFormat::Milliseconds);
    const qint64 length = player.length();
    player.close();
    return DurationText(length);
}
