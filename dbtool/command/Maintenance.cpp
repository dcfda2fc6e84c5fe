#include "Maintenance.h"
#include "Database.h"
#include "FileFormat.h"
#include "SchemaUpdate.h"
#include "TargetFile.h"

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

}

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
    out.commit();
}

void ConvertInto(const std::string& source, const std::string& target,
                 std::string_view schemaScript)
{
    RequireSqliteFile(source);
    Database db(source, true);
    CurrentSchema schema(schemaScript);
    if (!schema.recognises(db))
        throw Failure(ExitRefused, source + ": an SQLite database, but not a play-list "
                                            "database of this system (none of its tables)");
    requireSound(db);
    TargetFile out(target);
    vacuumInto(db, out.temporaryPath());
    {
        Database copy(out.temporaryPath());
        BringSchemaUpToDate(schema, copy);
        requireSound(copy);
    }
    out.commit();
}

}
