#pragma once
// What the command tells the maintenance tool on the standard output, one fact a line, the
// fields separated by tabs, for the tool to tell the operator in its own words:
//   recovered <file>                      a damaged database's rows were recovered into file
//   table <name> <rows> whole|partial     rows recovered of one table; partial when a part of
//                                         it could not be read
//   fault in-use|read-only|no-space|unreadable|unwritable <file>
//                                         what kept the work from being done, and the file
// The message on the standard error stream and the exit status stay as they were.
#include "Failure.h"
#include "Maintenance.h"
#include <ostream>

namespace dbcompact {

void WriteRepair(std::ostream& out, const Repair& repair);
// Nothing when the fault is not known.
void WriteFault(std::ostream& out, const Failure& failure);

} // namespace dbcompact
