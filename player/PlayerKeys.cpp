// The key tables of the player: its main window TForm1 and its first-start chooser, and the
// keys of the messages it shows.
#include "PlayerKeys.h"

#include "KeyTableBuilder.h"
#include "LanguageText.h"

// Builds, on the first call, the table that ties each key of the main form's language-file
// sections to the controls or text slots it fills, together with a built-in text for every row.
const LanguageKeyTable& PlayerMainFormKeyTable()
{
    // A function-local static is built only on the first call, an initialization the language
    // makes thread-safe. Every later call returns the same object, which lives until the program
    // ends, so callers may keep the reference.
    static const LanguageKeyTable table = [] {
        // Rows chained on the result of a section() call belong to that section, until the next
        // section() call starts another.
        KeyTableBuilder b;
        // Keys are unique only within a section: A1, A11, A12 and A13 recur in POPMENU, TOOLBAR
        // and others, so a row is identified by its section and key together. The second argument
        // of section() is the buffer constant its rows use unless a row names its own.
        b.section("MENU", kCaptionBuffer)
            .row("A1", {"File"}, "文件(&F)")
            .row("A11", {"fManager"}, "播放列表管理")
            .row("A12", {"fCompress"}, "播放列表压缩")
            .row("A13", {"fExit"}, "退出(&X)")
            .row("A2", {"Vedio"}, "显示控制(&V)")
            .row("A211", {"vFullScreen"}, "全屏显示")
            .row("A22", {"vMonitor"}, "输出设备")
            .row("A221", {"vmPrime"}, "主显示器播放")
            .row("A222", {"vmSecond"}, "次显示器播放")
            .row("A3", {"Audio"}, "声音控制(&A)")
            .row("A31", {"aPlay"}, "播放声音")
            .row("A32", {"aShutdown"}, "关闭声音")
            .row("A33", {"aList"}, "根据播放列表")
            .row("A4", {"Help"}, "使用帮助")
            .row("A5", {"About"}, "关于(&O)")
            .row("A52", {"cCopyright"}, "关于软件(&A)");
        // Both rows share the key "language" and are told apart only by their last argument,
        // kSimplified or kTraditional. The chooser table below repeats the pair for its own radio
        // items.
        b.section("Language", kMenuDisplayNameBuffer)
            .fixedRow("language", {"lSimple"}, "简体中文", kSimplified)
            .fixedRow("language", {"lTradition"}, "繁體中文", kTraditional);
        // POPMENU reuses A11, A12 and A13 from MENU for other commands; only the section keeps
        // them apart.
        b.section("POPMENU", kCaptionBuffer)
            .row("A10", {"cCheck"}, "检查更新(&U)")
            .row("A11", {"ccOfficial"}, "官方网站(&O)")
            .row("A12", {"ccDownloadSite"}, "软件下载站(&D)")
            .row("A13", {"ccGoogle"}, "更多新版查询(&G)")
            .row("A23", {"pRestore"}, "显示主窗体(&R)");
        // The toolbar's keys are not consecutive (A4, A71, A9); each row names its key outright,
        // so no row takes its key from its place.
        b.section("TOOLBAR", kCaptionBuffer)
            .row("A1", {"btn_list"}, "列表管理")
            .row("A2", {"btn_sMonitor"}, "从屏显示")
            .row("A3", {"btn_full"}, "全屏显示")
            .row("A4", {"btn_Save"}, "保存设置")
            .row("A71", {"btn_hide"}, "隐藏窗口")
            .row("A9", {"btn_Exit"}, "退出程序");
        // The captions of the three tab pages.
        b.section("TAB", kCaptionBuffer)
            .row("A1", {"ts_play"}, "多媒体定时播放")
            .row("A2", {"ts_option"}, "系统设置")
            .row("A3", {"ts_font"}, "字幕设置");
        // rg_position takes its group title here (A6), while its two items take theirs from
        // RADIOBOX A8 and A9. Renaming or reworking that radio group therefore means editing both
        // sections.
        b.section("GROUP", kCaptionBuffer)
            .row("A1", {"CategoryPanel1"}, "播放模式选择")
            .row("A13", {"CategoryPanel2"}, "播放控制")
            .row("A2", {"CategoryPanel3"}, "播放列表设置")
            .row("A3", {"grp4"}, "正在播放")
            .row("A4", {"grp5"}, "即将播放")
            .row("A5", {"grp3"}, "即将播出")
            .row("A6", {"rg_position"}, "字幕位置")
            .row("A7", {"grp6"}, "背景与字体设置")
            .row("A8", {"grp7"}, "效果预览")
            .row("A12", {"GroupBox2"}, "替换播放列表或多媒体文件");
        // A row may list several targets that share one text: A12 to A16 each caption a pair such
        // as rb_sLogoff and rb_tLogoff, so both sets read alike. A target with a suffix such as
        // .item0 addresses a part of a control rather than the control itself.
        b.section("RADIOBOX", kCaptionBuffer)
            .row("A1", {"rb_schOnly"}, "所有媒体均定时播放")
            .row("A2", {"rb_tcycle"}, "所有媒体分时段轮流播放")
            .row("A3", {"rb_cycOnly"}, "所有媒体均按顺序轮流播放")
            .row("A4", {"rb_tBothPlay"}, "分时段轮流播放，并定时插播")
            .row("A5", {"rb_BothPlay"}, "按顺序轮流播放，并定时插播")
            .row("A6", {"rb1"}, "使用本地播放列表")
            .row("A7", {"rb2"}, "使用SQL格式播放列表")
            .row("A8", {"rg_position.item0"}, "播放窗口下方")
            .row("A9", {"rg_position.item1"}, "播放窗口上方")
            .row("A10", {"rb3"}, "若媒体文件无独立字母则播放时不显示附加字幕")
            .row("A11", {"rb4"}, "不管媒体文件是否有独立字幕均显示附加字幕")
            .row("A12", {"rb_sLogoff", "rb_tLogoff"}, "注销当前用户（关闭所有程序，但不关闭电脑）")
            .row("A13", {"rb_sRestart", "rb_tRestart"},
                 "重新启动电脑（有可能要等待某些软件关闭后才能进行）")
            .row("A14", {"rb_sfRestart", "rb_tfRestart"}, "强行重新启动")
            .row("A15", {"rb_sShutdown", "rb_tShutdown"},
                 "关闭电脑（有可能要等待某些软件关闭后才能进行）")
            .row("A16", {"rb_sfShutdown", "rb_tfShutdown"}, "强行关机");
        // Rows here are not in key order (A27 and A271 come before A9). A9 captions both Label1
        // and Label2, and a target ending in .label addresses a part of its control, as .item0
        // does above.
        b.section("LABLE", kCaptionBuffer)
            .row("A1", {"lbledt3.label"}, "定时播放媒体所在目录：")
            .row("A2", {"lbledt_cycle.label"}, "轮流播放媒体所在目录：")
            .row("A3", {"Label9"}, "服务器：")
            .row("A4", {"Label10"}, "登陆帐号：")
            .row("A5", {"Label11"}, "登录密码：")
            .row("A6", {"lbl1"}, "媒体名称：")
            .row("A27", {"Label3"}, "注意：请保证用于替换的媒体")
            .row("A271", {"Label4"}, "文件已位于指定的轮播文件夹中。")
            .row("A9", {"Label1", "Label2"}, "播放序号：")
            .row("A10", {"lbl7"}, "媒体名称：")
            .row("A11", {"chk5"}, "执行的日期：")
            .row("A12", {"lbl3"}, "执行操作的时间：")
            .row("A13", {"lbl4"}, "背景颜色：")
            .row("A14", {"lbl5"}, "字幕滚动速度：快")
            .row("A15", {"lbl6"}, "滚动次数：")
            .row("A16", {"lbledt5.label"}, "附加字幕：")
            .row("A17", {"pnl3"}, "视频播放窗口");
        // Each checkbox row has a single target; within this section the keys jump from A7 to A9,
        // with no A8.
        b.section("CHECKBOX", kCaptionBuffer)
            .row("A1", {"chk1"}, "循环定时播放/插播")
            .row("A2", {"chk2"}, "循环轮流播放")
            .row("A21", {"chk_random"}, "轮播内容随机乱序播放")
            .row("A3", {"chk_time"}, "循环分时段播放")
            .row("A4", {"chk_autorun"}, "系统启动时，本软件自动运行")
            .row("A5", {"chk_autoplay"}, "软件运行时自动开始播放（下次启动软件时生效）")
            .row("A51", {"chk_fScreen"}, "自动播放时，采用全屏幕方式")
            .row("A52", {"chk_sMonitor"}, "自动播放时，图像显示在从显示器上(从屏显示)")
            .row("A6", {"chk_sys"}, "播放列表播放完毕后（不循环），执行下列操作：")
            .row("A7", {"chk_tsys"}, "在指定的日期和时间执行下列操作：")
            .row("A9", {"chk4"}, "每天的指定时间")
            .row("A10", {"chk_showwindow"}, "播放音频文件时也显示播放窗口");
        // After A3 and A4 the form also sets the tray commands pPlay and pStop from the new
        // captions of btn_Start and btn_Stop.
        b.section("BUTTON", kCaptionBuffer)
            .row("A1", {"btn_Open", "btn_Open1"}, "指定目录")
            .row("A3", {"btn_Start"}, "开始播放")
            .row("A4", {"btn_Stop"}, "停止播放")
            .row("A14", {"Button1"}, "临时更改“即将播放”的媒体")
            .row("A15", {"Button2"}, "永久更改“即将播放”的媒体")
            .row("A6", {"btn_App"}, "应用设置")
            .row("A7", {"btn1"}, "更改字体")
            .row("A8", {"btn2"}, "应用并保存设置")
            .row("A16", {"btn_background"}, "更改播放窗口背景图像")
            .row("A17", {"btn_newlist"}, "使用新播放列表进行播放");
        // Rows fill FStatusText by index, 0 to 13 in row order, while the keys run A1 to A4, A41
        // to A44, then A5 to A10. The index a text lands at follows the row, not the key: A41
        // fills [4] and A5 fills [8].
        b.section("STATUS", kCaptionBuffer)
            .row("A1", {"FStatusText[0]"}, "当前时间：")
            .row("A2", {"FStatusText[1]"}, "尚未播放")
            .row("A3", {"FStatusText[2]"}, "已经播放完毕")
            .row("A4", {"FStatusText[3]"}, "注销用户")
            .row("A41", {"FStatusText[4]"}, "重启电脑")
            .row("A42", {"FStatusText[5]"}, "强行重启")
            .row("A43", {"FStatusText[6]"}, "关闭电脑")
            .row("A44", {"FStatusText[7]"}, "强行关机")
            .row("A5", {"FStatusText[8]"}, "将在指定时间")
            .row("A6", {"FStatusText[9]"}, "播放完毕后将")
            .row("A7", {"FStatusText[10]"}, "运行时自动播放")
            .row("A8", {"FStatusText[11]"}, "请及时保存设置")
            .row("A9", {"FStatusText[12]"}, "媒体文件已停止播放")
            .row("A10", {"FStatusText[13]"}, "媒体文件正在播放中");
        // FInfoText fills indices 0 to 14 the same way. Rows A7, A8, A9, A16 and A17 pass
        // kCaptionBuffer as a fourth argument in place of the section's kInfoBuffer. The last two
        // give the hints of Button1 and Button2, whose captions come from BUTTON A14 and A15.
        b.section("INFO", kInfoBuffer)
            .row("A1", {"FInfoText[0]"}, "(播放完毕)")
            .row("A2", {"FInfoText[1]"}, "停止播放")
            .row("A3", {"FInfoText[2]"}, "开播时刻：")
            .row("A4", {"FInfoText[3]"}, "已经停止播放")
            .row("A5", {"FInfoText[4]"}, "时段开始时间：")
            .row("A6", {"FInfoText[5]"}, "时段结束时间：")
            .row("A7", {"FInfoText[6]"}, "时段开始时间：", kCaptionBuffer)
            .row("A8", {"FInfoText[7]"}, "时段结束时间：", kCaptionBuffer)
            .row("A9", {"FInfoText[8]"}, "(尚未到达时段开始时刻)", kCaptionBuffer)
            .row("A10", {"FInfoText[9]"}, "插播时刻：")
            .row("A11", {"FInfoText[10]"}, "正在播放")
            .row("A12", {"FInfoText[11]"}, "即将播放")
            .row("A13", {"FInfoText[12]"}, "下一节插播内容")
            .row("A14", {"FInfoText[13]"}, "下一节轮播内容")
            .row("A15", {"FInfoText[14]"}, "指定媒体文件所在位置")
            .row("A16", {"Button1.hint"},
                 "不更改播放列表。下次执行到该媒体时，仍按本次更改前的内容播放", kCaptionBuffer)
            .row("A17", {"Button2.hint"}, "更改播放列表。以后执行到该媒体时，均按更改后的内容播放",
                 kCaptionBuffer);
        // take() hands the finished table out of the builder, to be stored in the static.
        return b.take();
    }();
    return table;
}

// The first-start language chooser's table has a single section, naming the same two languages for
// the two items of rg1.
const LanguageKeyTable& LanguageChooserKeyTable()
{
    // Built once and kept for the program's life, like the main form's table.
    static const LanguageKeyTable table = [] {
        KeyTableBuilder b;
        // Same key and language constants as the main form's Language section, but with
        // kChooserDisplayNameBuffer in place of kMenuDisplayNameBuffer, and rg1's items as
        // targets.
        b.section("Language", kChooserDisplayNameBuffer)
            .fixedRow("language", {"rg1.item0"}, "简体中文", kSimplified)
            .fixedRow("language", {"rg1.item1"}, "繁體中文", kTraditional);
        return b.take();
    }();
    return table;
}

// Lists the keys of the MESSAGE section in the order of the situations that show them, not in key
// order. No key appears twice here, though some, such as A2, A13 and A27, also occur in other
// sections of the main form's table, where they name other texts.
const QStringList& PlayerMessageKeys()
{
    // Built once from the initializer list; a key missing here is not covered by the check against
    // both language files.
    static const QStringList keys = {
        "A245",                                 // the general caption
        "A240",                                 // caption: list manager not found
        "A241", "A13",                          // save while playback runs
        "A242", "A14",  "A141", "A15",  "A151", // save with a folder or the server login missing
        "A243", "A16",                          // the settings were not saved
        "A246", "A12",  "A2",                   // play mode or list source changed while playing
        "A244", "A17",  "A171",                 // first run
        "A18",  "A181", "A19",  "A191",         // empty lists at start of playback
        "A27",                                  // a medium of the lists is missing
        "A28",                                  // no time slot to play
        "A29",                                  // a damaged medium passed over
        "A30",                                  // nothing left that plays: media damaged
        "A31",  "A311",                         // the play list file is damaged
        "A22",  "A221",                         // replacing the play list while playing
        "A23",  "A231",                         // the play list could not be replaced
        "A232",                                 // the chosen file is no play list
        "A25",  "A251",                         // the background picture cannot be loaded
        "A26",  "A261",                         // the close question while playing
        "A6",   "A61",                          // list manager not found
        "A7",   "A71",                          // database tool not found
        "A8",                                   // help failed to start
        "A9",   "A10",                          // a system action box checked without an action
    };
    return keys;
}
