#pragma once
// What the command tells the maintenance tool on the standard output, one fact a line, the
// fields separated by tabs, for the tool to tell the operator in its own words:
//   recovered <file>                      a damaged database's rows were recovered into file
//   table <name> <rows> whole|partial     rows recovered of one table; partial when a part of
//                                         it could not be read
//   unread <name>                         a table that cannot be read row by row (one without
//                                         row numbers): none of its rows were recovered; its
//                                         table line comes before, with 0 rows, partial
//   left-out <type> <name>                an entry of the damaged file's list of tables that
//                                         was not made in the copy: its text is not one
//                                         statement creating that table or index alone, or
//                                         does not run; views, and triggers not of this
//                                         system's own schema
//   fault in-use|read-only|no-space|unreadable|unwritable <file>
//                                         what kept the work from being done, and the file
// Characters that would end a field or a line are written as '?'. The message on the
// standard error stream and the exit status stay as they were.
#include "Failure.h"
#include "Maintenance.h"
#include <ostream>

namespace dbcompact {

void WriteRepair(std::ostream& out, const Repair& repair);
// Nothing when the fault is not known.
void WriteFault(std::ostream& out, const Failure& failure);

} // namespace dbcompact
