// Quarsel, the database maintenance tool: one window, no arguments read.
#include "Dialogs.h"
#include "InterfaceLanguage.h"
#include "Unit1.h"
#include <QApplication>
#include <exception>

namespace {

const QString kTitle = QStringLiteral("Quarsel");

// The application's error box: the error's text under the application's title.
void ShowApplicationError(const QString& text)
{
    ShowMessageBox(text, kTitle, MessageIcon::Error, MessageButtons::Ok, false, nullptr);
}

// An error that escapes a handler is shown in the error box, and the window stays usable.
class QuarselApplication : public QApplication {
public:
    using QApplication::QApplication;

    bool notify(QObject* receiver, QEvent* event) override
    {
        try {
            return QApplication::notify(receiver, event);
        } catch (const std::exception& error) {
            ShowApplicationError(QString::fromLocal8Bit(error.what()));
        } catch (...) {
            ShowApplicationError(QString());
        }
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QuarselApplication app(argc, argv);
    // The application's name stays out of the window titles: every caption shows exactly
    // as written.
    QApplication::setApplicationName(kTitle);
    // The tool's texts are simplified Chinese; Qt's own dialogs and our layers follow.
    SetInterfaceLanguage(0);
    try {
        quarsel::TForm1 form;
        form.show();
        return QApplication::exec();
    } catch (const std::exception& error) {
        ShowApplicationError(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        ShowApplicationError(QString());
    }
    return 1;
}
