#include "Report.h"

namespace dbcompact {

void WriteRepair(std::ostream& out, const Repair& repair)
{
    out << "recovered\t" << repair.file << '\n';
    for (const RecoveredTable& table : repair.tables)
        out << "table\t" << table.name << '\t' << table.rows << '\t'
            << (table.whole ? "whole" : "partial") << '\n';
}

void WriteFault(std::ostream& out, const Failure& failure)
{
    const char* name = nullptr;
    switch (failure.fault()) {
    case Fault::Unknown:
        return;
    case Fault::InUse:
        name = "in-use";
        break;
    case Fault::ReadOnly:
        name = "read-only";
        break;
    case Fault::NoSpace:
        name = "no-space";
        break;
    case Fault::Unreadable:
        name = "unreadable";
        break;
    case Fault::Unwritable:
        name = "unwritable";
        break;
    }
    out << "fault\t" << name << '\t' << failure.file() << '\n';
}

} // namespace dbcompact
