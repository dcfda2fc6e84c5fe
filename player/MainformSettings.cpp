// The list settings of the main window: the two media folders, the list source, the play-mode
// radios, the loop and random options and the save command; and the caption settings read at
// start-up.
#include "Mainform.h"

#include "CaptionScroll.h"
#include "ColorText.h"
#include "LocaleFormat.h"
#include "ModeLabels.h"
#include "OptionFile.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>

namespace {
// Returns the palette's normal text colour. It is used to take the red mark off a mode or
// list-source radio once the change it flagged is saved or undone.
QColor WindowTextColor()
{
    return QApplication::palette().color(QPalette::WindowText);
}

// The next-item label is compared with this literal in chk1Click, together with info text 0.
const QString kRotationFinished = QStringLiteral("(播放完毕)");
} // namespace

void TForm1::ReadCaptionSettings()
{
    // Each setting below is applied only when its option reads as a usable value; an option that
    // is missing or does not parse leaves its control as it is. Because the test is whether the
    // optional holds a value, a stored 0 is still applied.
    auto number = [](const OptionKey& key) { return OptionNumber(ReadOption(key)); };

    // A stored 0 checks item 0 and a stored 1 checks item 1.
    if (const auto position = number(OptionKeys::CautionPosition)) {
        rg_positionItem0->setChecked(*position == 0);
        rg_positionItem1->setChecked(*position == 1);
    }
    // The colour goes to pnl4's Window role and to clrbx1. A colour the combo does not list yet is
    // appended, with its text form as the label and the colour as data, and then selected as the
    // last item.
    if (const auto color = StringToColor(ReadOption(OptionKeys::CautionBackGround))) {
        QPalette palette = pnl4->palette();
        palette.setColor(QPalette::Window, *color);
        pnl4->setPalette(palette);
        // findData compares against the colour stored as item data and gives -1 when no item
        // carries it.
        int index = clrbx1->findData(*color);
        if (index < 0) {
            clrbx1->addItem(ColorToString(*color), *color);
            index = clrbx1->count() - 1;
        }
        clrbx1->setCurrentIndex(index);
    }
    if (const auto speed = number(OptionKeys::CautionSpeed))
        trckbr1->setValue(*speed);
    if (const auto cycles = number(OptionKeys::CautionCycles)) {
        // FScrollCycles is an int8_t, so only stored counts from -128 to 127 keep their number
        // there. The spin box takes the full value.
        FScrollCycles = static_cast<int8_t>(*cycles);
        csedt_cycles->setValue(*cycles);
    }
    FExtraSubtitle = ReadOption(OptionKeys::CautionText);
    lbledt5->setText(FExtraSubtitle);
    // Only the text "1", after trimming, selects rb4. Anything else, including an empty or missing
    // value, selects rb3.
    if (ReadOption(OptionKeys::CautionShowAddition).trimmed() == QStringLiteral("1"))
        rb4->setChecked(true);
    else
        rb3->setChecked(true);

    // The font starts from lbl_font's current font, so any property that is not stored keeps its
    // present value.
    QFont font = lbl_font->font();
    const QString fontName = ReadOption(OptionKeys::CautionFontName);
    if (!fontName.isEmpty())
        font.setFamily(fontName);
    // The character set has no part in choosing a font here; a readable value is accepted.
    if (const auto size = number(OptionKeys::CautionFontSize); size && *size > 0)
        font.setPointSize(*size);
    // Bold and italic are set together, and only when the parsed style reports a change.
    const StoredFontStyle style = ParseFontStyle(ReadOption(OptionKeys::CautionFontStyle));
    if (style.changes) {
        font.setBold(style.bold);
        font.setItalic(style.italic);
    }
    lbl_font->setFont(font);
    // name() gives the #rrggbb form for the style sheet.
    if (const auto color = StringToColor(ReadOption(OptionKeys::CautionFontColor)))
        lbl_font->setStyleSheet(
            QStringLiteral("color: %1; background: transparent").arg(color->name()));
    // The strip is sized to the text at the font just read. For example, a label 20 px high makes
    // pnl4 21 px high.
    lbl_font->adjustSize();
    pnl4->setFixedHeight(lbl_font->height() + 1);
}

// ---------------------------------------------------------------- save

void TForm1::btn_SaveClick(QObject*)
{
    // While playing, saving requires stopping first. Answering No returns with nothing written.
    if (PlaybackRunning()) {
        if (ShowMessage({QStringLiteral("A13")}, QStringLiteral("A241"), MessageIcon::Question,
                        MessageButtons::YesNo)
            != MessageAnswer::Yes)
            return;
        btn_StopClick(nullptr);
    }

    // Both checks run before the test, so a missing folder and a missing SQL Server login each
    // show their own message before the shared one.
    const bool folderError = ReportFolderError();
    const bool loginError = ReportSqlLoginError();
    if (folderError || loginError) {
        ShowMessage({QStringLiteral("A16")}, QStringLiteral("A243"), MessageIcon::Information);
        return;
    }

    // Each later write stands before `&& written`, so it still runs after an earlier one failed. A
    // single failure makes the whole result false.
    bool written = WriteOption(OptionKeys::Directory, lbledt3->text());
    if (rb2->isChecked()) {
        written = WriteOption(OptionKeys::DataBaseKind, kSqlServerKind) && written;
        written = WriteOption(OptionKeys::DataBaseServer, lbledt4->text()) && written;
        written = WriteOption(OptionKeys::DataBaseUser, lbledt1->text()) && written;
        written = WriteSqlServerPassword(lbledt2->text()) && written;
        // An open connection keeps its current string. The new string applies only when con1 is
        // not connected.
        if (!con1.connected())
            con1.setConnectionString(
                SqlServerConnectionString(lbledt4->text(), lbledt1->text(), lbledt2->text()));
        // List kind 2 is SQL Server and 1 is the local file. These are the same codes rb1Click
        // compares against.
        FListKind = 2;
    } else {
        written = WriteOption(OptionKeys::DataBaseKind, kAccessKind) && written;
        if (!con1.connected())
            con1.setConnectionString(LocalConnectionString());
        FListKind = 1;
    }
    written = WriteOption(OptionKeys::Play, PlayOptionsText(OptionsOn())) && written;

    const PlayMode mode = CheckedMode();
    written = WriteOption(OptionKeys::PlayKind, QString::number(PlayModeNumber(mode))) && written;
    // In TimedList mode the stored rotation folder is left as it was.
    if (mode != PlayMode::TimedList)
        written = WriteOption(OptionKeys::PlayDir, lbledt_cycle->text()) && written;
    // The mode in force changes before the write check, so a save that fails still switches
    // FPlayMode.
    FPlayMode = mode;
    // A file that cannot be written must not pass for a saved one.
    if (!written) {
        ShowMessage({QStringLiteral("A16")}, QStringLiteral("A243"), MessageIcon::Information);
        return;
    }

    // btn_AppClick and btn2Click run for every mode except RotationWithInsertions.
    if (mode != PlayMode::RotationWithInsertions) {
        btn_AppClick(nullptr);
        btn2Click(nullptr);
    }

    // This clears any red mark rb_schOnlyClick put on a mode radio.
    for (const PlayMode m : kPlayModes)
        SetFontColor(ModeRadio(m), WindowTextColor());
    btn_Start->setEnabled(true);
    pPlay->setEnabled(true);
    SetStatusPanel(2, QString());
    // Save stays disabled until the next change enables it.
    btn_Save->setEnabled(false);
}

bool TForm1::ReportFolderError()
{
    // A folder field counts only while it is enabled; RelabelItemBoxes enables the fields per
    // mode. When both are empty, focus goes to the timed-list folder.
    const bool timedMissing = lbledt3->isEnabled() && lbledt3->text().isEmpty();
    const bool rotationMissing = lbledt_cycle->isEnabled() && lbledt_cycle->text().isEmpty();
    if (!timedMissing && !rotationMissing)
        return false;
    ShowMessage({QStringLiteral("A14"), QStringLiteral("A141")}, QStringLiteral("A242"),
                MessageIcon::Error);
    (timedMissing ? lbledt3 : lbledt_cycle)->setFocus();
    return true;
}

bool TForm1::ReportSqlLoginError()
{
    // Applies only to the SQL Server source. Server and user must both be filled in; the password
    // may be empty. On failure the source falls back to rb1.
    if (!rb2->isChecked() || (!lbledt4->text().isEmpty() && !lbledt1->text().isEmpty()))
        return false;
    ShowMessage({QStringLiteral("A15"), QStringLiteral("A151")}, QStringLiteral("A242"),
                MessageIcon::Error);
    rb1->setChecked(true);
    return true;
}

// ---------------------------------------------------------------- play mode

QRadioButton* TForm1::ModeRadio(PlayMode playMode) const
{
    // TimedList and Unset both fall through to rb_schOnly.
    switch (playMode) {
    case PlayMode::RotationWithInsertions:
        return rb_BothPlay;
    case PlayMode::Rotation:
        return rb_cycOnly;
    case PlayMode::SlotRotationWithInsertions:
        return rb_tBothPlay;
    case PlayMode::SlotRotation:
        return rb_tcycle;
    case PlayMode::TimedList:
    case PlayMode::Unset:
        break;
    }
    return rb_schOnly;
}

// A reverse lookup through ModeRadio. A sender that matches no mode is treated as TimedList.
PlayMode TForm1::ModeOfRadio(const QObject* radio) const
{
    for (const PlayMode m : kPlayModes)
        if (ModeRadio(m) == radio)
            return m;
    return PlayMode::TimedList;
}

PlayMode TForm1::CheckedMode() const
{
    // TimedList is skipped here, so rb_schOnly is the result whenever no other mode radio is
    // checked.
    for (const PlayMode m : kPlayModes)
        if (m != PlayMode::TimedList && ModeRadio(m)->isChecked())
            return m;
    return PlayMode::TimedList;
}

void TForm1::rb_schOnlyClick(QObject* sender)
{
    // All the mode radios share this handler and are told apart by sender.
    btn_Save->setEnabled(true);
    const PlayMode m = ModeOfRadio(sender);
    Button1->setEnabled(m != PlayMode::TimedList);
    Button2->setEnabled(m != PlayMode::TimedList);

    // When a different mode is picked during playback (and not while a language is being applied),
    // Yes stops playback and No marks the running mode's radio red. Either way the change is left
    // pending for Save.
    if (PlaybackRunning() && m != FPlayMode && !FApplyingLanguage) {
        if (ShowMessage({QStringLiteral("A12")}, QStringLiteral("A246"), MessageIcon::Question,
                        MessageButtons::YesNo)
            == MessageAnswer::Yes)
            btn_StopClick(nullptr);
        else
            SetFontColor(ModeRadio(FPlayMode), Qt::red);
        btn_Save->setEnabled(true);
        SetStatusPanel(2, FStatusText.value(11));
    } else {
        // Picking the mode in force again cancels the pending change.
        if (m == FPlayMode) {
            SetFontColor(ModeRadio(m), WindowTextColor());
            btn_Save->setEnabled(false);
            SetStatusPanel(2, QString());
        }
        // The option boxes follow the new mode only while stopped.
        if (!PlaybackRunning())
            EnableOptionBoxesFor(m);
    }
    // The labels follow the picked mode in every branch, even when stopping was declined.
    RelabelItemBoxes(m);
}

void TForm1::RelabelItemBoxes(PlayMode playMode)
{
    const ModeLabels labels = ModeLabelsFor(playMode);
    grp4->setTitle(FInfoText.value(labels.grp4Caption));
    grp5->setTitle(FInfoText.value(labels.grp5Caption));
    // A negative text index means lbl11 keeps its current text.
    if (labels.lbl11Text >= 0)
        lbl11->setText(FInfoText.value(labels.lbl11Text));
    lbl11->setVisible(labels.lbl11Shown);
    lbl_MTime->setVisible(labels.lblMTimeShown);
    lbl9->setText(FInfoText.value(labels.lbl9Text));
    lbl9->setMinimumWidth(0); // the width the times of a slot on a later day took
    lbl9->setMaximumWidth(QWIDGETSIZE_MAX);
    lbl9->setVisible(labels.lbl9Shown);
    lbl_NTime->setVisible(labels.lblNTimeShown);
    Label1->setVisible(labels.idShown);
    lbl_ID->setVisible(labels.idShown);
    Label2->setVisible(labels.nextIdShown);
    lbl_Nid->setVisible(labels.nextIdShown);
    // These enable states are what ReportFolderError tests.
    lbledt3->setEnabled(labels.timedFolder);
    btn_Open->setEnabled(labels.timedFolder);
    lbledt_cycle->setEnabled(labels.rotationFolder);
    btn_Open1->setEnabled(labels.rotationFolder);
}

// ---------------------------------------------------------------- list source

void TForm1::rb1Click(QObject* sender)
{
    // Serves both source radios. k uses the FListKind codes (1 local, 2 SQL Server). `other` is
    // the radio not clicked, which during playback is the source in force and is the one marked
    // red.
    const bool local = sender == rb1;
    const uint8_t k = local ? 1 : 2;
    QRadioButton* other = local ? rb2 : rb1;
    if (PlaybackRunning() && FListKind != k) {
        if (ShowMessage({QStringLiteral("A2")}, QStringLiteral("A246"), MessageIcon::Question,
                        MessageButtons::YesNo)
            == MessageAnswer::Yes)
            btn_StopClick(nullptr);
        else
            SetFontColor(other, Qt::red);
    } else if (FListKind == k) {
        // Returning to the source in force drops the pending change.
        SetStatusPanel(2, QString());
        btn_Save->setEnabled(false);
        SetFontColor(other, WindowTextColor());
    } else {
        SetStatusPanel(2, FStatusText.value(11));
        btn_Save->setEnabled(true);
    }
    // The SQL Server fields are enabled only when rb2 is the sender.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Label9, Label10, Label11, lbledt1, lbledt2, lbledt4})
        w->setEnabled(!local);
}

void TForm1::rb2Click(QObject* sender)
{
    rb1Click(sender);
}

// ---------------------------------------------------------------- option boxes

QCheckBox* TForm1::OptionBox(int index) const
{
    // The index must be 0 to 3, in the order chk1, chk2, chk_time, chk_random.
    QCheckBox* const boxes[4] = {chk1, chk2, chk_time, chk_random};
    return boxes[index];
}

OptionBoxStates TForm1::OptionsOn() const
{
    OptionBoxStates on{};
    for (int i = 0; i < 4; ++i)
        on[static_cast<size_t>(i)] = OptionBox(i)->isEnabled() && OptionBox(i)->isChecked();
    return on;
}

void TForm1::EnableOptionBoxesFor(PlayMode playMode)
{
    const OptionBoxStates enabled = OptionBoxesEnabledFor(playMode);
    for (int i = 0; i < 4; ++i)
        OptionBox(i)->setEnabled(enabled[static_cast<size_t>(i)]);
}

void TForm1::chk1Click(QObject*)
{
    // This test includes disabled boxes while OptionsOn does not. So if only a disabled box is
    // checked, the else path writes the text for all four off.
    bool anyChecked = false;
    for (int i = 0; i < 4; ++i)
        anyChecked = anyChecked || OptionBox(i)->isChecked();
    if (!anyChecked) {
        WriteOption(OptionKeys::Play, QStringLiteral("0000"));
        return;
    }
    WriteOption(OptionKeys::Play, PlayOptionsText(OptionsOn()));
    // The label shows the literal text, or the same text of the language in force.
    const QString next = lbl_MNext->text();
    // Outside TimedList, a next-item label reading as finished is replaced with the first rotation
    // item, for example once looping is switched on.
    if (FPlayMode != PlayMode::TimedList && !next.isEmpty()
        && (next == kRotationFinished || next == FInfoText.value(0)))
        ShowFirstRotationAsNext();
}

// ---------------------------------------------------------------- folders and fields

void TForm1::btn_OpenClick(QObject* sender)
{
    // Cancelling leaves both fields unchanged. btn_Open1 fills the rotation folder; any other
    // sender fills the timed-list folder.
    const std::optional<QString> folder =
        dialogs().chooseFolder(FInfoText.value(14), QStringLiteral("/"), this);
    if (!folder)
        return;
    (sender == btn_Open1 ? lbledt_cycle : lbledt3)->setText(*folder);
    SetStatusPanel(2, FStatusText.value(11));
}

void TForm1::lbledt3Change(QObject*)
{
    // Any edit of the timed-list folder makes Save available.
    btn_Save->setEnabled(true);
}

void TForm1::lbledt4Change(QObject*)
{
    // Only the status text marks the server name as changed; Save is not enabled here.
    SetStatusPanel(2, FStatusText.value(11));
}
