#pragma once
// A scratch program folder for the playback benchmarks: play.mdb from the schema, option.ini,
// the language files of build/program and a media folder with the clips.
#include "ProgramFolder.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QTemporaryDir>

class PlaybackFolder {
public:
    PlaybackFolder();
    QString path(const QString& name) const;
    QString media() const { return path("media"); }
    void sql(const QByteArray& statement) const;
    // Captions on: every item's caption scrolls (at the fastest speed) while it plays.
    void options(int mode, const char* play, bool captions = false) const;
    // A video clip of `frames` frames at 25 frames a second (MJPEG in AVI), or a copy of a
    // test clip.
    void clip(const QString& name, int frames = 0) const;
    // A clip made with ffmpeg, MPEG-4 picture and PCM sound in AVI, 320x240 at 25 frames a
    // second, 48 kHz stereo: `picture` and `sound` are lavfi sources (and filters) whose
    // length they give themselves. Exits when ffmpeg fails.
    void ffmpegClip(const QString& name, const QString& picture, const QString& sound) const;

private:
    QTemporaryDir dir_;
    ScopedProgramFolder scope_;
};

double DayFractionOf(const QTime& t);
// The timed row (play mode 1, 2 or 4) for `file` at the time of day `begin`, as SQL.
QByteArray TimedRowSql(const QTime& begin, const QString& file);
// Milliseconds since the epoch on the system clock, to the microsecond.
double RealtimeMs();
