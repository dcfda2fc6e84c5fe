/*
 * Sets up a scratch program folder in a temporary directory for the playback benchmarks, with
 * Language and media subfolders, play.mdb built from the schema and an option.ini that points the
 * player at the media folder. Callers add clips with clip or ffmpegClip and rows with sql. Each
 * sql call opens and closes its own database connection, so callers wrap bulk inserts in BEGIN and
 * COMMIT themselves. The free functions turn a time of day into the playad row that the timed play
 * modes read.
 */
#include "PlaybackFolder.h"

#include "BenchSetting.h"
#include "LanguageChoice.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <gst/gst.h>
#include <sqlite3.h>

// scope_ is built from dir_.path(), so dir_ must stay declared before scope_ in the class, because
// members are initialised in declaration order.
PlaybackFolder::PlaybackFolder() : scope_(dir_.path())
{
    QDir().mkpath(path("Language"));
    QDir().mkpath(media());
    for (const char* name : {"CSimplified.ini", "CTradition.ini"})
        QFile::copy(ProgramFile(QStringLiteral("Language/") + name), path("Language/") + name);
    WriteLanguageChoice(0);
    QFile schema(SourceFile(QStringLiteral("resources/schema/play.sql")));
    schema.open(QIODevice::ReadOnly);
    // The whole schema file goes to sqlite3_exec in one call, which runs its statements in turn.
    sql(schema.readAll());
}

QString PlaybackFolder::path(const QString& name) const
{
    return QDir(dir_.path()).filePath(name);
}

void PlaybackFolder::sql(const QByteArray& statement) const
{
    sqlite3* db = nullptr;
    // With these flags sqlite3_open creates play.mdb if it does not exist yet, so the first schema
    // run makes the file.
    sqlite3_open(path("play.mdb").toUtf8().constData(), &db);
    char* error = nullptr;
    if (sqlite3_exec(db, statement.constData(), nullptr, nullptr, &error) != SQLITE_OK)
        std::fprintf(stderr, "sql: %s\n", error);
    // sqlite3_free accepts null, so this is needed only when sqlite3_exec set an error message.
    sqlite3_free(error);
    sqlite3_close(db);
}

void PlaybackFolder::options(int mode, const char* play, bool captions) const
{
    QFile f(path("option.ini"));
    f.open(QIODevice::WriteOnly);
    // %1 appears twice, so directory and PlayDir both name the media folder.
    f.write(QStringLiteral("[Dir]\ndirectory=%1\nPlayDir=%1\n[DataBase]\nkind=Access\n"
                           "[Option]\nPlayKind=%2\nPlay=%3\n[Caution]\nUse=%4\nSpeed=1\n")
                .arg(media())
                .arg(mode)
                .arg(QLatin1String(play))
                .arg(captions ? 1 : 0)
                .toUtf8());
}

void PlaybackFolder::clip(const QString& name, int frames) const
{
    const QString to = QDir(media()).filePath(name);
    // A frame count of 0 means a copy of the stored test clip instead of a generated one.
    if (frames == 0) {
        QFile::copy(SourceFile(QStringLiteral("tests/data/media/clip.avi")), to);
        return;
    }
    const QString line =
        QStringLiteral("videotestsrc num-buffers=%1 ! video/x-raw,width=160,height=120,"
                       "framerate=25/1 ! jpegenc ! avimux ! filesink location=\"%2\"")
            .arg(frames)
            .arg(to);
    GstElement* p = gst_parse_launch(line.toUtf8().constData(), nullptr);
    gst_element_set_state(p, GST_STATE_PLAYING);
    GstBus* bus = gst_element_get_bus(p);
    // Waits at most 10 seconds for end of stream or an error before the NULL state releases the
    // pipeline.
    GstMessage* m = gst_bus_timed_pop_filtered(bus, 10 * GST_SECOND,
                                               GstMessageType(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
    if (m)
        gst_message_unref(m);
    gst_object_unref(bus);
    gst_element_set_state(p, GST_STATE_NULL);
    gst_object_unref(p);
}

void PlaybackFolder::ffmpegClip(const QString& name, const QString& picture,
                                const QString& sound) const
{
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-hide_banner",
                            "-loglevel",
                            "error",
                            "-y",
                            "-f",
                            "lavfi",
                            "-i",
                            picture,
                            "-f",
                            "lavfi",
                            "-i",
                            sound,
                            "-c:v",
                            "mpeg4",
                            "-q:v",
                            "4",
                            "-c:a",
                            "pcm_s16le",
                            "-ac",
                            "2",
                            QDir(media()).filePath(name)});
    // Allows up to ten minutes; a timeout, a crash or a nonzero exit ends the whole benchmark with
    // status 1.
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0) {
        std::fprintf(stderr, "ffmpeg could not make %s: %s\n", qPrintable(name),
                     ffmpeg.readAllStandardError().constData());
        std::exit(1);
    }
}

double DayFractionOf(const QTime& t)
{
    // For example, 06:00:00 is 21600000 ms, which gives 0.25 of a day.
    return t.msecsSinceStartOfDay() / 86400000.0;
}

QByteArray TimedRowSql(const QTime& begin, const QString& file)
{
    // The index is HHMMSS, so 14:05:30 gives 140530; 17 significant digits let the day fraction
    // read back as the same double.
    return QStringLiteral("INSERT INTO playad VALUES (%1, %2, '%3', 0, NULL, '');")
        .arg(begin.hour() * 10000 + begin.minute() * 100 + begin.second())
        .arg(DayFractionOf(begin), 0, 'g', 17)
        .arg(file)
        .toUtf8();
}

double RealtimeMs()
{
    // Counts whole microseconds, then divides by 1000 to keep the sub-millisecond part.
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::system_clock::now().time_since_epoch())
               .count()
           / 1000.0;
}
