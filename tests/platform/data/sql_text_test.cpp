// Statements made ready for the engine, and connection strings read.
#include "ConnectionString.h"
#include "DataError.h"
#include "SqlText.h"

#include <gtest/gtest.h>

namespace {

// The quoting function wraps a name in double quotes, so each expected text below shows exactly
// where one of the three reserved words was treated as a name.
PreparedStatement prepare(const QString& sql)
{
    return PrepareStatement(sql, {"index", "order", "end"},
                            [](const QString& n) { return '"' + n + '"'; });
}

// A reserved word is quoted where it stands as a column, also after a "table." prefix, but not
// inside a string literal or as the END of a CASE. "DELETE * FROM" loses its star. baseTable is
// set only for a SELECT of plain columns or * from one table; it stays empty for DELETE, two
// tables, count(*), DISTINCT and expressions.
TEST(SqlText, ReservedNamesAreQuotedWhereTheyStandAsNames)
{
    struct Case {
        const char* sql;
        const char* prepared;
        const char* table;
    };
    const Case cases[] = {
        {"select * from playad order by index ASC", "select * from playad order by \"index\" ASC",
         "playad"},
        {"SELECT * FROM playad", "SELECT * FROM playad", "playad"},
        {"SELECT index,begintime,playlist,mute,ad,week FROM playad",
         "SELECT \"index\",begintime,playlist,mute,ad,week FROM playad", "playad"},
        {"SELECT * FROM slotrecycle WHERE slotrecycle.order=2090000",
         "SELECT * FROM slotrecycle WHERE slotrecycle.\"order\"=2090000", "slotrecycle"},
        {"DELETE * FROM slotrecycle WHERE slotrecycle.order=2090000",
         "DELETE FROM slotrecycle WHERE slotrecycle.\"order\"=2090000", ""},
        {"DELETE FROM playad", "DELETE FROM playad", ""},
        {"SELECT start, end, file FROM slot ORDER BY end",
         "SELECT start, \"end\", file FROM slot ORDER BY \"end\"", "slot"},
        {"SELECT * FROM playad WHERE playlist='index order end'",
         "SELECT * FROM playad WHERE playlist='index order end'", "playad"},
        {"SELECT CASE WHEN id>0 THEN 1 END AS x FROM slot",
         "SELECT CASE WHEN id>0 THEN 1 END AS x FROM slot", ""},
        {"SELECT count(*) FROM playad", "SELECT count(*) FROM playad", ""},
        {"SELECT * FROM slot, slotrecycle", "SELECT * FROM slot, slotrecycle", ""},
        {"SELECT DISTINCT week FROM slot", "SELECT DISTINCT week FROM slot", ""},
    };
    for (const Case& c : cases) {
        const PreparedStatement p = prepare(QString::fromUtf8(c.sql));
        EXPECT_EQ(p.sql, QString::fromUtf8(c.prepared)) << c.sql;
        EXPECT_EQ(p.baseTable, QString::fromUtf8(c.table)) << c.sql;
    }
    const PreparedStatement p = prepare("SELECT * FROM recycle");
    // selectListStart is the offset just past the SELECT keyword, here 6, so left() gives back the
    // keyword alone.
    EXPECT_EQ(p.sql.left(p.selectListStart), "SELECT");
}

// Keys are matched without regard to case, backslashes in the data source file become slashes, and
// a key with an empty value such as Extended Properties still counts as present.
TEST(ConnectionString, ReadsTheProgramsStrings)
{
    const ConnectionString manager(
        "Provider=Microsoft.Jet.OLEDB.4.0;User ID=Admin;Data Source=/opt/list\\play.mdb;"
        "Mode=Share Deny None;Extended Properties=;Jet OLEDB:Engine Type=5;Jet OLEDB:SFP=False");
    EXPECT_EQ(manager.provider(), "Microsoft.Jet.OLEDB.4.0");
    EXPECT_EQ(manager.dataSourceFile(), "/opt/list/play.mdb");
    EXPECT_EQ(manager.value("jet oledb:engine type"), "5");
    EXPECT_TRUE(manager.contains("Extended Properties"));

    // A double-quoted value keeps its ';' instead of ending the pair there.
    const ConnectionString server("Provider=SQLOLEDB.1;Password=\"a;b\";Persist Security Info=True;"
                                  "User ID=sa;Initial Catalog=play;Data Source=10.0.0.5");
    EXPECT_EQ(server.value("password"), "a;b");
    EXPECT_EQ(server.value("Data Source"), "10.0.0.5");

    // A part with no '=' and a quote that is never closed each throw DataError while the string is
    // read.
    EXPECT_THROW(ConnectionString("Provider=x;garbage;"), DataError);
    EXPECT_THROW(ConnectionString("Password='open"), DataError);
}

} // namespace
