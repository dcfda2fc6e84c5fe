#pragma once
// Converts the file-dialog filters of the forms ("Text files|*.txt;*.log|All|*.*": description
// and masks in pairs separated by '|', masks separated by ';') into Qt name filters.
//
// Masks are matched as on the original desktop: "*.*" means any file, and a program file
// "X.exe" is the executable "X" here, so "*.exe" means any executable file. Qt name filters
// cannot say "executable", so such a filter becomes "*" and carries executablesOnly, which the
// widget dialog applies itself.
#include <QString>
#include <QStringList>
#include <vector>

struct DialogNameFilter {
    QString nameFilter; // "Text files (*.txt *.log)"
    bool executablesOnly = false;
    bool operator==(const DialogNameFilter&) const = default;
};

std::vector<DialogNameFilter> ConvertDialogFilter(const QString& filter);

// The suffix QFileDialog adds to a typed name without one: ".mdb" -> "mdb". Executables have
// no suffix here, so ".exe" adds nothing.
QString DialogDefaultSuffix(const QString& defaultExtension);
