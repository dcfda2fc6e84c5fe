// Record-set filters: which rows a filter lets through, and the filters that are refused
// with an error that names them.
#include "DataError.h"
#include "FilterExpression.h"
#include "PlayDatabase.h"

#include <QStringList>
#include <gmock/gmock.h>
#include <optional>

using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

// Tests filters against four rows held in a RowStore rather than a database, with the column order
// matching fields.
class FilterExpressionTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        PinLocaleFormats();
        struct Row {
            qint64 index;
            QTime begin;
            const char* file;
            bool mute;
            FieldValue ad, week;
        };
        // Row 0 has a null ad and week and row 1 an empty ad; the two differ in the '=' and LIKE
        // cases below.
        const Row rows[] = {
            {80000, QTime(8, 0), "Morning.MPG", false, {}, {}},
            {2080000, QTime(8, 0), "it's.mpg", true, "", "星期一"},
            {4093000, QTime(9, 30), "noon clip.avi", false, "caption", "星期三"},
            {7235959, QTime(23, 59, 59), "last.mp3", true, "x", "星期六"},
        };
        for (const Row& r : rows) {
            // addRow returns the new row's number, which setValue then fills column by column in
            // the order of fields.
            const int row = store.addRow(0);
            store.setValue(row, 0, r.index);
            store.setValue(row, 1, r.begin);
            store.setValue(row, 2, QString::fromUtf8(r.file));
            store.setValue(row, 3, r.mute);
            store.setValue(row, 4, r.ad);
            store.setValue(row, 5, r.week);
        }
    }

    // Builds the expression once and tests each row against it, returning matches in ascending row
    // order as the cases expect.
    std::vector<int> matching(const QString& filter) const
    {
        const FilterExpression f(filter, fields);
        std::vector<int> rows;
        for (int row = 0; row < store.rowCount(); ++row)
            if (f.matches(store, row))
                rows.push_back(row);
        return rows;
    }

    const std::vector<FieldInfo> fields{
        {"index", FieldType::Integer}, {"begintime", FieldType::DateTime},
        {"playlist", FieldType::Text}, {"mute", FieldType::Boolean},
        {"ad", FieldType::Text},       {"week", FieldType::Text}};
    // Six columns, one for each entry of fields.
    RowStore store{6};
};

TEST_F(FilterExpressionTest, LetsThroughTheRowsThatMatch)
{
    struct Case {
        const char* filter;
        std::vector<int> rows;
    };
    // Field names ignore case and may be bracketed, LIKE takes both % and * as wildcards, and a
    // quoted time compares like a #-delimited one.
    const Case cases[] = {
        {"index>=2080000", {1, 2, 3}},
        {"index = 80000", {0}},
        {"index<>80000", {1, 2, 3}},
        {"INDEX < 2080000", {0}},
        {"index >= -5", {0, 1, 2, 3}},
        {"index<240000 and index>80000", {}},
        {"[index]>=4093000", {2, 3}},
        {"week='星期三'", {2}},
        {"week <> '星期三'", {1, 3}},      // a null week matches nothing
        {"playlist LIKE '%mpg%'", {0, 1}}, // without regard to case
        {"playlist like 'noon*'", {2}},
        {"playlist LIKE '*.mp3'", {3}},
        {"playlist LIKE 'last.mp3'", {3}},
        {"playlist LIKE '%'", {0, 1, 2, 3}},
        {"playlist = 'IT''S.MPG'", {1}}, // a doubled quote stands for one
        {"begintime>#8:00:00#", {2, 3}},
        {"begintime>=#8:00:00# AND begintime<=#9:30:00#", {0, 1, 2}},
        {"begintime > '9:00:00'", {2, 3}},
        {"(index<100000 OR index>7000000) and mute=1", {3}},
        {"index<100000 OR index>7000000 and mute=1", {0, 3}}, // AND binds first
        {"mute = 0", {0, 2}},
        {"ad = ''", {1}}, // empty, not null
        {"ad LIKE '%'", {1, 2, 3}},
    };
    for (const Case& c : cases)
        EXPECT_THAT(matching(QString::fromUtf8(c.filter)), ElementsAreArray(c.rows)) << c.filter;
}

TEST_F(FilterExpressionTest, RefusesFiltersItCannotUseAndNamesThem)
{
    // Covers unclosed quotes, unknown fields, missing or mistyped operands, a time past 24 hours,
    // unbalanced brackets, unknown operators, LIKE on a number, empty text and a trailing
    // statement.
    const char* bad[] = {
        "playlist LIKE '%it's%'", // a single quote typed into the value
        "week='星期三",
        "nosuch=1",
        "index>=",
        "index>=abc",
        "index>='abc'",
        "index>=#8:00:00#",
        "begintime>#25:00:00#",
        "begintime>#8:00:00",
        "index>=1 AND",
        "(index>=1",
        "index>=1)",
        "index ! 1",
        "index LIKE 5",
        "index 5",
        "",
        "   ",
        "index>=1; DROP TABLE playad",
        // A long text typed into the box: named whole, the place named within it.
        "playlist LIKE '%this is a rather long search text that somebody typed into the box with "
        "a quote ' in the middle and more words after it, so many that the filter is longer "
        "than a line of the box%'",
    };
    // Each refused filter must raise a DataError whose message holds the whole filter in double
    // quotes; a filter that builds is reported as a failure instead.
    for (const char* filter : bad) {
        const QString text = QString::fromUtf8(filter);
        try {
            FilterExpression f(text, fields);
            ADD_FAILURE() << "accepted: " << filter;
        } catch (const DataError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr("\"" + text.toStdString() + "\""))
                << filter;
        }
    }
}

TEST_F(FilterExpressionTest, TextsOfAnyLengthGiveRowsOrTheFilterMessage)
{
    // Fifteen thousand opening brackets: inside a LIKE pattern they are plain text, and outside
    // one they are refused.
    const QString deep = QString(15000, u'(');
    auto nested = [](int depth) {
        return QString(depth, u'(') + QStringLiteral("index=80000") + QString(depth, u')');
    };
    QStringList chain;
    // Alternates index=1 and index=7235959 over 100000 terms: joined by OR only row 3 matches, and
    // joined by AND no row can hold both values.
    for (int i = 0; i < 100000; ++i)
        chain << QStringLiteral("index=%1").arg(i % 2 ? 7235959 : 1);
    // The second case ends its quote before the brackets, so they fall outside the pattern and the
    // text is refused. Nesting at kMaxFilterNesting still finds row 0, and one level deeper is
    // refused.
    const struct {
        QString filter;
        std::optional<std::vector<int>> rows; // nothing: refused
    } cases[] = {
        {QStringLiteral("playlist LIKE '%") + deep + QStringLiteral("%'"), std::vector<int>{}},
        {QStringLiteral("playlist LIKE '%x' or ") + deep + QStringLiteral("%'"), std::nullopt},
        {deep, std::nullopt},
        {deep + QStringLiteral("index=1") + QString(15000, u')'), std::nullopt},
        {nested(kMaxFilterNesting), std::vector<int>{0}},
        {nested(kMaxFilterNesting + 1), std::nullopt},
        {chain.join(QStringLiteral(" OR ")), std::vector<int>{3}},
        {chain.join(QStringLiteral(" and ")), std::vector<int>{}},
    };
    for (const auto& c : cases) {
        // Only the first 60 characters name a case, since some filters run to hundreds of
        // thousands of characters.
        SCOPED_TRACE(c.filter.left(60).toStdString());
        if (c.rows) {
            EXPECT_THAT(matching(c.filter), ElementsAreArray(*c.rows));
            continue;
        }
        // Refused texts of any length give the generic message, and it stays shorter than 1100
        // characters however long the filter is.
        try {
            FilterExpression f(c.filter, fields);
            ADD_FAILURE() << "accepted";
        } catch (const DataError& e) {
            EXPECT_THAT(e.message().toStdString(), HasSubstr("cannot be used"));
            EXPECT_LT(e.message().size(), 1100) << "a long text is named by its start";
        }
    }
}

} // namespace
