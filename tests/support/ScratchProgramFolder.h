#pragma once
// A scratch program folder for the tests of the language lookup, the About box, launching and
// help: ProgramFolder() names it while the object lives. Language files are written from
// UTF-8 text and stored in code page 936, as delivered.
#include "ProgramFolder.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <array>
#include <gtest/gtest.h>
#include <iconv.h>
#include <optional>

// The text in code page 936.
inline QByteArray ToGbk(const QString& text)
{
    QByteArray in = text.toUtf8();
    QByteArray out(in.size() * 2 + 4, '\0');
    iconv_t cd = iconv_open("CP936", "UTF-8");
    char* inPtr = in.data();
    size_t inLeft = static_cast<size_t>(in.size());
    char* outPtr = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    const size_t result = iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft);
    iconv_close(cd);
    EXPECT_NE(result, static_cast<size_t>(-1)) << "not representable in code page 936";
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

class ScratchProgramFolder {
public:
    ScratchProgramFolder() : scope_(dir_.path()) { }

    QString path(const QString& name) const { return QDir(dir_.path()).filePath(name); }

    void writeFile(const QString& name, const QByteArray& bytes) const
    {
        QDir().mkpath(QFileInfo(path(name)).absolutePath());
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    }

    // Language file 0 (CSimplified.ini) or 1 (CTradition.ini) holding this INI text.
    void writeLanguageFile(int index, const QString& text) const
    {
        writeFile(index == 0 ? QStringLiteral("Language/CSimplified.ini")
                             : QStringLiteral("Language/CTradition.ini"),
                  ToGbk(text));
    }

    // The two language files as the build delivers them.
    void copyDeliveredLanguageFiles() const
    {
        QDir().mkpath(path(QStringLiteral("Language")));
        for (const char* name : {"CSimplified.ini", "CTradition.ini"}) {
            const QString from = QStringLiteral(TEST_PROGRAM_DIR "/Language/") + name;
            const QString to = path(QStringLiteral("Language/") + name);
            QFile::remove(to);
            ASSERT_TRUE(QFile::copy(from, to)) << from.toStdString();
        }
    }

    // An executable that writes its arguments, one a line, into <file>.args when started.
    void writeStubProgram(const QString& name) const
    {
        writeFile(name, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\n");
        QFile::setPermissions(path(name), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

private:
    QTemporaryDir dir_;
    ScopedProgramFolder scope_;
};

// Makes PATH start with a folder (of stub programs) for its lifetime, or hold only that folder.
class ScopedPath {
public:
    enum Mode { Prepend, Only };
    ScopedPath(const QString& folder, Mode mode) : previous_(qgetenv("PATH"))
    {
        const QByteArray dir = QFile::encodeName(folder);
        qputenv("PATH", mode == Only ? dir : dir + ':' + previous_);
    }
    ~ScopedPath() { qputenv("PATH", previous_); }
    ScopedPath(const ScopedPath&) = delete;
    ScopedPath& operator=(const ScopedPath&) = delete;

private:
    QByteArray previous_;
};

// The arguments a stub program noted, once it has run (waits up to 20 s for a started process
// on a loaded machine); nothing when it never ran.
inline std::optional<QStringList> StubArguments(const QString& stubPath)
{
    const QString notes = stubPath + QStringLiteral(".args");
    QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        QFile file(notes);
        if (file.exists() && file.open(QIODevice::ReadOnly)) {
            QByteArray bytes = file.readAll();
            // printf writes at least one line break, also without arguments.
            if (bytes.endsWith('\n')) {
                bytes.chop(1);
                if (bytes.isEmpty())
                    return QStringList();
                return QString::fromUtf8(bytes).split(u'\n');
            }
        }
        QThread::msleep(20);
    }
    return std::nullopt;
}

// A copy of a real program file that carries the version record major.minor.release.build,
// written the way the build embeds it.
inline QString ProgramWithVersion(const ScratchProgramFolder& folder, const QString& name,
                                  std::array<uint16_t, 4> version)
{
    QByteArray record("VERREC01", 8);
    for (uint16_t part : version) {
        record += char(part & 0xff);
        record += char(part >> 8);
    }
    folder.writeFile(name + ".rec", record);
    const QString program = folder.path(name);
    QProcess objcopy;
    objcopy.start("objcopy",
                  {"--add-section", ".verrec=" + folder.path(name + ".rec"), "/bin/true", program});
    EXPECT_TRUE(objcopy.waitForFinished(30000));
    EXPECT_EQ(objcopy.exitCode(), 0) << objcopy.readAllStandardError().toStdString();
    return program;
}
