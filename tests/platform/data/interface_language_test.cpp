// The texts that reach the operator besides the language files: Qt's own dialogs and the
// errors of our layers follow the interface language (simplified or traditional Chinese),
// with the engine's own detail after our text.
#include "DataError.h"
#include "DataSet.h"
#include "InterfaceLanguage.h"
#include "LayerTexts.h"
#include "PlayDatabase.h"

#include <QDialogButtonBox>
#include <QDirIterator>
#include <QPushButton>
#include <QRegularExpression>
#include <gmock/gmock.h>

using ::testing::EndsWith;
using ::testing::StartsWith;

namespace {

// One interface language: the index given to SetInterfaceLanguage and the texts expected in it,
// compared whole or as the start of a message.
struct LanguageCase {
    int index;
    const char* saveButton;  // Qt's own text
    const char* missingFile; // our text before the file name
    const char* refusedRow;  // our text before the engine's detail
    const char* duplicateKey;
    const char* refusedFilter;
    const char* notAnInteger;
};

// Index 0 expects the simplified and index 1 the traditional Chinese forms.
const LanguageCase kCases[] = {
    {0, "保存", "数据库文件“", "数据库拒绝了该操作：", "表“playad”中已有“index”相同的行", "筛选条件“",
     "“x”不是有效的整数"},
    {1, "儲存", "資料庫檔案「", "資料庫拒絕了該操作：", "資料表「playad」中已有「index」相同的資料列",
     "篩選條件「", "「x」不是有效的整數"},
};

// Runs the action and returns the message of the DataError it throws. If nothing is thrown, it
// records a failure and returns an empty text; other exceptions pass through.
QString MessageOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const DataError& e) {
        return e.message();
    }
    ADD_FAILURE() << "no error";
    return {};
}

class InterfaceLanguage : public PlayDatabaseTest {
protected:
    // Puts language 0 back so the tests that follow do not inherit the last case's language.
    void TearDown() override { SetInterfaceLanguage(0); }
};

TEST_F(InterfaceLanguage, QtAndLayerTextsFollowTheLanguage)
{
    for (const LanguageCase& c : kCases) {
        SCOPED_TRACE(c.index);
        SetInterfaceLanguage(c.index);
        QDialogButtonBox buttons(QDialogButtonBox::Save);
        EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QString::fromUtf8(c.saveButton));

        DataConnection missing;
        // Points at a name under the test folder that the test expects not to exist, so open must
        // fail.
        missing.setConnectionString(
            ListManagerConnectionString(dir.path() + QStringLiteral("/none")));
        EXPECT_THAT(MessageOf([&] { missing.open(); }).toStdString(), StartsWith(c.missingFile));

        DataSet q;
        q.setConnection(&con);
        q.setCommandText("SELECT index,begintime,playlist,mute,ad,week FROM playad");
        q.open();
        // Five values for six columns, so week is left out. The second append reuses index 80000
        // to hit the duplicate key.
        q.appendRecord({80000, "8:00:00", "a.mpg", false, ""});
        const QString duplicate = MessageOf([&] {
            q.appendRecord({80000, "8:00:00", "b.mpg", false, ""});
        });
        EXPECT_EQ(duplicate.toStdString(), c.duplicateKey);
        const QString refused = MessageOf([&] {
            // A 256-character playlist passes the layer and is refused by the table's CHECK, whose
            // text follows ours.
            q.appendRecord({80100, "8:01:00", QString(256, u'x'), false, ""});
        });
        EXPECT_THAT(refused.toStdString(), StartsWith(c.refusedRow));
        EXPECT_THAT(refused.toStdString(), EndsWith("CHECK constraint failed: length(playlist) <= 255"));
        // Empties the table so the next language's rows can reuse the same indexes.
        con.execute("DELETE FROM playad");


        // A LIKE with no pattern is refused by the time filtering is switched on.
        EXPECT_THAT(MessageOf([&] {
                        q.setFilter("playlist like");
                        q.setFiltered(true);
                    }).toStdString(),
                    StartsWith(c.refusedFilter));
        q.setFiltered(false);
        q.setFilter(QString());
        EXPECT_EQ(MessageOf([] { FieldValue(QStringLiteral("x")).toInt(); }),
                  QString::fromUtf8(c.notAnInteger));
    }
}

// Every text the code passes to LayerText has both Chinese forms with the same arguments,
// and the table holds no text that the code no longer writes.
TEST(LayerTexts, EveryTextOfTheCodeHasBothFormsWithItsArguments)
{
    // Captures the string literal passed to each LayerText call, allowing escaped characters
    // inside it. Only escaped double quotes are turned back into plain ones, so other escapes are
    // compared as written.
    static const QRegularExpression call(
        QStringLiteral(R"re(LayerText\(\s*"((?:[^"\\]|\\.)*)"\s*\))re"));
    // Matches a % and the single digit after it.
    static const QRegularExpression argument(QStringLiteral("%\\d"));
    QSet<QString> written;
    for (const char* folder : {"platform", "common", "listmanager", "player", "dbtool"}) {
        QDirIterator files(QStringLiteral(TEST_SOURCE_DIR "/") + QLatin1String(folder),
                           {QStringLiteral("*.cpp")}, QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            ASSERT_TRUE(file.open(QIODevice::ReadOnly));
            const QString code = QString::fromUtf8(file.readAll());
            for (const QRegularExpressionMatch& m : call.globalMatch(code))
                written.insert(m.captured(1).replace(QStringLiteral("\\\""), QStringLiteral("\"")));
        }
    }
    // An empty set would mean no source files or calls were found under TEST_SOURCE_DIR.
    ASSERT_FALSE(written.isEmpty());
    int count = 0;
    const LayerTextEntry* table = LayerTextTable(&count);
    QSet<QString> inTable;
    // Sorted placeholder lists let a translation reorder its arguments: a source with %1 then %2
    // and a form with %2 before %1 both give [%1, %2], while a dropped or added placeholder does
    // not match.
    const auto arguments = [](const QString& text) {
        QStringList found;
        for (const QRegularExpressionMatch& m : argument.globalMatch(text))
            found << m.captured();
        found.sort();
        return found;
    };
    for (int i = 0; i < count; ++i) {
        const QString source = QString::fromUtf8(table[i].source);
        inTable.insert(source);
        for (const char* form : {table[i].simplified, table[i].traditional}) {
            const QString text = QString::fromUtf8(form);
            EXPECT_FALSE(text.isEmpty()) << table[i].source;
            EXPECT_EQ(arguments(text), arguments(source)) << form;
        }
    }
    // The two loops make the check both ways: every text written has a table entry, and every
    // entry is still written.
    for (const QString& text : written)
        EXPECT_TRUE(inTable.contains(text)) << "no Chinese for: " << text.toStdString();
    for (const QString& text : inTable)
        EXPECT_TRUE(written.contains(text)) << "not written by the code: " << text.toStdString();
}

} // namespace
