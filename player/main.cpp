// Brenvik, the scheduled player. A second start is refused while the first one runs, from the
// first one's first moment; the first one publishes its main window so that a later start
// finds it by its title.
#include "Mainform.h"
#include "PlayerStart.h"
#include "SingleInstance.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <exception>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_zh_CN"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QApplication::installTranslator(&qtTexts);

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
