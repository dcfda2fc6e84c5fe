// The key tables of the list manager's two row dialogs.
#include "ListManagerKeys.h"

#include "KeyTableBuilder.h"
#include "LanguageText.h"

const LanguageKeyTable& SetTimeKeyTable()
{
    // The table is built on the first call only, by the lambda that initializes this
    // function-local static, and every later call returns that same table.
    static const LanguageKeyTable table = [] {
        KeyTableBuilder b;
        b.section("LABLE", kCaptionBuffer)
            .row("B22", {"FLabelText[0]"}, "设定记录号：")
            .row("B23", {"FLabelText[1]"}, "原播放时刻：")
            .row("B24", {"lbl2"}, "新播放时刻：")
            .row("B25", {"lbl3"}, "注意：格式为hhmmss，否则会出错");
        b.section("BUTTON", kCaptionBuffer)
            .row("B18", {"btn1"}, "设定(Enter)")
            .row("B19", {"btn2"}, "取消(Esc)");
        // take() hands the builder's finished table to the static.
        return b.take();
    }();
    return table;
}

const LanguageKeyTable& CautionKeyTable()
{
    // Built on the first call and shared afterwards, in the same way as SetTimeKeyTable.
    static const LanguageKeyTable table = [] {
        KeyTableBuilder b;
        b.section("LABLE", kCaptionBuffer)
            .row("B17", {"lbl1"}, "媒体序号：")
            .row("B18", {"lbl2"}, "媒体名称：")
            .row("B19", {"lbl3"}, "原字幕内容：")
            .row("B20", {"lbledt1.label"}, "更新字幕内容：")
            .row("B21", {"FCounterText"}, "字数检查：");
        b.section("BUTTON", kCaptionBuffer)
            .row("B16", {"btn1"}, "确定更改(Enter)")
            .row("B17", {"btn2"}, "放弃更改(Esc)");
        // The two sections are added in the order written, labels first and then buttons.
        return b.take();
    }();
    return table;
}
