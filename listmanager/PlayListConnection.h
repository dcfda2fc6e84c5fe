#pragma once
// The connection string with which the list manager's main window connects con1 to play.mdb
// in the program folder (the database has no password).
#include <QString>

QString PlayListConnectionString(const QString& programFolder);
