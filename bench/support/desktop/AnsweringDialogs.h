#pragma once
// A dialog service for the benchmarks, installed for as long as it lives: nothing is shown,
// a question (Yes/No, Yes/No/Cancel) gets the answer given, every other box OK, each file,
// folder, font and colour dialog is cancelled and an input box keeps its proposed text.
// With `echo` each box's caption and the start of its text go there as it comes.
#include "Dialogs.h"

#include <cstdio>

class AnsweringDialogs : public DialogService {
public:
    explicit AnsweringDialogs(MessageAnswer toQuestion, std::FILE* echo = nullptr);

    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    std::optional<QStringList> openFile(const FileDialogRequest&) override { return {}; }
    std::optional<QString> saveFile(const FileDialogRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&, QWidget*) override
    {
        return {};
    }
    std::optional<QFont> chooseFont(const QFont&, QWidget*) override { return {}; }
    std::optional<QColor> chooseColor(const QColor&, QWidget*) override { return {}; }
    QString inputBox(const InputBoxRequest& request) override { return request.proposed; }

private:
    MessageAnswer toQuestion_;
    std::FILE* echo_;
    ScopedDialogService installed_;
};
