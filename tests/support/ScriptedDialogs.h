#pragma once
// A dialog service for tests: it records every request in order and answers from queues that
// the test fills beforehand. Nothing is shown.
//
//     ScopedScriptedDialogs dialogs;              // installed until the end of the scope
//     dialogs.answerMessage(MessageAnswer::No);   // the next message box answers No
//     dialogs.answerOpenFile({"/x/y.mp3"});       // the next open dialog chooses this file
//     form.runSomething();
//     EXPECT_EQ(dialogs.lastMessage().text, "...");
//     EXPECT_TRUE(dialogs.allAnswersUsed());
//
// When nothing is scripted, a message box answers its first button (OK or Yes), a file,
// folder, font or colour dialog is cancelled, and the input box is cancelled (it returns the
// proposed answer). strict() turns such an unscripted dialog into a test failure.
#include "Dialogs.h"

#include <gtest/gtest.h>

#include <deque>
#include <vector>

struct FolderRequest {
    QString title;
    QString initialDir;
    QWidget* owner = nullptr;
};

struct FontRequest {
    QFont initial;
    QWidget* owner = nullptr;
};

struct ColorRequest {
    QColor initial;
    QWidget* owner = nullptr;
};

enum class DialogKind { Message, OpenFile, SaveFile, Folder, Font, Color, Input };

class ScriptedDialogs : public DialogService {
public:
    // ---- scripting: each call queues the answer of the next dialog of its kind ----
    ScriptedDialogs& answerMessage(MessageAnswer answer);
    ScriptedDialogs& answerOpenFile(const QStringList& files);
    ScriptedDialogs& cancelNextOpenFile();
    ScriptedDialogs& answerSaveFile(const QString& file);
    ScriptedDialogs& cancelNextSaveFile();
    ScriptedDialogs& answerFolder(const QString& folder);
    ScriptedDialogs& cancelNextFolder();
    ScriptedDialogs& answerFont(const QFont& font);
    ScriptedDialogs& cancelNextFont();
    ScriptedDialogs& answerColor(const QColor& color);
    ScriptedDialogs& cancelNextColor();
    ScriptedDialogs& answerInput(const QString& text);
    ScriptedDialogs& cancelNextInput();

    // Every dialog shown without a scripted answer fails the running test.
    ScriptedDialogs& strict(bool on = true);

    // ---- what was shown ----
    const std::vector<MessageBoxRequest>& messages() const { return messages_; }
    const MessageBoxRequest& lastMessage() const; // fails the test when there is none
    QStringList messageTexts() const;
    const std::vector<FileDialogRequest>& openFileRequests() const { return openFiles_; }
    const std::vector<FileDialogRequest>& saveFileRequests() const { return saveFiles_; }
    const std::vector<FolderRequest>& folderRequests() const { return folders_; }
    const std::vector<FontRequest>& fontRequests() const { return fonts_; }
    const std::vector<ColorRequest>& colorRequests() const { return colors_; }
    const std::vector<InputBoxRequest>& inputRequests() const { return inputs_; }
    // Every dialog of every kind in the order shown.
    const std::vector<DialogKind>& order() const { return order_; }
    // One line per dialog shown, in order, e.g. "message [caption] text" (for failure output).
    QStringList log() const { return log_; }
    int shownCount() const { return static_cast<int>(order_.size()); }
    // Dialogs shown without a scripted answer (default answers given).
    QStringList unscripted() const { return unscripted_; }

    // ---- assertions with a readable failure ----
    ::testing::AssertionResult nothingShown() const;
    ::testing::AssertionResult allAnswersUsed() const;
    ::testing::AssertionResult noUnscripted() const;

    // Forgets what was shown and every queued answer.
    void clear();

    // ---- DialogService ----
    MessageAnswer messageBox(const MessageBoxRequest& request) override;
    std::optional<QStringList> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& initialDir,
                                        QWidget* owner) override;
    std::optional<QFont> chooseFont(const QFont& initial, QWidget* owner) override;
    std::optional<QColor> chooseColor(const QColor& initial, QWidget* owner) override;
    QString inputBox(const InputBoxRequest& request) override;

private:
    void record(DialogKind kind, const QString& line, bool scripted);
    int queuedCount() const;

    bool strict_ = false;
    std::deque<MessageAnswer> messageAnswers_;
    std::deque<std::optional<QStringList>> openAnswers_;
    std::deque<std::optional<QString>> saveAnswers_;
    std::deque<std::optional<QString>> folderAnswers_;
    std::deque<std::optional<QFont>> fontAnswers_;
    std::deque<std::optional<QColor>> colorAnswers_;
    std::deque<std::optional<QString>> inputAnswers_;

    std::vector<MessageBoxRequest> messages_;
    std::vector<FileDialogRequest> openFiles_;
    std::vector<FileDialogRequest> saveFiles_;
    std::vector<FolderRequest> folders_;
    std::vector<FontRequest> fonts_;
    std::vector<ColorRequest> colors_;
    std::vector<InputBoxRequest> inputs_;
    std::vector<DialogKind> order_;
    QStringList log_;
    QStringList unscripted_;
};

// A ScriptedDialogs installed as the dialog service for its lifetime.
class ScopedScriptedDialogs : public ScriptedDialogs {
public:
    ScopedScriptedDialogs() : install_(*this) { }

private:
    ScopedDialogService install_;
};

// Sets SystemMajorVersion() for its lifetime (5: classic file dialogs, 6: native ones).
class ScopedSystemMajorVersion {
public:
    explicit ScopedSystemMajorVersion(int major);
    ~ScopedSystemMajorVersion();
    ScopedSystemMajorVersion(const ScopedSystemMajorVersion&) = delete;
    ScopedSystemMajorVersion& operator=(const ScopedSystemMajorVersion&) = delete;

private:
    int previous_;
};

// Readable names for failure output and gtest printing.
QString toString(MessageAnswer answer);
QString toString(MessageButtons buttons);
QString toString(MessageIcon icon);
void PrintTo(MessageAnswer answer, std::ostream* os);
void PrintTo(MessageButtons buttons, std::ostream* os);
void PrintTo(MessageIcon icon, std::ostream* os);
