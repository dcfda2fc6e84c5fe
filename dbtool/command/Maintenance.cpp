#include "Maintenance.h"
#include "Database.h"
#include "DatabaseCopy.h"
#include "FileFormat.h"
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

// The whole database, compacted, into the empty file at path. The copy is written with a
// rollback journal; a source that both programs share through a write-ahead log gets a copy
// that does the same.
void vacuumInto(Database& source, const std::string& path)
{
    source.execute("VACUUM INTO ?1", {path});
    auto mode = source.rows("PRAGMA journal_mode");
    if (!mode.empty() && mode[0][0] == "wal")
        Database(path).execute("PRAGMA journal_mode = WAL");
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
    Database from(out.temporaryPath(), true);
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

void CompactInPlace(const std::string& source)
{
    RequireSqliteFile(source);
    Database db(source);
    requireSound(db);
    db.execute("VACUUM");
}

void CompactInto(const std::string& source, const std::string& target)
{
    RequireSqliteFile(source);
    Database db(source, true);
    requireSound(db);
    TargetFile out(target);
    vacuumInto(db, out.temporaryPath());
    deliver(out, target);
}

void ConvertInto(const std::string& source, const std::string& target,
                 std::string_view schemaScript)
{
    RequireSqliteFile(source);
    Database db(source, true);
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
