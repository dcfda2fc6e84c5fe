#pragma once
// The program folder: the folder of the running program file. Every file the programs use
// (play.mdb, option.ini, language.ini, the language files, help.chm, Backup, the other
// programs) is named from it.
#include <QString>

QString ProgramFolder();
// The running program file itself.
QString ProgramFile();
// ProgramFolder() joined with a name inside it ("language.ini", "Language/CSimplified.ini").
QString ProgramFolderPath(const QString& name);

// Makes ProgramFolder() name another folder for its lifetime (tests: a scratch program folder).
class ScopedProgramFolder {
public:
    explicit ScopedProgramFolder(const QString& folder);
    ~ScopedProgramFolder();
    ScopedProgramFolder(const ScopedProgramFolder&) = delete;
    ScopedProgramFolder& operator=(const ScopedProgramFolder&) = delete;

private:
    QString previous_;
};
