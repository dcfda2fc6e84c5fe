// The two delivered language files against the key tables and message keys of both programs:
// every key the code looks up is present in both files with a text, every text fits its
// lookup buffer, neither file holds a key that nothing reads, and each file is written in its
// own script.
#include "LanguageKeyTable.h"
#include "LanguageText.h"
#include "ListManagerKeys.h"
#include "PlayerKeys.h"
#include "ProfileString.h"
#include "ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// One key the code reads, with the size of the buffer it reads into and a label naming the form or
// message list for failure output.
struct Lookup {
    QString section;
    QString key;
    int bufferSize;
    QString where;
};

// Gathers the rows of all six form tables, each labelled by its form class, plus the message keys
// of both programs, which are read from MESSAGE with kMessageBuffer.
QList<Lookup> EveryLookup()
{
    QList<Lookup> lookups;
    const std::pair<const char*, const LanguageKeyTable*> tables[] = {
        {"TAboutBox", &AboutBoxKeyTable()},    {"TMainForm", &MainFormKeyTable()},
        {"TForm_SetTime", &SetTimeKeyTable()}, {"TForm_Caution", &CautionKeyTable()},
        {"TForm1", &PlayerMainFormKeyTable()}, {"TForm_Language", &LanguageChooserKeyTable()},
    };
    for (const auto& [form, table] : tables)
        for (const LanguageKeyRow& row : *table)
            lookups.push_back({row.section, row.key, row.bufferSize, QString::fromLatin1(form)});
    for (const QString& key : ListManagerMessageKeys())
        lookups.push_back({"MESSAGE", key, kMessageBuffer, "list manager message"});
    for (const QString& key : PlayerMessageKeys())
        lookups.push_back({"MESSAGE", key, kMessageBuffer, "player message"});
    return lookups;
}

// "SECTION/KEY" of every key in a file, read from its bytes (sections and keys are ASCII).
QSet<QString> KeysInFile(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    QSet<QString> keys;
    QString section;
    // Lines are trimmed, which drops a trailing \r. Sections and keys are upper-cased so the sets
    // compare without regard to case, and a line whose '=' is missing or comes first yields no
    // key.
    for (const QByteArray& rawLine : file.readAll().split('\n')) {
        const QByteArray line = rawLine.trimmed();
        if (line.startsWith('[') && line.endsWith(']'))
            section = QString::fromLatin1(line.mid(1, line.size() - 2)).toUpper();
        else if (const qsizetype eq = line.indexOf('='); eq > 0)
            keys.insert(section + "/" + QString::fromLatin1(line.left(eq)).toUpper());
    }
    return keys;
}

class DeliveredLanguageFiles : public ::testing::Test {
protected:
    ScopedProgramFolder folder{QStringLiteral(TEST_PROGRAM_DIR)};
};

// Each key is read twice: first with 4096 bytes to get its whole text, then with its own buffer.
// If the second read differs, the text was cut. The \x01 default tells a missing key apart from an
// empty one.
TEST_F(DeliveredLanguageFiles, EveryKeyLookedUpIsInBothFilesAndFitsItsBuffer)
{
    const QString missing = QStringLiteral("\x01missing");
    for (uint8_t language : {kSimplified, kTraditional}) {
        const QString file = LanguageFilePath(language);
        ASSERT_TRUE(QFile::exists(file)) << file.toStdString();
        for (const Lookup& l : EveryLookup()) {
            const QString whole = GetPrivateProfileString(l.section, l.key, missing, 4096, file,
                                                          ProfileEncoding::Gbk);
            const std::string what =
                (l.where + " " + l.section + "/" + l.key + " in " + file.section('/', -1))
                    .toStdString();
            EXPECT_NE(whole, missing) << what << " is missing";
            EXPECT_FALSE(whole.isEmpty()) << what << " is empty";
            EXPECT_EQ(GetPrivateProfileString(l.section, l.key, missing, l.bufferSize, file,
                                              ProfileEncoding::Gbk),
                      whole)
                << what << " does not fit its buffer of " << l.bufferSize << " bytes";
        }
    }
}

TEST_F(DeliveredLanguageFiles, BothFilesHoldTheSameKeysAndOnlyKeysThatAreRead)
{
    // Upper-cased like the keys from KeysInFile, so a lookup written in other case still matches
    // its line.
    QSet<QString> read;
    for (const Lookup& l : EveryLookup())
        read.insert(l.section.toUpper() + "/" + l.key.toUpper());
    const QSet<QString> simplified = KeysInFile(LanguageFilePath(kSimplified));
    const QSet<QString> traditional = KeysInFile(LanguageFilePath(kTraditional));
    EXPECT_EQ(QSet<QString>(simplified).subtract(traditional), QSet<QString>());
    EXPECT_EQ(QSet<QString>(traditional).subtract(simplified), QSet<QString>());
    // Only the simplified file is checked against the keys read. The two lines above already make
    // the traditional file hold the same keys.
    EXPECT_EQ(QSet<QString>(simplified).subtract(read), QSet<QString>()) << "keys nothing reads";
}

// Each file must give its own name under [Language] language, read through the menu's display-name
// buffer. No text in it may hold a character of the other script.
TEST_F(DeliveredLanguageFiles, EachFileIsInItsOwnScriptAndNamesItself)
{
    // Common characters that have a different form in the other script.
    const QString simplifiedOnly =
        QStringLiteral("简设时个这说请认为与开关击进选删录项网错误条软压缩务据们帮");
    const QString traditionalOnly =
        QStringLiteral("簡設時個這說請認為與開關擊進選刪錄項網錯誤條軟壓縮務據們幫");
    // Pairs each language with the characters of the other script and the name it must give
    // itself.
    const struct {
        uint8_t language;
        QString foreign;
        QString name;
    } files[] = {{kSimplified, traditionalOnly, "简体中文"},
                 {kTraditional, simplifiedOnly, "繁體中文"}};
    for (const auto& f : files) {
        const QString path = LanguageFilePath(f.language);
        EXPECT_EQ(GetLanguageText("Language", "language", "?", kMenuDisplayNameBuffer, f.language),
                  f.name);
        for (const QString& entry : KeysInFile(path)) {
            // The entry is split at its first '/' back into section and key, both upper-cased by
            // KeysInFile, and its whole text is read with a 4096-byte buffer.
            const QString text =
                GetPrivateProfileString(entry.section('/', 0, 0), entry.section('/', 1), {}, 4096,
                                        path, ProfileEncoding::Gbk);
            for (const QChar c : text)
                EXPECT_FALSE(f.foreign.contains(c))
                    << entry.toStdString() << " in " << path.section('/', -1).toStdString()
                    << " holds " << QString(c).toStdString() << ": " << text.toStdString();
        }
    }
}

} // namespace
