#pragma once
// How a run of the maintenance command ended, and what the window tells the operator when it
// did not do its work. The command's exit status says what kind of failure it was (0 done,
// 1 the source is no sound play-list database, 2 a command line it does not know, 3 the work
// could not be done); the paths tell the operator which file it was about.
#include <QString>
#include <functional>

namespace quarsel {

struct CommandOutcome {
    bool started = false;
    bool finished = false; // ended by itself, not by a signal
    int exitStatus = -1;
    QString report; // what it wrote on its standard output (CommandReport.h)
};

// The reason of a failed run in the interface's texts, naming the file concerned; empty
// when the run did its work. target is empty for the command without a target.
QString FailureReason(const CommandOutcome& outcome, const QString& source, const QString& target);

// What is told the outcome of a run once it has ended.
using CommandDone = std::function<void(const CommandOutcome&)>;

// Starts program with the arguments and returns at once; done is called from the event loop
// when the program has ended, or when it could not be started.
void StartCommand(const QString& program, const QStringList& arguments, CommandDone done);

} // namespace quarsel
