#pragma once
// Durations of media files as the list pages show them, "HH:MM:SS": from six digits that a
// file's name carries before its extension, or from the length that a media player reads.
#include <QString>
#include <optional>

class MediaPlayer;

// The six characters just before the extension of a file name without folder (fewer for a
// short name), when they are decimal digits only, as six digits with a colon after the
// second and the fourth: "spot003000.mp3" gives "00:30:00", "2530.mp3" "00:25:30".
// Minutes and seconds are not checked against 60.
std::optional<QString> DurationFromFileName(const QString& fileName);

// A length in milliseconds as hours, minutes and seconds of at least two digits each.
QString DurationText(qint64 ms);

// Opens the file in the player, reads its length in milliseconds and closes it again; throws
// MediaError when the file cannot be opened.
QString DurationFromPlayer(MediaPlayer& player, const QString& path);
