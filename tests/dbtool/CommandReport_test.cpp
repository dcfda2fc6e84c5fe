// What Quarsel tells the operator of a repair from the lines the maintenance command wrote.
#include "CommandReport.h"
#include <gtest/gtest.h>

using namespace quarsel;

namespace {

// In the report, a recovered line gives the heading with the new file's path, and each table line
// gives the table's row count, with a note when it is partial. An unread line replaces its table's
// count. Left-out entries follow a blank line under their own heading, with table, index, view and
// trigger named in Chinese and any other kind kept as written. Without a recovered line the result
// is empty.
TEST(CommandReport, ARepairIsToldWithEveryTableAndWhatWasLeftOut)
{
    const QString head =
        QStringLiteral("数据库已损坏。原文件未作改动，能读出的数据已恢复到新文件：\n/d/play.recovered.mdb\n");
    const struct {
        const char* what;
        QString report, told;
    } cases[] = {
        {"tables whole and partial",
         "recovered\t/d/play.recovered.mdb\ntable\tplayad\t376\tpartial\ntable\trecycle\t3\twhole\n",
         head + QStringLiteral("\n表 playad：恢复 376 行（有部分数据已无法读出）\n表 recycle：恢复 3 行")},
        {"a table that cannot be read row by row",
         "recovered\t/d/play.recovered.mdb\ntable\textra\t0\tpartial\nunread\textra\n"
         "table\trecycle\t3\twhole\n",
         head + QStringLiteral("\n表 extra：无法逐行读出，其中的数据未能恢复\n表 recycle：恢复 3 行")},
        {"entries left out, of every kind and one unknown",
         "recovered\t/d/play.recovered.mdb\ntable\trecycle\t3\twhole\nleft-out\ttable\tslotweek\n"
         "left-out\tindex\ttwice\nleft-out\tview\tshown\nleft-out\ttrigger\twipe\n"
         "left-out\tthing\t?\n",
         head
             + QStringLiteral("\n表 recycle：恢复 3 行\n\n损坏文件中以下对象的定义无法使用，"
                              "未在新文件中建立：\n表 slotweek\n索引 twice\n视图 shown\n"
                              "触发器 wipe\nthing ?")},
        {"no repair", "fault\tin-use\t/d/play.mdb\n", QString()},
    };
    // Both sides are compared as std::string so that a failure prints the Chinese text readably.
    for (const auto& c : cases)
        EXPECT_EQ(ReportedRepair(c.report).toStdString(), c.told.toStdString()) << c.what;
}

} // namespace
