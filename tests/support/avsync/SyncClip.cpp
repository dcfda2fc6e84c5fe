#include "SyncClip.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>

QString MakeSyncClip(const QString& path, double seconds, SyncClipKind kind)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    const bool video = suffix == "mpg" || suffix == "avi";
    const QString length = QString::number(seconds, 'f', 3);
    const QString gate = kind == SyncClipKind::BeepFlash ? "*lt(mod(t+1\\,2)\\,0.1)" : "";
    QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
    if (video) {
        QString picture = "color=c=black:s=320x240:r=25:d=" + length;
        if (kind == SyncClipKind::BeepFlash)
            picture += ",drawbox=c=white:t=fill:enable='eq(mod(n+25\\,50)\\,0)'";
        args << "-f" << "lavfi" << "-i" << picture;
    }
    const QString hole =
        kind == SyncClipKind::ToneWithHole ? ",asetpts='if(gte(T\\,4)\\,PTS+0.6/TB\\,PTS)'" : "";
    args << "-f" << "lavfi" << "-i"
         << QStringLiteral("aevalsrc='0.5*sin(2*PI*1000*t)%1':s=48000:d=%2%3")
                .arg(gate, length, hole);
    if (suffix == "mpg")
        args << "-c:v" << "mpeg1video" << "-q:v" << "4" << "-c:a" << "mp2" << "-b:a" << "192k"
             << "-f" << "mpeg";
    else if (suffix == "avi")
        args << "-c:v" << "mpeg4" << "-q:v" << "4" << "-c:a" << "pcm_s16le";
    else if (suffix == "mp3")
        args << "-c:a" << "libmp3lame" << "-b:a" << "128k";
    else if (suffix == "wma")
        args << "-c:a" << "wmav2" << "-b:a" << "128k" << "-f" << "asf";
    else if (suffix != "wav")
        return QStringLiteral("no clip of the kind .%1").arg(suffix);
    args << "-ac" << "2" << path;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", args);
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg: ") + QString::fromLocal8Bit(ffmpeg.readAllStandardError())
            + ffmpeg.errorString();
    return {};
}
