// The conversion of the forms' file-dialog filters into Qt name filters.
#include "FileDialogFilter.h"

#include <gtest/gtest.h>

namespace {

struct FilterCase {
    const char* filter;
    std::vector<DialogNameFilter> expected;
};

} // namespace

void PrintTo(const DialogNameFilter& f, std::ostream* os)
{
    *os << '"' << f.nameFilter.toStdString() << '"' << (f.executablesOnly ? " exe" : "");
}

TEST(DialogFilter, ConvertsPairsOfDescriptionAndMasks)
{
    const FilterCase cases[] = {
        {"", {}},
        {"帮助文档(*.chm)|*.chm", {{"帮助文档(*.chm) (*.chm)", false}}},
        {"播放列表文件(*.mdb)|*.mdb|所有文件|*.*",
         {{"播放列表文件(*.mdb) (*.mdb)", false}, {"所有文件 (*)", false}}},
        // several masks, spaces and an empty mask around the separators
        {"图像|*.png; *.jpg ;*.jpeg;", {{"图像 (*.png *.jpg *.jpeg)", false}}},
        // program files are executables without a suffix here
        {"可执行文件(*.exe)|*.exe", {{"可执行文件(*.exe) (*)", true}}},
        {"Programs|*.EXE", {{"Programs (*)", true}}},
        {"Player|Brenvik.exe", {{"Player (Brenvik)", true}}},
        {"Mixed|*.exe;*.sh", {{"Mixed (* *.sh)", false}}},
        {"All|*.*;*.exe", {{"All (*)", false}}},
        // a description without masks ends the list; the entries before it keep their place
        {"a|*.a|b", {{"a (*.a)", false}}},
        {"a|*.a|", {{"a (*.a)", false}}},
        {"a||b|*.b", {}},
        {"a|*.a|b| ; |c|*.c", {{"a (*.a)", false}}},
        // an empty description shows the masks
        {"|*.mdb", {{"*.mdb (*.mdb)", false}}},
    };
    for (const FilterCase& c : cases)
        EXPECT_EQ(ConvertDialogFilter(QString::fromUtf8(c.filter)), c.expected)
            << "filter: " << c.filter;
}

TEST(DialogFilter, DefaultSuffixDropsTheDotAndProgramSuffix)
{
    const std::pair<const char*, const char*> cases[] = {
        {".chm", "chm"}, {"mdb", "mdb"}, {" .mp3 ", "mp3"}, {"", ""}, {".exe", ""}, {".EXE", ""},
    };
    for (const auto& [extension, suffix] : cases)
        EXPECT_EQ(DialogDefaultSuffix(extension), suffix) << "extension: " << extension;
}
