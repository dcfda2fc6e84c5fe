#pragma once
// A main window over a scratch program folder, with scripted dialogs and a fixed clock, for
// the tests that drive TMainForm through its handlers.
#include "Clock.h"
#include "LocaleFormat.h"
#include "Main.h"
#include "ScratchProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QDir>
#include <gtest/gtest.h>
#include <memory>
#include <sqlite3.h>

// The delivered play.mdb copied to file, holding n rows of playad.
inline void WritePlayDatabase(const QString& file, int playadRows)
{
    QFile::remove(file);
    ASSERT_TRUE(QFile::copy(QStringLiteral(TEST_PROGRAM_DIR "/play.mdb"), file));
    QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(file).constData(), &db), SQLITE_OK);
    QByteArray sql = "delete from playad;";
    for (int i = 0; i < playadRows; ++i)
        sql += "insert into playad values(" + QByteArray::number(80000 + i * 100)
               + ", 0.3333, 'a.mpg', 0, '', null);";
    EXPECT_EQ(sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
        << sqlite3_errmsg(db);
    sqlite3_close(db);
}

class MainFormTest : public ::testing::Test {
protected:
    MainFormTest() : clock(QDateTime(QDate(2026, 3, 4), QTime(23, 30, 0)))
    {
        folder.copyDeliveredLanguageFiles();
    }

    void writeLanguageChoice(const QByteArray& value)
    {
        folder.writeFile(QStringLiteral("language.ini"), "[Language]\nlanguage=" + value + "\n");
    }
    void writeDatabase(int playadRows)
    {
        WritePlayDatabase(folder.path(QStringLiteral("play.mdb")), playadRows);
    }
    // Creates the window and runs its start-up.
    TMainForm& start()
    {
        form = std::make_unique<TMainForm>();
        form->RunModal = [this](QDialog& dialog) {
            modalShown.push_back(dialog.metaObject()->className());
            if (answerModal)
                answerModal(dialog);
            return 0;
        };
        form->FormCreate();
        return *form;
    }
    void showPage(QWidget* page) { form->pgc1->setCurrentWidget(page); }

    ScratchProgramFolder folder;
    FakeClock clock;
    ScopedClock clockScope{clock};
    ScopedScriptedDialogs dialogs;
    std::unique_ptr<TMainForm> form;
    std::vector<std::string> modalShown;
    std::function<void(QDialog&)> answerModal;
};
