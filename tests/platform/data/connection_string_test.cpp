// The file named in a connection string reads back whole, whatever the program folder's name
// holds: separators of the string (';', '='), quotes of both kinds, braces and blanks.
#include "ConnectionString.h"
#include "DataSet.h"
#include "PlayDatabase.h"

#include <gtest/gtest.h>

namespace {

// Folder names that a string written without quotes would cut, split or misread.
const char* const kFolders[] = {
    "media;ads",       "a=b",         "it's",       "say \"hi\"",  "{braced}", "two  spaces",
    " lead and trail ", "x;y=z;w=",   "'quoted'",   "\"quoted\"", "''",       "\"\"",
    "all ;='\"{} of them", "}{;",      "end;",       "Provider=x;Data Source=y",
};

TEST(ConnectionStringTest, ProgramFoldersWithSeparatorsOpenTheirPlayList)
{
    QTemporaryDir dir;
    for (const char* name : kFolders) {
        SCOPED_TRACE(name);
        const QString folder = QDir(dir.path()).filePath(QString::fromUtf8(name) + "/prog");
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = MakePlayDatabase(folder);
        ExecSql(file, "INSERT INTO recycle (id, file) VALUES (0, 'a.mpg')");

        for (const QString& text :
             {ListManagerConnectionString(folder), PlayerConnectionString(folder)}) {
            const ConnectionString parsed(text);
            EXPECT_EQ(parsed.dataSourceFile(), file) << text.toStdString();
            EXPECT_EQ(parsed.provider(), "Microsoft.Jet.OLEDB.4.0");
            EXPECT_EQ(parsed.value("Persist Security Info"), "False");

            DataConnection con;
            con.setConnectionString(text);
            DataSet rotation;
            rotation.setConnection(&con);
            rotation.setTableName("recycle");
            ASSERT_NO_THROW(rotation.open());
            EXPECT_EQ(rotation.value("file").toString(), "a.mpg");
        }
    }
}

} // namespace
