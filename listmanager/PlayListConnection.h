#pragma once
// The connection string with which the list manager's main window connects con1 to play.mdb
// in the program folder (the database has no password). A folder whose name holds a ';' or a
// quote is written in quotes, so that the file's name reads back whole.
#include <QString>

QString PlayListConnectionString(const QString& programFolder);
