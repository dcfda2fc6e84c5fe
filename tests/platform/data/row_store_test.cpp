// The in-memory rows of a data set: values read back as stored once a table outgrows its
// first blocks and its texts fill many pieces, also after the store has been moved.
#include "RowStore.h"

#include <gtest/gtest.h>

#include <QString>

namespace {

QString TextOfRow(int row)
{
    // Repeats (as a weekday column does), empty texts and lengths that do not fit a piece evenly.
    if (row % 5 == 0)
        return QString();
    if (row % 3 == 0)
        return QStringLiteral("星期三");
    return QStringLiteral("clip%1.mpg").arg(row) + QString(row % 97, u'x');
}

void ExpectRows(const RowStore& rows, int count, const QByteArray& huge)
{
    ASSERT_EQ(rows.rowCount(), count);
    for (int r = 0; r < count; ++r) {
        ASSERT_EQ(rows.key(r), 1000000 + r) << r;
        ASSERT_EQ(rows.value(r, 0), FieldValue(qint64(r) * 7)) << r;
        ASSERT_EQ(rows.value(r, 1), FieldValue(r % 2 == 0)) << r;
        if (r == 4321) {
            ASSERT_EQ(rows.cell(r, 2).textLength, std::uint32_t(huge.size()));
            ASSERT_EQ(QByteArray(rows.textData(rows.cell(r, 2)), huge.size()), huge);
        } else {
            ASSERT_EQ(rows.value(r, 2), FieldValue(TextOfRow(r))) << r;
        }
        ASSERT_TRUE(rows.value(r, 3).isNull()) << r;
    }
}

} // namespace

TEST(RowStoreTest, LargeTableKeepsEveryValueAndSurvivesAMove)
{
    const int count = 50000;
    // A text larger than one of the large pieces of memory.
    const QByteArray huge(int(LargeTableMemory::PieceBytes) + 12345, 'h');
    RowStore rows(4);
    for (int r = 0; r < count; ++r) {
        const int row = rows.addRow(1000000 + r);
        rows.setInteger(row, 0, qint64(r) * 7);
        rows.setBoolean(row, 1, r % 2 == 0);
        if (r == 4321) {
            rows.setText(row, 2, huge.constData(), int(huge.size()));
        } else {
            const QByteArray utf8 = TextOfRow(r).toUtf8();
            rows.setText(row, 2, utf8.constData(), int(utf8.size()));
        }
    }
    ExpectRows(rows, count, huge);

    RowStore moved(std::move(rows));
    ExpectRows(moved, count, huge);
    RowStore assigned(2);
    assigned.addRow(1);
    assigned = std::move(moved);
    ExpectRows(assigned, count, huge);

    // A text changed in place is stored anew; the row before it keeps its own.
    assigned.setText(3, 2, "new", 3);
    EXPECT_EQ(assigned.value(3, 2), FieldValue(QStringLiteral("new")));
    EXPECT_EQ(assigned.value(2, 2), FieldValue(TextOfRow(2)));
}
