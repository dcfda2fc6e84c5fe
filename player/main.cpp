// Brenvik, the scheduled player. A second start is refused while the first one runs, from the
// first one's first moment; the first one publishes its main window so that a later start
// finds it by its title.
#include "InterfaceLanguage.h"
#include "Mainform.h"
#include "PlayerStart.h"
#include "SingleInstance.h"
#include "ThreadMemory.h"

#include <QApplication>

#include <exception>

int main(int argc, char* argv[])
{
    LimitThreadMemory();
    QApplication app(argc, argv);
    // Qt's own dialogs and our layers speak the built-in simplified Chinese until the
    // language choice is applied.
    SetInterfaceLanguage(0);

    SingleInstance instance;
    if (!ClaimPlayerStart(instance))
        return 0;

    QApplication::setApplicationName(QStringLiteral("Player"));
    QApplication::setQuitOnLastWindowClosed(false);
    try {
        TForm1 Form1;
        instance.publishWindow(&Form1);
        QObject::connect(&Form1, &TForm1::closed, &app, &QApplication::quit);
        Form1.show();
        app.exec();
    } catch (const std::exception& error) {
        ShowExceptionBox(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowExceptionBox(QString());
    }
    return 0;
}
