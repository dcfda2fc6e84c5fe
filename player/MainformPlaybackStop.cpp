// Stopping playback, and what the operator changes while it runs: the next rotation item (for
// this time or for good) and the whole play list.
#include "Mainform.h"

#include "DataError.h"
#include "DataSet.h"
#include "DatabaseCopy.h"
#include "MediaFileTypes.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "PlayListFile.h"
#include "PlayWindow.h"
#include "PlayerStart.h"
#include "ProgramFolder.h"
#include "Timer.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

void TForm1::btn_StopClick(QObject*)
{
    for (MediaPlayer* player : {mp1, mp2, IMP})
        player->close();
    for (MomentTimer* timer : {tmr2, tmr_start, tmr_end})
        timer->setEnabled(false);
    FCurrentPlayer = 0;
    for (DataSet* set : {qry1, tbl1, tbl_time})
        set->close();
    con1.close();

    btn_Start->setEnabled(true);
    pPlay->setChecked(false);
    pPlay->setEnabled(true);
    btn_Stop->setEnabled(false);
    pStop->setChecked(true);
    pStop->setEnabled(false);
    for (QLabel* label : {lbl_MNext, lbl_MNow, lbl_MTime, lbl_NTime, lbl_ID, lbl_Nid})
        label->setText(FInfoText.value(1));
    ShowPlaybackState(PlaybackState::Stopped);
    Form2->tmr1->setEnabled(false);
    Form2->pnl_font->setVisible(false);
    Form2->lbl_font->setVisible(false);
    lbl9->setText(FInfoText.value(PlaysSlots(FPlayMode) ? 1 : 2));

    if (rb_schOnly->isChecked()) {
        chk1->setEnabled(true);
        chk2->setEnabled(false);
        chk_random->setEnabled(false);
    } else if (rb_BothPlay->isChecked() || rb_tBothPlay->isChecked()) {
        for (QCheckBox* box : {chk1, chk2, chk_random})
            box->setEnabled(true);
    } else {
        chk1->setEnabled(false);
        chk2->setEnabled(true);
        chk_random->setEnabled(true);
    }
    BuildTraySummary(false, true, true);
}

namespace {
std::optional<QString> ChooseMediaFile(uint8_t osMajorVersion, QWidget* owner)
{
    FileDialogRequest request;
    request.title = QStringLiteral("请选择多媒体文件");
    request.filter = MediaFileTypesFilter();
    request.native = osMajorVersion >= 6;
    request.owner = owner;
    const std::optional<QStringList> files = dialogs().openFile(request);
    if (!files || files->isEmpty())
        return std::nullopt;
    return files->first();
}

// The next rotation item takes the chosen file: the paused player opens it in place of the
// item it held. For good, the list's row names the file from then on (its folder is the
// rotation folder's when the row plays again). A row that cannot be stored is reported once:
// its edit is dropped, so that the rotation moving on does not post it again.
void ReplaceNextRotationItem(TForm1& form, bool forGood)
{
    try {
        const std::optional<QString> file = ChooseMediaFile(form.FOsMajorVersion, &form);
        if (!file)
            return;
        form.lbl_MNext->setText(QFileInfo(*file).fileName());
        if (forGood) {
            form.tbl1->edit();
            form.tbl1->setValue(QStringLiteral("file"), FieldValue(form.lbl_MNext->text()));
            form.tbl1->post();
        }
        MediaPlayer* receiving = form.mp1->mode() == MediaMode::Paused ? form.mp1 : form.mp2;
        receiving->close();
        receiving->setFileName(*file);
        receiving->openInBackground();
        receiving->pause(); // paused on its first frame, as a pre-loaded item waits
    } catch (const std::exception& error) {
        if (form.tbl1->active() && form.tbl1->state() == DataSet::State::Edit)
            form.tbl1->cancel();
        ShowExceptionBox(QString::fromStdString(error.what()));
    }
}
} // namespace

// The next rotation item, for this time only.
void TForm1::Button1Click(QObject*)
{
    ReplaceNextRotationItem(*this, false);
}

// The next rotation item, for good.
void TForm1::Button2Click(QObject*)
{
    ReplaceNextRotationItem(*this, true);
}

// Another play list file takes the place of play.mdb, and playback starts on it.
void TForm1::btn_newlistClick(QObject*)
{
    if (!btn_Start->isEnabled()
        && ShowMessage({QStringLiteral("A221")}, QStringLiteral("A22"), MessageIcon::Warning,
                       MessageButtons::OkCancel)
               != MessageAnswer::Ok)
        return;

    FileDialogRequest request;
    request.owner = this;
    if (FOsMajorVersion >= 6) {
        request.native = true;
        request.filter = QStringLiteral("播放列表文件(*.mdb)|*.mdb");
        request.defaultExtension = QStringLiteral(".mdb");
    } else {
        request.title = QStringLiteral("选择新的播放列表");
        request.filter = QStringLiteral("播放列表文件(*.mdb)|*.mdb");
    }
    const std::optional<QStringList> chosen = dialogs().openFile(request);
    if (!chosen || chosen->isEmpty())
        return;

    btn_StopClick(nullptr);
    con1.close();

    // A file that is not a play list of this system is refused before anything is written.
    if (PlayListFileKindOf(chosen->first()) == PlayListFileKind::Other) {
        ShowMessage({QStringLiteral("A232")}, QStringLiteral("A23"), MessageIcon::Error);
        btn_StartClick(btn_newlist);
        return;
    }

    // Written through SQLite into play.mdb, which the list manager may hold open: a copy
    // that fails leaves the old list whole.
    bool copied = true;
    try {
        CopyDatabase(chosen->first(), QDir(ProgramFolder()).filePath(QStringLiteral("play.mdb")));
    } catch (const DataError&) {
        copied = false;
    }
    if (!copied)
        ShowMessage({QStringLiteral("A231")}, QStringLiteral("A23"), MessageIcon::Error);

    btn_StartClick(btn_newlist);
}
