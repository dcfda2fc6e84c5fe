#pragma once
// What the maintenance command reports on its standard output, one fact a line with fields
// separated by tabs, told in the interface's words:
//   recovered <file>                   a damaged database's readable rows are in file
//   table <name> <rows> whole|partial  rows recovered of one table
//   unread <name>                      a table that could not be read row by row
//   left-out <type> <name>             an object of the damaged file not made in the new one
//   fault <cause> <file>               what kept the work from being done, and the file
#include <QString>

namespace quarsel {

// The reason named by a fault line, with its file; empty when the report has none.
QString ReportedFault(const QString& report);

// What a repair recovered and where it is; empty when the report tells of none.
QString ReportedRepair(const QString& report);

} // namespace quarsel
