// The key table of the About box, shared by both programs.
#include "KeyTableBuilder.h"
#include "LanguageText.h"

// Builds the table once, on the first call, through the lambda; later calls return the same static
// table.
const LanguageKeyTable& AboutBoxKeyTable()
{
    static const LanguageKeyTable table = [] {
        KeyTableBuilder b;
        // Several rows target lbl1, and TAboutBox joins their texts in this order into one notice.
        b.section("LABLE", kCaptionBuffer)
            .row("A18", {"ProductName"}, "Veskor多媒体定时播放软件")
            .row("A19", {"lbl4"}, "Veskor软件网址：")
            .row("A20", {"lbl3"}, "意见和建议请发送至：support@veskor.com")
            .row("A21", {"lbl1"}, "本软件受著作权法和国际条约保护。")
            .row("A211", {"lbl1"}, "未经许可，不得复制或传播本软件的全部或部分，")
            .row("A212", {"lbl1"}, "违者将依法承担相应的法律责任。")
            .row("A22", {"Comments"}, "保留所有权利。");
        b.section("BUTTON", kCaptionBuffer).row("A9", {"OKButton"}, "确定");
        return b.take();
    }();
    return table;
}
