#pragma once
// Quarsel's main window: three commands that hand a play-list database to the maintenance
// command registered for such files (compact and repair, compact into a copy, convert into a
// copy), each after asking for the files, and the About box and the support form. While a
// command runs, the window answers but its commands and menus are unavailable; the outcome is
// shown when the command has ended.
#include "CommandOutcome.h"
#include "Dialogs.h"
#include <QMainWindow>
#include <functional>

class QAction;
class QGroupBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace quarsel {

// What the window reaches outside itself; the tests replace both.
struct TForm1Services {
    std::function<QString()> readMdbCommand; // the value mdb
    // Starts the command and returns; calls back with the outcome once the command has ended,
    // on the window's thread, while the window goes on answering.
    std::function<void(const QString&, const QStringList&, CommandDone)> runProgram;
    static TForm1Services system();
};

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    explicit TForm1(TForm1Services services = TForm1Services::system(), QWidget* parent = nullptr);

    // Handlers, named after their components.
    void FormCreate();
    void Button1Click(); // compact and repair
    void Button2Click(); // compact into a copy
    void Button3Click(); // convert into a copy
    void N2Click();      // the support form
    void N3Click();      // the About box
    void X1Click();      // exit

    // The dialogs as the window asks for them.
    FileDialogRequest OPData();
    FileDialogRequest SaveData();

    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QPushButton* Button3 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QAction* Action1 = nullptr;
    QAction* Action2 = nullptr;
    QAction* Action3 = nullptr;
    QMenu* N4 = nullptr;
    QAction* N5 = nullptr;
    QAction* N6 = nullptr;
    QAction* ACCESS20001 = nullptr;
    QAction* N7 = nullptr;
    QAction* X1 = nullptr;
    QMenu* N1 = nullptr;
    QAction* N2 = nullptr;
    QAction* N3 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    // Closing waits until the running command has ended.
    void closeEvent(QCloseEvent* event) override;

private:
    struct CommandTexts;
    void runCommand(const CommandTexts& texts, const QString& switchText, bool withTarget);
    void showOutcome(const CommandTexts& texts, const QString& program, const QString& source,
                     const QString& target, const CommandOutcome& outcome);
    // Makes the commands and the menus unavailable while a command runs, and available again.
    void setRunning(bool running);
    void createControls();
    void createMenu();

    TForm1Services services_;
    bool centred_ = false;
    bool commandsAvailable_ = true; // false when no command is registered at the start
    bool running_ = false;
};

} // namespace quarsel
