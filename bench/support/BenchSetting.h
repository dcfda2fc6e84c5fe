#pragma once
// What a benchmark runs with: environment defaults, counts from the command line, and the
// folders it reads from (the source tree and the delivered program folder of the build).
#include <QString>

// Sets the variable unless the caller's environment already has it.
void SetEnvironmentDefault(const char* name, const char* value);

// The count given as argument `index`, or `fallback` when there is none.
int CountArgument(int argc, char** argv, int index, int fallback);

// A file of the source tree, by its path from the top ("tests/data/media/clip.avi").
QString SourceFile(const QString& path);
// A file of the delivered program folder of this build ("play.mdb", "Language/...").
QString ProgramFile(const QString& path);
// A writable copy of the delivered play.mdb at `path`; returns `path`.
QString WritableProgramDatabase(const QString& path);
