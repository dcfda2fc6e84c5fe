// The delivered help.chm carries its title (and contents) in the code page of its language,
// 936 for Chinese (PRC): that is how xchm decodes them. The title sits uncompressed in the
// file's #SYSTEM record, so its bytes can be found in the file as it stands.
#include <QFile>
#include <gtest/gtest.h>
#include <iconv.h>

namespace {

QByteArray HelpProjectTitle()
{
    QFile project(QStringLiteral(TEST_SOURCE_DIR "/resources/help/help.hhp"));
    if (!project.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    while (!project.atEnd()) {
        const QByteArray line = project.readLine().trimmed();
        if (line.startsWith("Title="))
            return line.mid(6);
    }
    return {};
}

QByteArray InCodePage936(const QByteArray& utf8)
{
    iconv_t converter = iconv_open("CP936", "UTF-8");
    if (converter == reinterpret_cast<iconv_t>(-1))
        return {};
    QByteArray in = utf8;
    QByteArray out(utf8.size() * 2 + 1, '\0');
    char* inPointer = in.data();
    char* outPointer = out.data();
    size_t inLeft = in.size();
    size_t outLeft = out.size();
    const size_t result = iconv(converter, &inPointer, &inLeft, &outPointer, &outLeft);
    iconv_close(converter);
    if (result == static_cast<size_t>(-1))
        return {};
    out.truncate(out.size() - static_cast<qsizetype>(outLeft));
    return out;
}

TEST(DeliveredHelpFile, TitleInTheCodePageOfItsLanguage)
{
    const QByteArray title = HelpProjectTitle();
    ASSERT_FALSE(title.isEmpty());
    const QByteArray title936 = InCodePage936(title);
    ASSERT_FALSE(title936.isEmpty());
    ASSERT_NE(title936, title) << "the title should hold Chinese text";

    QFile help(QStringLiteral(TEST_PROGRAM_DIR "/help.chm"));
    ASSERT_TRUE(help.open(QIODevice::ReadOnly));
    const QByteArray bytes = help.readAll();
    EXPECT_TRUE(bytes.contains(title936 + '\0'));
    EXPECT_FALSE(bytes.contains(title));
}

} // namespace
