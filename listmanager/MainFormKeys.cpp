// The key table of the list manager's main window TMainForm.
#include "ListManagerKeys.h"

#include "KeyTableBuilder.h"
#include "LanguageText.h"

// Builds the table once, on the first call, through a function-local static that the lambda fills;
// every later call returns the same object, and C++ makes that first initialisation happen only
// once even across threads.
const LanguageKeyTable& MainFormKeyTable()
{
    static const LanguageKeyTable table = [] {
        KeyTableBuilder b;
        // Each section pairs a group name with a buffer constant, and each row maps a key to one
        // or more target names and a default text; every target in a row's list receives the same
        // text.
        b.section("MENU", kCaptionBuffer)
            .row("B1", {"mni_player"}, "启动定时播放软件(&S)")
            .row("B2", {"mm_Compress"}, "数据压缩(&C)")
            .row("B4", {"mm_Help"}, "使用说明(&H)")
            .row("B6", {"A1"}, "关于(&A)")
            .row("B7", {"mni_exit"}, "退出(&X)");
        // The two language entries use fixedRow with a language constant and share the key
        // "language", unlike the keyed rows of the other sections.
        b.section("Language", kMenuDisplayNameBuffer)
            .fixedRow("language", {"mm_CS"}, "简体中文", kSimplified)
            .fixedRow("language", {"mm_CT"}, "繁體中文", kTraditional);
        b.section("TAB", kCaptionBuffer)
            .row("B1", {"ts_auto"}, "自动创建全定时播放列表")
            .row("B2", {"ts_manual"}, "手动创建全定时播放/插播列表")
            .row("B3", {"ts_order"}, "创建轮播列表")
            .row("B4", {"ts_modify"}, "查询修改定时播放/插播列表");
        b.section("GROUP", kCaptionBuffer)
            .row("B1", {"grp1"}, "列表参数设置")
            .row("B2", {"grp2", "grp5", "grp7"}, "选择媒体文件")
            .row("B3", {"grp3", "grp6"}, "播放列表预览")
            .row("B4", {"grp4"}, "列表设置")
            .row("B6", {"grp8"}, "参数设置")
            .row("B7", {"grp11"}, "已设定的时间段")
            .row("B8", {"grp12"}, "轮播列表内容")
            .row("B9", {"grp13"}, "查找特定条目");
        // Targets are object names as they stand: "lbledt2.label" has a dot, but the part after it
        // does not start with "title", so SetLanguageTarget finds the label whose object name is
        // the full string "lbledt2.label".
        b.section("LABLE", kCaptionBuffer)
            .row("B1", {"lbl1"}, "列表开始时间：")
            .row("B2", {"lbl2"}, "列表截止时间：")
            .row("B3", {"lbl3"}, "开始播音时间：")
            .row("B4", {"lbl4"}, "停止播音时间：")
            .row("B5", {"lbl5"}, "输入行号：")
            .row("B7", {"lbl7"}, "新时段用于：")
            .row("B8", {"lbl8"}, "起始时刻：")
            .row("B9", {"lbl9"}, "截止时刻：")
            .row("B26", {"lbl16"}, "时段用于：")
            .row("B10", {"lbl10"}, "修改起始时刻：")
            .row("B11", {"lbl11"}, "修改截止时刻：")
            .row("B12", {"lbl13"}, "【说明】：")
            .row("B121", {"lbl17"}, "1、修改时间段或轮播列表内容后，点击“完成修改”按钮使修改生效；")
            .row("B122", {"lbl18"},
                 "2、分时段轮播列表中的各时段严禁存在重叠，否则播放时会出现严重错误。")
            .row("B13", {"lbl14"}, "开始时刻：")
            .row("B14", {"lbl15"}, "截止时刻：")
            .row("B15", {"lbledt2.label"}, "输入特定字符：")
            // lbl6 and lbl12 keep a key of their own (B6, which no other label reads) so that
            // they show their own text rather than the time-slot label's.
            .row("B6", {"lbl6", "lbl12"}, "内容用于：");
        // Each weekday row names both the chk_a… and the chk_m… box, so one key captions the same
        // day on two pages.
        b.section("CHECKBOX", kCaptionBuffer)
            .row("B1", {"chk_mute"}, "静音播放")
            .row("B2", {"chk_slot"}, "创建/查看分时段轮播列表")
            .row("B3", {"chk2"}, "查找开始时间以后的所有条目")
            .row("B4", {"chk_amon", "chk_mmon"}, "星期一")
            .row("B5", {"chk_atue", "chk_mtue"}, "星期二")
            .row("B6", {"chk_awed", "chk_mwed"}, "星期三")
            .row("B7", {"chk_athu", "chk_mthu"}, "星期四")
            .row("B8", {"chk_afri", "chk_mfri"}, "星期五")
            .row("B9", {"chk_asat", "chk_msat"}, "星期六")
            .row("B10", {"chk_asun", "chk_msun"}, "星期日")
            .row("B11", {"chk_aweek", "chk_maweek"}, "一周七天");
        b.section("RADIOBOX", kCaptionBuffer)
            .row("B1", {"rb_newauto", "rb_newmanual"}, "新建列表")
            .row("B2", {"rb_addauto", "rb_addmanual"}, "追加列表");
        // Button rows can also feed kept texts: B8's last target "FInfoText[3]" is stored into
        // FInfoText by SetLanguageTarget instead of being looked up as a control.
        b.section("BUTTON", kCaptionBuffer)
            .row("B1", {"btn1"}, "快速定位")
            .row("B2", {"btn_aadd", "btn_Addcycle"}, "加入列表")
            .row("B3", {"btn_Replace", "btn_Rpcycle"}, "替换文件")
            .row("B4", {"btn_Insert", "btn_Incycle"}, "插入到列表")
            .row("B5", {"btn_Preview"}, "预生成列表")
            .row("B6", {"btn_Playtimes"}, "播放次数")
            .row("B7", {"btn_manul", "btn_amake"}, "生成列表")
            .row("B8", {"btn_autotest", "btn_manualtest", "btn_ordertest", "FInfoText[3]"},
                 "检测选定的文件能否正常播放")
            .row("B9", {"btn_newslot"}, "新建时段")
            .row("B10", {"btn3"}, "完成修改")
            .row("B12", {"btn_sslot"}, "按时间段查找")
            .row("B13", {"btn5"}, "定位")
            .row("B14", {"btn_sChar"}, "查找含特定字符媒体")
            .row("B15", {"btn_viewall"}, "显示全部记录")
            .row("B20", {"btn2", "btn8"}, "计算当前媒体之后的起播时刻");
        // These targets are kept texts, not controls; mm_CTClick compares the status panels
        // against them to tell which hints are showing.
        b.section("STATUS", kCaptionBuffer)
            .row("B1", {"FStatusText[0]"}, "+/-键可以调整文件顺序")
            .row("B2", {"FStatusText[1]"}, "拖拽文件名即可添加到列表")
            .row("A1", {"FStatusText[2]"}, "当前时间：");
        // The last two rows pass kCaptionBuffer, which replaces the section's kInfoBuffer for
        // those rows only.
        b.section("INFO", kInfoBuffer)
            .row("B1", {"FInfoText[0]"}, "VeskorLumarra【列表管理】")
            .row("B2", {"FInfoText[1]"}, "正在创建播放列表")
            .row("B5", {"FInfoText[4]"}, "停止检测该文件")
            .row("B6", {"FInfoText[5]"}, "停止检测")
            .row("B8", {"FInfoText[7]"}, "选定时间段对应的播放列表内容", kCaptionBuffer)
            .row("B9", {"FInfoText[8]"}, "轮播列表内容", kCaptionBuffer);
        // Column 2 of the preview grids shows 19 blanks before the text of B3; the form adds
        // them. In dbg1 and dbg_slot a "|" splits a two-level title.
        b.section("TABLE", kTableBuffer)
            .row("B1", {"strngrd1.title0", "strngrd2.title0"}, "序号")
            .row("B2", {"strngrd1.title1", "strngrd2.title1"}, "起播时刻")
            .row("B3", {"strngrd1.title2", "strngrd2.title2"}, "文件名")
            .row("B4", {"strngrd1.title3", "strngrd2.title3"}, "播放时长")
            .row("B5", {"strngrd1.title4", "strngrd2.title4", "dbg1.title3"}, "静音")
            .row("B6", {"strngrd1.title5", "strngrd2.title5", "dbg1.title4"}, "滚动字幕内容")
            .row("B7", {"dbg_slot.title0"}, "播放时刻")
            .row("B8", {"dbg_slot.title1"}, "时段信息|开始时刻")
            .row("B9", {"dbg_slot.title2"}, "时段信息|截止时刻")
            .row("B10", {"dbg_orderlist.title0"}, "媒体文件名称")
            .row("B11", {"dbg1.title1"}, "播放时间|播放时刻")
            .row("B12", {"dbg1.title2"}, "媒体文件名称")
            .row("B13", {"dbg1.title0"}, "播放时间|播放日期");
        // The finished table is handed out of the builder and becomes the static's value.
        return b.take();
    }();
    return table;
}
