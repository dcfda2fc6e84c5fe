// The start-up of both main windows with large settings and language files: Tollander with a
// language file of 1.8 MB, Brenvik with an option.ini of 16 MB (each the delivered or usual
// content followed by filler keys). Timed: the creation of the main window, which runs its
// whole start-up (settings, language, ApplyLanguage), in a scratch program folder, each start
// in a fresh process. Beside each, its floor: the least a start of that kind costs, an empty
// main window created and the large file read whole, in a fresh process as well.
//
// Run by hand: build/bench/start_up_bench [runs]
#include "AnsweringDialogs.h"
#include "BenchSetting.h"
#include "FloorFigure.h"
#include "Main.h"
#include "Mainform.h"
#include "ProgramFolder.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMainWindow>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <iconv.h>

namespace {

bool WriteFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
           && file.write(bytes) == bytes.size();
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The text followed by a section of filler keys up to `size` bytes, each value `filler`.
QByteArray Padded(QByteArray text, qsizetype size, const QByteArray& filler)
{
    text += "\n[Filler]\n";
    for (int i = 0; text.size() < size; ++i)
        text += "Key" + QByteArray::number(i) + "=" + filler + "\n";
    return text;
}

// A Chinese text in code page 936, as the language files hold it.
QByteArray Gbk(const QString& text)
{
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2, '\0');
    iconv_t cd = iconv_open("CP936", "UTF-8");
    char* inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char* outPtr = out.data();
    size_t outLeft = size_t(out.size());
    iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    out.truncate(out.size() - qsizetype(outLeft));
    return out;
}

// Each start in a process of its own, as a real start is: this program runs itself again
// with "--once <program> <folder>", which times one creation of the main window (or, for the
// program "floor:<file>", of an empty main window and the reading of that file). The best.
double Time(const char* what, const QString& program, const QString& folder, int runs)
{
    double best = 1e300;
    double total = 0;
    for (int run = 0; run < runs; ++run) {
        QProcess once;
        once.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        once.start(QCoreApplication::applicationFilePath(),
                   {QStringLiteral("--once"), program, folder});
        once.waitForFinished(-1);
        const double ms = once.readAllStandardOutput().trimmed().toDouble();
        best = std::min(best, ms);
        total += ms;
        std::printf("%s run %d: %.1f ms\n", what, run + 1, ms);
    }
    std::printf("%s: best %.1f ms, mean %.1f ms over %d runs\n", what, best, total / runs, runs);
    return best;
}

int Once(const QString& program, const QString& folder)
{
    qputenv("LUMARRA_AUTOSTART_DIR", QFile::encodeName(folder + "/autostart"));
    qputenv("LUMARRA_REGISTRY_MACHINE", QFile::encodeName(folder + "/machine.json"));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder + "/config"));
    ScopedProgramFolder programFolder(folder);
    AnsweringDialogs dialogs(MessageAnswer::Yes);
    QElapsedTimer clock;
    clock.start();
    if (program.startsWith(QLatin1String("floor:"))) {
        QMainWindow window;
        QFile file(QDir(folder).filePath(program.mid(6)));
        if (!file.open(QIODevice::ReadOnly) || file.readAll().isEmpty())
            return 1;
    } else if (program == "Tollander") {
        TMainForm form; // its start-up runs as the program's entry runs it
        form.FormCreate();
    } else {
        TForm1 form;
    }
    std::printf("%.1f\n", clock.nsecsElapsed() / 1e6);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    SetEnvironmentDefault("QT_QPA_PLATFORM", "offscreen");
    qputenv("MEDIA_PLAYER_OUTPUT", "fake");
    QApplication app(argc, argv);
    if (argc == 4 && QByteArray(argv[1]) == "--once")
        return Once(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
    const int runs = std::max(1, CountArgument(argc, argv, 1, 3));

    QTemporaryDir folder;

    const QString delivered = ProgramFile(QStringLiteral("Language/"));
    bool ok = WriteFile(folder.filePath("Language/CSimplified.ini"),
                        Padded(ReadFile(delivered + "CSimplified.ini"), 1800 * 1024,
                               Gbk(QStringLiteral("没有人读取的填充文字，没有人读取的填充文字"))))
              && WriteFile(folder.filePath("Language/CTradition.ini"),
                           ReadFile(delivered + "CTradition.ini"))
              && WriteFile(folder.filePath("language.ini"), "[Language]\nlanguage=0\n")
              && QFile::copy(ProgramFile(QStringLiteral("play.mdb")), folder.filePath("play.mdb"));
    const QByteArray options =
        "[Dir]\ndirectory=/srv/media/timed\nPlayDir=/srv/media/rotation\n"
        "[DataBase]\nkind=Access\n"
        "[Option]\nPlayKind=4\nPlay=1204\nAuto=0\nEnd=\nDate=\nTime=\nSchedule=\n"
        "[Window]\nShow=1\n"
        "[Caution]\nUse=1\nPosition=0\nSpeed=7\nCycles=3\nText=extra\nShowAddition=1\n"
        "FontName=Tahoma\nCharset=134\nFontSize=14\nFontStyle=1\n";
    ok = ok
         && WriteFile(folder.filePath("option.ini"),
                      Padded(options, 16 * 1024 * 1024, "filler text of a key nobody reads"));
    if (!ok) {
        std::fprintf(stderr, "cannot prepare the program folder in %s\n",
                     qPrintable(folder.path()));
        return 1;
    }

    const double tollander = Time("Tollander main window, 1.8 MB language file",
                                  QStringLiteral("Tollander"), folder.path(), runs);
    const double tollanderFloor =
        Time("empty main window, 1.8 MB language file read",
             QStringLiteral("floor:Language/CSimplified.ini"), folder.path(), runs);
    const double brenvik = Time("Brenvik main window, 16 MB option.ini", QStringLiteral("Brenvik"),
                                folder.path(), runs);
    const double brenvikFloor = Time("empty main window, 16 MB option.ini read",
                                     QStringLiteral("floor:option.ini"), folder.path(), runs);
    PrintBesideFloor("Tollander start, best (floor: empty window + read)", tollander,
                     tollanderFloor, "ms");
    PrintBesideFloor("Brenvik start, best (floor: empty window + read)", brenvik, brenvikFloor,
                     "ms");
    return 0;
}
