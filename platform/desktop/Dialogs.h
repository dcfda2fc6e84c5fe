#pragma once
// Message boxes and the standard dialogs, behind one service. Production shows Qt dialogs;
// tests install a scripted service that answers and records every dialog shown.
#include <QColor>
#include <QFont>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

enum class MessageIcon { None, Error, Question, Warning, Information };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageBoxRequest {
    QString text;
    QString caption;
    MessageIcon icon = MessageIcon::None;
    MessageButtons buttons = MessageButtons::Ok;
    int defaultButton = 0; // 0 first button, 1 second, 2 third
    bool topmost = false;
    QWidget* owner = nullptr; // no owner: a box of its own on the desktop
};

struct FileDialogRequest {
    QString title;
    QString defaultExtension; // ".exe", ".chm" ...
    QString fileName;         // proposed file name
    QString filter;           // "text|*.a;*.b|text|*.c" pairs, empty for none; "*.exe" shows
                              // executable files, since programs have no suffix here
    int filterIndex = 1;      // 1-based, as in the designs
    QString initialDir;
    QString okButtonLabel; // empty: the dialog's own
    bool native = false;   // the desktop's own dialog (the newer style)
    bool multiSelect = false;
    QWidget* owner = nullptr;
};

struct InputBoxRequest {
    QString caption;
    QString prompt;
    QString proposed;
};

class DialogService {
public:
    virtual ~DialogService() = default;
    // The button pressed. Esc and the close box answer Cancel (OK on a box with only OK);
    // a Yes/No box has neither and must be answered.
    virtual MessageAnswer messageBox(const MessageBoxRequest& request) = 0;
    // Chosen file names (one unless multiSelect), or nothing when cancelled.
    virtual std::optional<QStringList> openFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> saveFile(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& initialDir,
                                                QWidget* owner) = 0;
    virtual std::optional<QFont> chooseFont(const QFont& initial, QWidget* owner) = 0;
    virtual std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) = 0;
    // Returns the answer, or the proposed text when cancelled.
    virtual QString inputBox(const InputBoxRequest& request) = 0;
};

// The service in force: Qt dialogs unless a test installed another.
DialogService& dialogs();

class ScopedDialogService {
public:
    explicit ScopedDialogService(DialogService& service);
    ~ScopedDialogService();
    ScopedDialogService(const ScopedDialogService&) = delete;
    ScopedDialogService& operator=(const ScopedDialogService&) = delete;

private:
    DialogService* previous_;
};

// Shorthand for the common case.
MessageAnswer ShowMessageBox(const QString& text, const QString& caption, MessageIcon icon,
                             MessageButtons buttons = MessageButtons::Ok, bool topmost = true,
                             QWidget* owner = nullptr, int defaultButton = 0);

// The major version of the desktop in the designs' terms: above 5 means the newer, native
// file dialog. 6 unless a test sets another.
int SystemMajorVersion();
void SetSystemMajorVersion(int major); // tests
