// The dialog service in force, the message-box shorthand and the desktop version that chooses
// between the native and the classic file dialog.
#include "Dialogs.h"

#include "QtDialogService.h"

namespace {

// Null means the Qt dialogs are in force. Only ScopedDialogService sets and restores this pointer.
DialogService* installedService = nullptr;
int systemMajorVersion = 6;

DialogService& qtDialogs()
{
    // The service is built on the first call that finds no service installed.
    static QtDialogService service;
    return service;
}

} // namespace

DialogService& dialogs()
{
    return installedService ? *installedService : qtDialogs();
}

// Each scope saves the service in force and restores it when it ends. Nested scopes must therefore
// end in the reverse order of their creation.
ScopedDialogService::ScopedDialogService(DialogService& service) : previous_(installedService)
{
    installedService = &service;
}

ScopedDialogService::~ScopedDialogService()
{
    installedService = previous_;
}

MessageAnswer ShowMessageBox(const QString& text, const QString& caption, MessageIcon icon,
                             MessageButtons buttons, bool topmost, QWidget* owner,
                             int defaultButton)
{
    MessageBoxRequest request;
    request.text = text;
    request.caption = caption;
    request.icon = icon;
    request.buttons = buttons;
    request.defaultButton = defaultButton;
    request.topmost = topmost;
    request.owner = owner;
    return dialogs().messageBox(request);
}

int SystemMajorVersion()
{
    return systemMajorVersion;
}

void SetSystemMajorVersion(int major)
{
    systemMajorVersion = major;
}
