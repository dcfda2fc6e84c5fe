/*
 * Makes the test clips. A MIDI file is assembled byte by byte here; any other clip comes from
 * ffmpeg, with lavfi sources for the black picture and the generated sound and encoders chosen by
 * the suffix. The sound expression, the beep gate, the flash box and the jump in time stamps
 * together make the four kinds.
 */
#include "SyncClip.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <initializer_list>

namespace {

QByteArray VariableLength(quint32 value)
{
    // Seven bits a byte, most significant first, with the top bit set on all but the last: 4000
    // gives 0x9F 0x20.
    QByteArray bytes(1, char(value & 0x7f));
    while (value >>= 7)
        bytes.prepend(char((value & 0x7f) | 0x80));
    return bytes;
}

QByteArray BigEndian(quint32 value, int size)
{
    QByteArray bytes;
    // Most significant byte first: 1000 in two bytes gives 0x03 0xE8.
    for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
        bytes.append(char((value >> shift) & 0xff));
    return bytes;
}

// A standard MIDI file with one chord (A3, A4, A5 on the square lead, full volume) held from
// its first tick to `seconds`, where the track ends: through the General MIDI sound font it
// sounds at about a quarter of full scale, without dips, from the first millisecond to the
// last. One tick is one millisecond.
QString WriteMidiTone(const QString& path, double seconds)
{
    const quint8 notes[] = {57, 69, 81};
    QByteArray track;
    auto event = [&](quint32 delta, std::initializer_list<int> bytes) {
        track += VariableLength(delta);
        for (int b : bytes)
            track.append(char(b));
    };
    event(0, {0xff, 0x51, 3, 0x0f, 0x42, 0x40}); // a quarter note lasts 1 000 000 us
    event(0, {0xc0, 80});                        // square lead
    event(0, {0xb0, 7, 127});                    // channel volume
    event(0, {0xb0, 11, 127});                   // expression
    for (quint8 note : notes)
        event(0, {0x90, note, 127});
    // The first note-off carries the whole hold in ticks (2.5 s gives 2500) and the others a delta
    // of 0, so all three stop together.
    quint32 delta = quint32(seconds * 1000);
    for (quint8 note : notes) {
        event(delta, {0x80, note, 0});
        delta = 0;
    }
    event(0, {0xff, 0x2f, 0});
    // Six bytes of header data, format 0, one track and 1000 ticks a quarter note; with the tempo
    // of one second a quarter, that makes one tick a millisecond.
    const QByteArray file = QByteArray("MThd") + BigEndian(6, 4) + BigEndian(0, 2)
        + BigEndian(1, 2) + BigEndian(1000, 2) + "MTrk" + BigEndian(track.size(), 4) + track;
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(file) != file.size())
        return out.errorString();
    return {};
}

} // namespace

QString MakeSyncClip(const QString& path, double seconds, SyncClipKind kind)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == "mid")
        return kind == SyncClipKind::Tone ? WriteMidiTone(path, seconds)
                                          : QStringLiteral("no beeping clip of the kind .mid");
    const bool video = suffix == "mpg" || suffix == "avi";
    const QString length = QString::number(seconds, 'f', 3);
    // Multiplies the tone by 1 while mod(t+1, 2) is below 0.1, which is for t in [1, 1.1), [3,
    // 3.1) and so on; the commas are escaped for the filter graph.
    const QString gate = kind == SyncClipKind::BeepFlash ? "*lt(mod(t+1\\,2)\\,0.1)" : "";
    QStringList args{"-hide_banner", "-loglevel", "error", "-y"};
    if (video) {
        QString picture = "color=c=black:s=320x240:r=25:d=" + length;
        // Fills frame n when n+25 is a multiple of 50: frames 25, 75 and so on, which at 25 frames
        // a second fall at 1 s, 3 s and so on.
        if (kind == SyncClipKind::BeepFlash)
            picture += ",drawbox=c=white:t=fill:enable='eq(mod(n+25\\,50)\\,0)'";
        args << "-f" << "lavfi" << "-i" << picture;
    }
    // For second k the sound is silent while the fraction of the second is below 5 + 2 (k mod 30)
    // ms: 11 ms in second 3, and 5 ms again in second 30.
    const QString sound = kind == SyncClipKind::NotchedTone
        ? QStringLiteral("0.2*sin(2*PI*440*t)*gte(mod(t\\,1)\\,(5+2*mod(floor(t)\\,30))/1000)")
        : QStringLiteral("0.5*sin(2*PI*1000*t)") + gate;
    // From 4 s on, every time stamp is moved 0.6 s later, so the gap comes from the time stamps
    // and no samples are removed.
    const QString hole =
        kind == SyncClipKind::ToneWithHole ? ",asetpts='if(gte(T\\,4)\\,PTS+0.6/TB\\,PTS)'" : "";
    args << "-f" << "lavfi" << "-i"
         << QStringLiteral("aevalsrc='%1':s=48000:d=%2%3").arg(sound, length, hole);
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
    // Waits up to ten minutes; a timeout, a crash or a nonzero exit returns ffmpeg's error output
    // followed by QProcess's error text.
    if (!ffmpeg.waitForFinished(600000) || ffmpeg.exitStatus() != QProcess::NormalExit
        || ffmpeg.exitCode() != 0)
        return QStringLiteral("ffmpeg: ") + QString::fromLocal8Bit(ffmpeg.readAllStandardError())
            + ffmpeg.errorString();
    return {};
}
