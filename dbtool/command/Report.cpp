#include "Report.h"

namespace dbcompact {

namespace {

// A field of a line: names read from a damaged file may hold any character, and none of
// them may end a field or a line.
std::string field(const std::string& text)
{
    std::string out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
            c = '?';
    return out;
}

} // namespace

void WriteRepair(std::ostream& out, const Repair& repair)
{
    out << "recovered\t" << field(repair.file) << '\n';
    for (const RecoveredTable& table : repair.tables) {
        out << "table\t" << field(table.name) << '\t' << table.rows << '\t'
            << (table.whole ? "whole" : "partial") << '\n';
        if (!table.readable)
            out << "unread\t" << field(table.name) << '\n';
    }
    for (const SchemaEntry& entry : repair.leftOut)
        out << "left-out\t" << field(entry.type) << '\t' << field(entry.name) << '\n';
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
    out << "fault\t" << name << '\t' << field(failure.file()) << '\n';
}

} // namespace dbcompact
