/*
 * Builds the TimedListPage view of either list page from the main form's controls, and shows the
 * page boxes through ShowKeyedMessage. AutoListPage and ManualListPage differ in the manual flag
 * and in which form members they pick. Handlers then reach the grid, the row pointer, the file
 * list, the weekday boxes and the buttons without knowing which page they are on.
 */
#include "TimedListPage.h"

#include "Main.h"
#include "MessageText.h"

#include <QFileInfo>

TimedListPage AutoListPage(TMainForm& f)
{
    // The values are braced in the field order of TimedListPage, and the weekday array runs from
    // Monday to Sunday.
    return {false,
            f.strngrd1,
            &f.FAutoRow,
            f.fllst1,
            f.chk_aweek,
            {f.chk_amon, f.chk_atue, f.chk_awed, f.chk_athu, f.chk_afri, f.chk_asat, f.chk_asun},
            f.rb_newauto,
            f.rb_addauto,
            {f.btn1, f.btn_Replace, f.btn_Insert, f.btn_Preview, f.btn_amake}};
}

TimedListPage ManualListPage(TMainForm& f)
{
    return {true,
            f.strngrd2,
            &f.FManualRow,
            f.fllst2,
            f.chk_maweek,
            {f.chk_mmon, f.chk_mtue, f.chk_mwed, f.chk_mthu, f.chk_mfri, f.chk_msat, f.chk_msun},
            f.rb_newmanual,
            f.rb_addmanual,
            {f.btn_Rpcycle, f.btn_Incycle, f.btn_Playtimes, f.btn_manul}};
}

KeyedMessage PageMessage(const QStringList& keys, const QString& joint, const QString& fixedCaption,
                         MessageIcon icon)
{
    KeyedMessage message;
    message.keys = keys;
    message.joint = joint;
    // Without a fixed caption, the message keeps its default caption key.
    if (!fixedCaption.isEmpty()) {
        message.captionKey.clear();
        message.fixedCaption = fixedCaption;
    }
    message.icon = icon;
    return message;
}

void ShowStartTimeBox(TMainForm& f, bool generalCaption)
{
    ShowKeyedMessage(
        PageMessage({QStringLiteral("B4"), QStringLiteral("B41")}, QStringLiteral("\n"),
                    generalCaption ? QString() : QStringLiteral("错误"), MessageIcon::Error),
        f.FLanguage, f.FMessageText);
}

QString SelectedFileName(const FileListBox* files)
{
    return QFileInfo(files->FileName()).fileName();
}
