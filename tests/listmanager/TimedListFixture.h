#pragma once
// The main window over a scratch program folder, for the tests of the automatic and the
// manual page and the play-list writer: pinned date and time formats, media players on fake
// sinks, a folder of real clips under chosen names, and the rows of playad read back.
#include "MainFormFixture.h"

#include "FileSystemControls.h"
#include "MediaPlayer.h"
#include "MessageText.h"

#include <QTemporaryDir>
#include <sqlite3.h>

struct PlayadRow {
    qint64 index;
    QString playlist;
    bool mute;
    QString ad;
    QString week; // "<null>" when not assigned
};

class TimedListTest : public MainFormTest {
protected:
    TimedListTest() : formats_(localeFormats())
    {
        SetLocaleFormats({QStringLiteral("yyyy/M/d"), QStringLiteral("H:mm:ss"),
                          QStringLiteral("H:mm"), u'/', u':'});
        qputenv("MEDIA_PLAYER_OUTPUT", "fake");
    }
    ~TimedListTest() override
    {
        form.reset();
        qunsetenv("MEDIA_PLAYER_OUTPUT");
        SetLocaleFormats(formats_);
    }

    // Starts the window on a playad of n every-day rows, in the simplified texts.
    TMainForm& startWith(int playadRows)
    {
        writeDatabase(playadRows);
        writeLanguageChoice("0");
        return start();
    }

    // A media file in the folder of clips: a copy of the clip of tests/data/media.
    QString addClip(const QString& name, const QString& clip = QStringLiteral("clip.mp3"))
    {
        const QString path = QDir(media_.path()).filePath(name);
        QFile::copy(QStringLiteral(TEST_DATA_DIR "/media/") + clip, path);
        return path;
    }
    // Shows the folder of clips in a file list and selects one file (none for an empty name).
    void select(FileListBox* list, const QString& name)
    {
        list->SetDirectory(media_.path());
        list->ClearSelection();
        for (int i = 0; i < list->Count(); ++i) {
            if (list->item(i)->text() == name) {
                list->SetItemIndex(i);
                list->SetSelected(i, true);
            }
        }
    }

    // The rows of playad in index order.
    std::vector<PlayadRow> playad()
    {
        std::vector<PlayadRow> rows;
        sqlite3* db = nullptr;
        const QByteArray file = QFile::encodeName(folder.path(QStringLiteral("play.mdb")));
        EXPECT_EQ(sqlite3_open(file.constData(), &db), SQLITE_OK);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db,
                           "select \"index\", playlist, mute, ad, coalesce(week, '<null>') "
                           "from playad order by \"index\"",
                           -1, &st, nullptr);
        auto text = [st](int col) {
            return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)));
        };
        while (sqlite3_step(st) == SQLITE_ROW)
            rows.push_back({sqlite3_column_int64(st, 0), text(1), sqlite3_column_int(st, 2) != 0,
                            text(3), text(4)});
        sqlite3_finalize(st);
        sqlite3_close(db);
        return rows;
    }

    // Fills a grid with rows of these start times (file fN.mpg, caption cN).
    void fillGrid(PreviewGrid* grid, const QStringList& starts)
    {
        grid->SetRowCount(int32_t(starts.size()) + 1);
        for (int i = 0; i < starts.size(); ++i) {
            grid->SetCells(kColNumber, i + 1, QString::number(i + 1));
            grid->SetCells(kColStart, i + 1, starts[i]);
            grid->SetCells(kColFile, i + 1, QStringLiteral("f%1.mpg").arg(i + 1));
            grid->SetCells(kColDuration, i + 1, QStringLiteral("00:10:00"));
            grid->SetCells(kColCaption, i + 1, QStringLiteral("c%1").arg(i + 1));
        }
    }

    QString message(const char* key) { return GetMessageText(QString::fromLatin1(key), 0); }

    QTemporaryDir media_;

private:
    LocaleFormats formats_;
};
