#include "Maintenance.h"
#include "Database.h"
#include "DatabaseCopy.h"
#include "FileFormat.h"
#include "PlaySchema.h"
#include "RepairLeftovers.h"
#include "SchemaUpdate.h"
#include "TargetFile.h"
#include <QFile>

namespace dbcompact {

namespace {

void requireSound(Database& db)
{
    auto problems = db.integrityProblems();
    if (problems.empty())
        return;
    std::string message = db.path() + ": the database is damaged, nothing was changed:";
    for (auto& problem : problems)
        message += "\n  " + problem;
    throw Failure(ExitRefused, message);
}

// The whole database, compacted, into the empty file at path: a self-contained file with a
// rollback journal, whatever journal the source keeps.
void vacuumInto(Database& source, const std::string& path)
{
    source.execute("VACUUM INTO ?1", {path});
    Database(path).execute("PRAGMA journal_mode = DELETE");
}

bool damaged(Database& db)
{
    try {
        return !db.integrityProblems().empty();
    } catch (const Failure& failure) {
        if (!TellsOfDamage(failure))
            throw;
        return true;
    }
}

// What can be read of the damaged source, into a new file beside it. The temporary file is
// held while the work goes on, so that no other run takes it for a leftover.
Repair repair(Database& source)
{
    Repair result{RecoveredFileName(source.path()), {}, {}};
    std::optional<TargetFile> out;
    std::optional<HeldTemporary> hold;
    for (int attempt = 0; attempt < 3 && !(hold && hold->held()); ++attempt) {
        hold.reset();
        out.emplace(result.file);
        hold.emplace(out->temporaryPath());
    }
    if (!hold->held())
        throw Failure(ExitFailed, out->temporaryPath() + ": removed by another program meanwhile");
    {
        CurrentSchema trusted(PlaySchemaScript());
        Database copy(out->temporaryPath());
        Recovery recovery = RecoverRows(source, copy, trusted.database());
        result.tables = std::move(recovery.tables);
        result.leftOut = std::move(recovery.leftOut);
        requireSound(copy);
    }
    out->commit();
    return result;
}

// The finished copy takes the place of the target. A target that may be in use receives
// the copy through SQLite's online backup, which takes the target's locks and writes it in
// one transaction; any other target has the copy renamed over it.
void deliver(TargetFile& out, const std::string& target)
{
    if (!DatabaseMayBeInUse(QFile::decodeName(target.c_str()))) {
        out.commit();
        return;
    }
    Database from(out.temporaryPath(), Access::ReadWhereStored);
    Database to(target);
    sqlite3_backup* backup = sqlite3_backup_init(to.handle(), "main", from.handle(), "main");
    if (!backup)
        to.fail("cannot write the copy into the database");
    int rc = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        throw Failure(ExitFailed, target
                                      + ": the database is in use by another program; "
                                        "nothing was written");
    if (rc != SQLITE_DONE)
        to.fail("cannot write the copy into the database");
}

} // namespace

std::optional<Repair> CompactInPlace(const std::string& source)
{
    RequireSqliteFile(source);
    RemoveRepairLeftovers(source);
    {
        // Only read until it is known to be sound, so that a damaged file stays as it is.
        Database reader(source, Access::ReadOnly);
        if (damaged(reader))
            return repair(reader);
    }
    Database db(source);
    db.execute("VACUUM");
    return std::nullopt;
}

void CompactInto(const std::string& source, const std::string& target)
{
    RequireSqliteFile(source);
    Database db(source, Access::ReadWhereStored);
    requireSound(db);
    TargetFile out(target);
    vacuumInto(db, out.temporaryPath());
    deliver(out, target);
}

void ConvertInto(const std::string& source, const std::string& target,
                 std::string_view schemaScript)
{
    RequireSqliteFile(source);
    Database db(source, Access::ReadWhereStored);
    CurrentSchema schema(schemaScript);
    if (!schema.recognises(db))
        throw Failure(ExitRefused, source
                                       + ": an SQLite database, but not a play-list "
                                         "database of this system (none of its tables)");
    requireSound(db);
    TargetFile out(target);
    vacuumInto(db, out.temporaryPath());
    {
        Database copy(out.temporaryPath());
        BringSchemaUpToDate(schema, copy);
        requireSound(copy);
    }
    deliver(out, target);
}

} // namespace dbcompact
