// Part of the set-up: names the maintenance command in the registry value mdb (HKEY_CURRENT_USER
// "...\Extensions"), unless that value already holds a command. A value naming a program that
// no longer exists (a program folder since removed) counts as no command. Run by the build
// with the command's path; exits 1 with a message when the value cannot be written.
#include "CommandLine.h"
#include "MdbCommand.h"
#include "Registry.h"
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

namespace {

// True when the value names a program file that is no longer there.
bool NamesAMissingProgram()
{
    QStringList arguments = quarsel::SplitCommandLine(quarsel::ReadMdbCommand());
    return !arguments.isEmpty() && !QFileInfo(arguments.first()).isFile();
}

bool Unregister(QString* error)
{
    Registry registry(RegistryRoot::HKEY_CURRENT_USER);
    if (registry.OpenKey(kExtensionsKey, false) && registry.DeleteValue(quarsel::kMdbValue))
        return true;
    *error = registry.LastError();
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: register_dbcompact <path of dbcompact>\n");
        return 2;
    }
    QString program = QFileInfo(arguments[1]).absoluteFilePath();
    QString error;
    if ((NamesAMissingProgram() && !Unregister(&error))
        || !RegisterDatabaseCommand(program, &error)) {
        std::fprintf(stderr, "register_dbcompact: cannot register %s: %s\n", qPrintable(program),
                     qPrintable(error));
        return 1;
    }
    return 0;
}
