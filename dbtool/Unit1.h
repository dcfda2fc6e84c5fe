#pragma once
// Quarsel's main window: three commands that hand a play-list database to the maintenance
// command registered for such files (compact and repair, compact into a copy, convert into a
// copy), each after asking for the files, and the About box and the support form.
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
    // Runs the command and waits for its end.
    std::function<CommandOutcome(const QString&, const QStringList&)> runProgram;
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

private:
    struct CommandTexts;
    void runCommand(const CommandTexts& texts, const QString& switchText, bool withTarget);
    void createControls();
    void createMenu();

    TForm1Services services_;
    bool centred_ = false;
};

} // namespace quarsel
