#include "Recovery.h"
#include "RecoveryConnection.h"
#include <filesystem>

namespace dbcompact {

namespace {

// What no damaged tree can make the reading exceed: a row takes more than a few bytes of
// the file, so that more row reads than bytes mean the tree leads the reading round in
// circles. The rows of a sound table are read once each, with room for the searches past
// the damaged pages.
std::int64_t rowBudget(std::int64_t fileBytes)
{
    return fileBytes + 100000;
}

} // namespace

Recovery RecoverRows(Database& source, Database& target, Database& trusted)
{
    // Entries of the list of tables that cannot be understood are passed over.
    source.execute("PRAGMA writable_schema = ON; PRAGMA cell_size_check = ON");
    std::vector<SchemaEntry> entries;
    long long application = 0, version = 0, pageSize = 0, pages = 0;
    try {
        pageSize = PragmaNumber(source, "page_size");
        pages = PragmaNumber(source, "page_count");
        GuardRecoverySource(source, pageSize * pages);
        for (auto& row : source.rows("SELECT type, name, tbl_name, sql FROM sqlite_master "
                                     "WHERE sql IS NOT NULL AND name NOT LIKE 'sqlite_%' "
                                     "ORDER BY rowid"))
            entries.push_back({row[0], row[1], row[2], row[3]});
        application = PragmaNumber(source, "application_id");
        version = PragmaNumber(source, "user_version");
    } catch (const Failure& failure) {
        if (!TellsOfDamage(failure))
            throw;
        throw Failure(ExitRefused, source.path()
                                       + ": the database is damaged where it lists its tables; "
                                         "nothing can be recovered from it");
    }

    Recovery result;
    RecoveryTarget guarded(target);
    target.execute("PRAGMA page_size = " + std::to_string(pageSize));
    target.execute("BEGIN");
    // Tables and indexes first, so that a damaged row that breaks a unique index is left out;
    // the triggers once the rows are in.
    const std::vector<SchemaEntry> tables = CreateTablesAndIndexes(guarded, entries, result.leftOut);
    for (const SchemaEntry& table : tables)
        result.tables.push_back(
            CopyReadableRows(source, target, table.name, rowBudget(pageSize * pages)));
    CreateTrustedTriggers(target, trusted, entries, result.leftOut);
    // Numbers read as numbers, never text of the damaged file.
    target.execute("PRAGMA application_id = " + std::to_string(application));
    target.execute("PRAGMA user_version = " + std::to_string(version));
    target.execute("COMMIT");
    return result;
}

std::string RecoveredFileName(const std::string& source)
{
    const std::filesystem::path path(source);
    const std::string stem = path.stem().string(), extension = path.extension().string();
    for (int n = 1;; ++n) {
        const std::string name =
            stem + ".recovered" + (n == 1 ? std::string() : "-" + std::to_string(n)) + extension;
        const std::filesystem::path candidate = path.parent_path() / name;
        std::error_code ec;
        if (!std::filesystem::exists(std::filesystem::symlink_status(candidate, ec)))
            return candidate.string();
    }
}

} // namespace dbcompact
