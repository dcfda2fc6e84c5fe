// Tollander, the play-list manager: the main window and its dialogs, then the event loop.
#include "About.h"
#include "Caution.h"
#include "Creatdata.h"
#include "Dialogs.h"
#include "Main.h"
#include "Settime.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The standard buttons of Qt's own dialogs in Chinese.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(&qtTexts);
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
