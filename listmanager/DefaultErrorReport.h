#pragma once
// The application's default report of an error that a handler does not guard: a box with the
// error's own text under the application's title; the handler's remaining steps are skipped
// and the window stays usable.
#include <QString>
#include <functional>

// Runs a handler's steps and reports an error that escapes them.
void ReportingErrors(const std::function<void()>& steps);
// Shows the report of an error with this text.
void ShowDefaultErrorReport(const QString& text);
