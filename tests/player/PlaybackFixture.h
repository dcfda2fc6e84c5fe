#pragma once
// The player's main window over a scratch play.mdb and a folder of real clips (played through
// fake sinks), with the fake clock, the dialog test double and the end-of-list actions
// recorded instead of performed.
#include "DataSet.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "PlayDatabase.h"
#include "PlayWindow.h"
#include "PlayerFixture.h"
#include "SoundVolume.h"

#include <QAction>
#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>
#include <vector>

class RecordingForm : public TForm1 {
public:
    std::vector<int> actions;
    void PerformSystemAction(uint8_t code) override { actions.push_back(code); }
};

class PlaybackTest : public PlayerTest {
protected:
    PlaybackTest()
    {
        chooseLanguage(0);
        MakePlayDatabase(folder.path(QString()));
        QDir().mkpath(media());
        waveOutSetVolume(0xFFFFFFFFu);
    }
    ~PlaybackTest() override { waveOutSetVolume(0xFFFFFFFFu); }

    QString media() const { return folder.path(QStringLiteral("media")); }

    // A copy of a test clip under another name in the media folder.
    void clip(const QString& name, const QString& from = QStringLiteral("clip.mpg")) const
    {
        const QString to = QDir(media()).filePath(name);
        QFile::remove(to);
        ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_DATA_DIR "/media/") + from, to));
    }

    void sql(const QString& statement) const
    {
        ExecSql(folder.path("play.mdb"), statement.toUtf8());
    }

    // A timed row: its code, begin time of day, file and mute.
    void timedRow(int index, const QTime& begin, const QString& file, bool mute = false,
                  const QString& ad = QString()) const
    {
        sql(QStringLiteral("INSERT INTO playad (\"index\", begintime, playlist, mute, ad, week) "
                           "VALUES (%1, %2, '%3', %4, %5, '一周七天')")
                .arg(index)
                .arg(begin.msecsSinceStartOfDay() / 86400000.0, 0, 'g', 17)
                .arg(file)
                .arg(mute ? 1 : 0)
                .arg(ad.isNull() ? QStringLiteral("NULL") : "'" + ad + "'"));
    }
    void rotationRow(const QString& file, const QString& table = QStringLiteral("recycle"),
                     int order = 0) const
    {
        if (table == QStringLiteral("recycle"))
            sql(QStringLiteral("INSERT INTO recycle (id, file) VALUES (0, '%1')").arg(file));
        else
            sql(QStringLiteral("INSERT INTO slotrecycle (\"order\", file) VALUES (%1, '%2')")
                    .arg(order)
                    .arg(file));
    }
    void slotRow(int id, const QTime& start, const QTime& end) const
    {
        sql(QStringLiteral(
                "INSERT INTO slot (id, start, \"end\", week) VALUES (%1, %2, %3, '一周七天')")
                .arg(id)
                .arg(start.msecsSinceStartOfDay() / 86400000.0, 0, 'g', 17)
                .arg(end.msecsSinceStartOfDay() / 86400000.0, 0, 'g', 17));
    }

    // option.ini for a play mode, its [Option] Play digits and End action.
    void options(int mode, const QString& play = QStringLiteral("0000"),
                 const QString& end = QString()) const
    {
        writeOptions(QStringLiteral("[Dir]\ndirectory=%1\nPlayDir=%1\n[DataBase]\nkind=Access\n"
                                    "[Option]\nPlayKind=%2\nPlay=%3\nAuto=0\nEnd=%4\n"
                                    "[Caution]\nUse=1\n")
                         .arg(media())
                         .arg(mode)
                         .arg(play, end));
    }

    // Another play list file, fresh.mdb in the folder `where`, whose rotation is the clip n.mpg.
    QString freshList(const QString& where) const
    {
        clip("n.mpg");
        const QString fresh = MakePlayDatabase(where, "fresh.mdb");
        ExecSql(fresh, "INSERT INTO recycle (id, file) VALUES (0, 'n.mpg')");
        return fresh;
    }

    RecordingForm& startForm()
    {
        auto* f = new RecordingForm;
        form.reset(f);
        return *f;
    }

    // Waits (on a loaded machine, generously) while the event loop runs, noting every item
    // that starts playing.
    bool waitFor(const std::function<bool()>& done, int timeoutMs = 30000)
    {
        return QTest::qWaitFor(
            [&] {
                noteItem();
                return done();
            },
            timeoutMs);
    }
    void noteItem()
    {
        const QString title = form->Form2->windowTitle();
        if (title != lastTitle_) {
            lastTitle_ = title;
            titles.push_back(QFileInfo(title).fileName());
        }
    }
    bool stopped() const { return form->btn_Start->isEnabled(); }
    // Counts into `ends` every end of play of the rotation players of a form.
    static void countEndsOfPlay(TForm1& f, int& ends)
    {
        for (MediaPlayer* p : {f.mp1, f.mp2})
            QObject::connect(p, &MediaPlayer::notify, [&ends](const MediaNotification& n) {
                if (n.mode == MediaMode::Playing && n.position > 1000) // an end of play
                    ++ends;
            });
    }

    std::vector<QString> titles; // the play window's titles in turn
private:
    QString lastTitle_;
};
