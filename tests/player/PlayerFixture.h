#pragma once
// A scratch program folder with the delivered language files, the dialog test double, a
// fixed clock and date format, and a scratch configuration folder for the player's tests.
#include "Clock.h"
#include "LanguageChoice.h"
#include "LocaleFormat.h"
#include "Mainform.h"
#include "MessageText.h"
#include "OptionFile.h"
#include "ScratchProgramFolder.h"
#include "ScriptedDialogs.h"

#include <QLabel>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

class ScopedConfigHome {
public:
    ScopedConfigHome() : previous_(qgetenv("XDG_CONFIG_HOME"))
    {
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(dir_.path()));
    }
    ~ScopedConfigHome() { qputenv("XDG_CONFIG_HOME", previous_); }
    ScopedConfigHome(const ScopedConfigHome&) = delete;
    ScopedConfigHome& operator=(const ScopedConfigHome&) = delete;

private:
    QTemporaryDir dir_;
    QByteArray previous_;
};

// Sets an environment variable for its lifetime.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QString& value)
        : name_(name), previous_(qgetenv(name))
    {
        qputenv(name, QFile::encodeName(value));
    }
    ~ScopedEnvironment()
    {
        if (previous_.isNull())
            qunsetenv(name_);
        else
            qputenv(name_, previous_);
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    QByteArray previous_;
};

class PlayerTest : public ::testing::Test {
protected:
    PlayerTest()
    {
        SetLocaleFormats({QStringLiteral("yyyy-M-d"), QStringLiteral("H:mm:ss"),
                          QStringLiteral("H:mm"), u'-', u':'});
        folder.copyDeliveredLanguageFiles();
    }

    void writeOptions(const QString& text) const { folder.writeFile("option.ini", text.toUtf8()); }
    void chooseLanguage(int index) const { ASSERT_TRUE(WriteLanguageChoice(index)); }

    // The main window, created (and started up) now.
    TForm1& start()
    {
        form = std::make_unique<TForm1>();
        // A system action reached by a test goes to a bus where nothing answers.
        form->logindBusAddress = QStringLiteral("unix:path=/nonexistent/player-test-bus");
        return *form;
    }

    ScopedConfigHome config;
    ScratchProgramFolder folder;
    FakeClock clock{QDateTime(QDate(2026, 5, 12), QTime(14, 30, 0))};
    ScopedClock useClock{clock};
    ScopedScriptedDialogs dialogs;
    // The machine's registry and autostart entries stay out of reach of every test.
    ScopedEnvironment machineStore{"LUMARRA_REGISTRY_MACHINE",
                                   folder.path("machine/registry.json")};
    ScopedEnvironment autostartFolder{"LUMARRA_AUTOSTART_DIR", folder.path("autostart")};
    std::unique_ptr<TForm1> form;
};
