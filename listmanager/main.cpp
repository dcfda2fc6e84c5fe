// Tollander, the play-list manager: the main window and its dialogs, then the event loop.
#include "Main.h"
#include "About.h"
#include "Caution.h"
#include "Creatdata.h"
#include "Dialogs.h"
#include "InterfaceLanguage.h"
#include "Settime.h"
#include "ThreadMemory.h"

#include <QApplication>
#include <exception>

int main(int argc, char* argv[])
{
    LimitThreadMemory(); // it plays items to try them, MIDI among them
    QApplication app(argc, argv);
    // Qt's own dialogs and our layers speak the built-in simplified Chinese until the
    // language choice is applied.
    SetInterfaceLanguage(0);
    try {
        TMainForm mainForm;
        mainForm.FormCreate();
        // The forms made at start stay hidden; the commands that show them make their own.
        TAboutBox aboutBox([&mainForm] { return mainForm.FLanguage; });
        TForm_SetTime setTime(&mainForm, &mainForm);
        TForm_Caution caution(&mainForm, &mainForm);
        TForm3 progress([&mainForm] { return mainForm.FLanguage; });
        mainForm.showMaximized();
        return app.exec();
    } catch (const std::exception& error) {
        ShowMessageBox(QString::fromLocal8Bit(error.what()), QCoreApplication::applicationName(),
                       MessageIcon::Error, MessageButtons::Ok, false);
    } catch (...) {
        ShowMessageBox(QString(), QCoreApplication::applicationName(), MessageIcon::Error,
                       MessageButtons::Ok, false);
    }
    return 1;
}
