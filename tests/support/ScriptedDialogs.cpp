/*
 * Stands in for the program's dialogs in tests. A test queues answers for each kind of dialog;
 * each dialog call records its request and a log line, then takes the front answer from its own
 * queue. A dialog whose queue is empty gets a default: the box's first button, no choice, or the
 * proposed input. It is also listed as unscripted, and in strict mode it fails the test at once.
 * After the code under test has run, nothingShown(), allAnswersUsed() and noUnscripted() check the
 * record, and clear() starts over.
 */
#include "ScriptedDialogs.h"

#include <algorithm>
#include <ostream>

namespace {

// The answers a box with these buttons can give, default first; used both to check a scripted
// answer and to pick the answer for an unscripted box.
std::vector<MessageAnswer> answersOf(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return {MessageAnswer::Ok};
    case MessageButtons::OkCancel:
        return {MessageAnswer::Ok, MessageAnswer::Cancel};
    case MessageButtons::YesNo:
        return {MessageAnswer::Yes, MessageAnswer::No};
    case MessageButtons::YesNoCancel:
        return {MessageAnswer::Yes, MessageAnswer::No, MessageAnswer::Cancel};
    }
    // Reached only for a buttons value outside the enumeration.
    return {MessageAnswer::Ok};
}

// Pops the front of a queue whose entries are an answer, or nullopt for a cancel. *scripted tells
// the two nullopt results apart: true for a queued cancel, false for an empty queue. For example,
// the queue [cancel, "a.txt"] gives nullopt with true, then "a.txt" with true, then nullopt with
// false.
template <typename T>
std::optional<T> takeFront(std::deque<std::optional<T>>& queue, bool* scripted)
{
    *scripted = !queue.empty();
    if (queue.empty())
        return std::nullopt;
    // Copied out as a plain value: GCC 12 warns wrongly on copying an optional QString here.
    const bool given = queue.front().has_value();
    T value = given ? *queue.front() : T();
    queue.pop_front();
    if (!given)
        return std::nullopt;
    return value;
}

// The log line for a file dialog, for example: open [Title] file "x.txt" filter "*.txt" native.
QString fileLine(const char* kind, const FileDialogRequest& r)
{
    return QStringLiteral("%1 [%2] file \"%3\" filter \"%4\"%5")
        .arg(QLatin1String(kind), r.title, r.fileName, r.filter,
             r.native ? QStringLiteral(" native") : QString());
}

} // namespace

// ---- scripting ----

ScriptedDialogs& ScriptedDialogs::answerMessage(MessageAnswer answer)
{
    messageAnswers_.push_back(answer);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerOpenFile(const QStringList& files)
{
    openAnswers_.emplace_back(files);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextOpenFile()
{
    // A nullopt entry is a scripted cancel: it uses up one dialog, unlike an empty queue.
    openAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerSaveFile(const QString& file)
{
    saveAnswers_.emplace_back(file);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextSaveFile()
{
    saveAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFolder(const QString& folder)
{
    folderAnswers_.emplace_back(folder);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextFolder()
{
    folderAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerFont(const QFont& font)
{
    fontAnswers_.emplace_back(font);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextFont()
{
    fontAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerColor(const QColor& color)
{
    colorAnswers_.emplace_back(color);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextColor()
{
    colorAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::answerInput(const QString& text)
{
    inputAnswers_.emplace_back(text);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::cancelNextInput()
{
    inputAnswers_.emplace_back(std::nullopt);
    return *this;
}

ScriptedDialogs& ScriptedDialogs::strict(bool on)
{
    strict_ = on;
    return *this;
}

// ---- what was shown ----

const MessageBoxRequest& ScriptedDialogs::lastMessage() const
{
    // A static empty request keeps the returned reference valid when nothing was shown; the test
    // has already been failed by then.
    static const MessageBoxRequest none;
    if (messages_.empty()) {
        ADD_FAILURE() << "lastMessage(): no message box was shown";
        return none;
    }
    return messages_.back();
}

QStringList ScriptedDialogs::messageTexts() const
{
    QStringList texts;
    for (const MessageBoxRequest& m : messages_)
        texts << m.text;
    return texts;
}

::testing::AssertionResult ScriptedDialogs::nothingShown() const
{
    // order_ gets one entry for every dialog shown, of any kind, so any dialog at all fails this.
    if (order_.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "dialogs were shown:\n  " << log_.join(QStringLiteral("\n  ")).toStdString();
}

::testing::AssertionResult ScriptedDialogs::allAnswersUsed() const
{
    if (queuedCount() == 0)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << queuedCount() << " scripted answer(s) were never asked for; dialogs shown:\n  "
           << log_.join(QStringLiteral("\n  ")).toStdString();
}

::testing::AssertionResult ScriptedDialogs::noUnscripted() const
{
    if (unscripted_.empty())
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "dialogs shown without a scripted answer:\n  "
                                         << unscripted_.join(QStringLiteral("\n  ")).toStdString();
}

void ScriptedDialogs::clear()
{
    // Assigning a fresh object empties every queue and record; only strict mode carries over.
    const bool wasStrict = strict_;
    *this = ScriptedDialogs();
    strict_ = wasStrict;
}

int ScriptedDialogs::queuedCount() const
{
    // Counts the entries in all seven queues, queued cancels included.
    return static_cast<int>(messageAnswers_.size() + openAnswers_.size() + saveAnswers_.size()
                            + folderAnswers_.size() + fontAnswers_.size() + colorAnswers_.size()
                            + inputAnswers_.size());
}

void ScriptedDialogs::record(DialogKind kind, const QString& line, bool scripted)
{
    // order_ and log_ take every dialog, while unscripted_ takes only those without an answer;
    // outside strict mode, reporting those is left to noUnscripted().
    order_.push_back(kind);
    log_ << line;
    if (scripted)
        return;
    unscripted_ << line;
    if (strict_)
        ADD_FAILURE() << "dialog shown without a scripted answer: " << line.toStdString();
}

// ---- DialogService ----

MessageAnswer ScriptedDialogs::messageBox(const MessageBoxRequest& request)
{
    messages_.push_back(request);
    // Message queues hold no cancel entries, so only an empty queue makes the box unscripted.
    const bool scripted = !messageAnswers_.empty();
    record(DialogKind::Message,
           QStringLiteral("message [%1] %2").arg(request.caption, request.text), scripted);

    const std::vector<MessageAnswer> possible = answersOf(request.buttons);
    // Without a script, the box answers with its first button, for example Yes for YesNoCancel.
    if (!scripted)
        return possible.front();
    const MessageAnswer answer = messageAnswers_.front();
    messageAnswers_.pop_front();
    // A scripted answer that is not a button of the box is still returned, after the failure is
    // recorded.
    if (std::find(possible.begin(), possible.end(), answer) == possible.end()) {
        ADD_FAILURE() << "scripted answer " << toString(answer).toStdString()
                      << " is not a button of the box " << toString(request.buttons).toStdString()
                      << ": " << request.text.toStdString();
    }
    return answer;
}

std::optional<QStringList> ScriptedDialogs::openFile(const FileDialogRequest& request)
{
    openFiles_.push_back(request);
    bool scripted = false;
    std::optional<QStringList> answer = takeFront(openAnswers_, &scripted);
    record(DialogKind::OpenFile, fileLine("open", request), scripted);
    // Only a list of two or more files needs multiSelect; an empty or single-file list passes.
    if (answer && answer->size() > 1 && !request.multiSelect)
        ADD_FAILURE() << "scripted " << answer->size()
                      << " files for an open dialog without multiple selection";
    return answer;
}

std::optional<QString> ScriptedDialogs::saveFile(const FileDialogRequest& request)
{
    saveFiles_.push_back(request);
    bool scripted = false;
    std::optional<QString> answer = takeFront(saveAnswers_, &scripted);
    record(DialogKind::SaveFile, fileLine("save", request), scripted);
    return answer;
}

std::optional<QString> ScriptedDialogs::chooseFolder(const QString& title,
                                                     const QString& initialDir, QWidget* owner)
{
    folders_.push_back({title, initialDir, owner});
    bool scripted = false;
    std::optional<QString> answer = takeFront(folderAnswers_, &scripted);
    record(DialogKind::Folder, QStringLiteral("folder [%1] %2").arg(title, initialDir), scripted);
    return answer;
}

std::optional<QFont> ScriptedDialogs::chooseFont(const QFont& initial, QWidget* owner)
{
    fonts_.push_back({initial, owner});
    bool scripted = false;
    std::optional<QFont> answer = takeFront(fontAnswers_, &scripted);
    record(DialogKind::Font, QStringLiteral("font %1").arg(initial.toString()), scripted);
    return answer;
}

std::optional<QColor> ScriptedDialogs::chooseColor(const QColor& initial, QWidget* owner)
{
    colors_.push_back({initial, owner});
    bool scripted = false;
    std::optional<QColor> answer = takeFront(colorAnswers_, &scripted);
    record(DialogKind::Color, QStringLiteral("colour %1").arg(initial.name()), scripted);
    return answer;
}

QString ScriptedDialogs::inputBox(const InputBoxRequest& request)
{
    inputs_.push_back(request);
    bool scripted = false;
    std::optional<QString> answer = takeFront(inputAnswers_, &scripted);
    record(DialogKind::Input,
           QStringLiteral("input [%1] %2 \"%3\"")
               .arg(request.caption, request.prompt, request.proposed),
           scripted);
    // A cancelled or unscripted input box returns the proposed text, as if it were accepted
    // unchanged.
    return answer.value_or(request.proposed);
}

// ---- helpers ----

ScopedSystemMajorVersion::ScopedSystemMajorVersion(int major) : previous_(SystemMajorVersion())
{
    // The previous value is read in the initializer, before this change, and the destructor puts
    // it back.
    SetSystemMajorVersion(major);
}

ScopedSystemMajorVersion::~ScopedSystemMajorVersion()
{
    SetSystemMajorVersion(previous_);
}

QString toString(MessageAnswer answer)
{
    switch (answer) {
    case MessageAnswer::Ok:
        return QStringLiteral("Ok");
    case MessageAnswer::Cancel:
        return QStringLiteral("Cancel");
    case MessageAnswer::Yes:
        return QStringLiteral("Yes");
    case MessageAnswer::No:
        return QStringLiteral("No");
    }
    // Values outside the enumeration print as "?"; the other two toString functions do the same.
    return QStringLiteral("?");
}

QString toString(MessageButtons buttons)
{
    switch (buttons) {
    case MessageButtons::Ok:
        return QStringLiteral("Ok");
    case MessageButtons::OkCancel:
        return QStringLiteral("OkCancel");
    case MessageButtons::YesNo:
        return QStringLiteral("YesNo");
    case MessageButtons::YesNoCancel:
        return QStringLiteral("YesNoCancel");
    }
    return QStringLiteral("?");
}

QString toString(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::None:
        return QStringLiteral("None");
    case MessageIcon::Error:
        return QStringLiteral("Error");
    case MessageIcon::Question:
        return QStringLiteral("Question");
    case MessageIcon::Warning:
        return QStringLiteral("Warning");
    case MessageIcon::Information:
        return QStringLiteral("Information");
    }
    return QStringLiteral("?");
}

// googletest finds these PrintTo overloads and uses them to show the enum values by name in
// failure messages, for example Yes instead of a number.
void PrintTo(MessageAnswer answer, std::ostream* os)
{
    *os << toString(answer).toStdString();
}

void PrintTo(MessageButtons buttons, std::ostream* os)
{
    *os << toString(buttons).toStdString();
}

void PrintTo(MessageIcon icon, std::ostream* os)
{
    *os << toString(icon).toStdString();
}
