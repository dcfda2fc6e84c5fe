#pragma once
// The dialog service of the programs: every request is shown as a modal Qt dialog.
#include "Dialogs.h"

class QtDialogService final : public DialogService {
public:
    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    std::optional<QStringList> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialDir,
                                        QWidget* owner) override;
    std::optional<QFont> chooseFont(const QFont& initial, QWidget* owner) override;
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) override;
    QString inputBox(const InputBoxRequest& request) override;
};
