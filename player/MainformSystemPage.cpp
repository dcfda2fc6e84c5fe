// The system page of the main window: autostart, auto-play, the end-of-list action and the
// dated action; the timer tmr4 that runs the auto-play and the dated action; the system
// actions themselves (log off, restart, power off through logind); and the choice of the play
// window's background picture.
#include "Mainform.h"

#include "BackgroundPicture.h"
#include "Clock.h"
#include "LocaleFormat.h"
#include "MomentTimer.h"
#include "OptionFile.h"
#include "PendingActionNote.h"
#include "PlayWindow.h"
#include "PlayerStart.h"
#include "ProductTitle.h"
#include "ProgramFolder.h"
#include "Registry.h"
#include "SystemActions.h"
#include "SystemShutdown.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimeEdit>

namespace {
// The value name under the run key. It is read at start-up and written or deleted by btn_AppClick.
const QString kAutostartValue = QStringLiteral("VeskorLumarra");
const QString kCannotAutostart = QStringLiteral("无法在系统启动时自动运行本软件");
const QString kCannotStopAutostart = QStringLiteral("无法取消在系统启动时自动运行本软件");
} // namespace

// Each box's toggled signal calls its handler with the box as sender. Qt emits toggled for
// setChecked calls as well as clicks, so handlers also run when code changes a box.
void TForm1::ConnectSystemPage()
{
    auto onToggle = [this](QCheckBox* box, void (TForm1::*handler)(QObject*)) {
        connect(box, &QCheckBox::toggled, this, [this, box, handler] { (this->*handler)(box); });
    };
    onToggle(chk_autoplay, &TForm1::chk_autoplayClick);
    onToggle(chk_sys, &TForm1::chk_sysClick);
    onToggle(chk_tsys, &TForm1::chk_tsysClick);
    onToggle(chk4, &TForm1::chk4Click);
    onToggle(chk5, &TForm1::chk5Click);
    tmr4->OnTimer = [this] { tmr4Timer(); };
}

// Codes 0 to 4 select a radio; any other code gives nullptr. The callers' loops over 0 to 4
// therefore always get a radio.
QRadioButton* TForm1::EndActionRadio(int code) const
{
    QRadioButton* const radios[5] = {rb_sLogoff, rb_sRestart, rb_sfRestart, rb_sShutdown,
                                     rb_sfShutdown};
    return code >= 0 && code <= 4 ? radios[code] : nullptr;
}

QRadioButton* TForm1::DatedActionRadio(int code) const
{
    QRadioButton* const radios[5] = {rb_tLogoff, rb_tRestart, rb_tfRestart, rb_tShutdown,
                                     rb_tfShutdown};
    return code >= 0 && code <= 4 ? radios[code] : nullptr;
}

std::optional<int> TForm1::CheckedEndAction() const
{
    // The lowest checked code is returned, or none when no radio is checked.
    for (int code = 0; code <= 4; ++code)
        if (EndActionRadio(code)->isChecked())
            return code;
    return std::nullopt;
}

std::optional<int> TForm1::CheckedDatedAction() const
{
    for (int code = 0; code <= 4; ++code)
        if (DatedActionRadio(code)->isChecked())
            return code;
    return std::nullopt;
}

// ---------------------------------------------------------------- page handlers

void TForm1::chk_autoplayClick(QObject*)
{
    const bool on = chk_autoplay->isChecked();
    // Turning auto-play off unchecks and disables the full-screen and second-monitor boxes.
    for (QCheckBox* box : {chk_fScreen, chk_sMonitor}) {
        if (!on)
            box->setChecked(false);
        box->setEnabled(on);
    }
}

void TForm1::chk_sysClick(QObject*)
{
    if (chk_sys->isChecked()) {
        auto on = [](const QCheckBox* box) { return box->isEnabled() && box->isChecked(); };
        // These flags are passed in the order chk1, chk2, chk_random, chk_time, which differs from
        // OptionBox's order. A non-empty text means the end action is refused for the current mode
        // and options.
        const QString refusal =
            EndActionRefusal(FPlayMode, {on(chk1), on(chk2), on(chk_random), on(chk_time)});
        if (!refusal.isEmpty()) {
            MessageBoxRequest request;
            request.text = refusal;
            request.caption = QStringLiteral("错误");
            request.icon = MessageIcon::Error;
            request.owner = this;
            dialogs().messageBox(request);
            // Unchecking emits toggled, which reruns this handler with the box off.
            chk_sys->setChecked(false);
        }
    }
    // The radios follow the box's final state, after any refusal above.
    for (int code = 0; code <= 4; ++code)
        EndActionRadio(code)->setEnabled(chk_sys->isChecked());
}

void TForm1::chk_tsysClick(QObject*)
{
    const bool on = chk_tsys->isChecked();
    for (int code = 0; code <= 4; ++code)
        DatedActionRadio(code)->setEnabled(on);
    for (QWidget* w : std::initializer_list<QWidget*>{dtp1, dtp2, chk4, chk5, lbl3})
        w->setEnabled(on);
    if (on) {
        // Switching on moves a past date forward to today and defaults to every day (chk4).
        const QDate today = currentClock().now().date();
        if (dtp1->date() < today)
            dtp1->setDate(today);
        chk4->setChecked(true);
        chk5->setChecked(false);
    } else {
        // Both off, not the one the other's handler would check again.
        const QSignalBlocker block4(chk4), block5(chk5);
        // Without the blockers, unchecking chk4 would run chk4Click and check chk5 again.
        chk4->setChecked(false);
        chk5->setChecked(false);
    }
}

void TForm1::chk4Click(QObject*)
{
    // chk4 (every day) and chk5 (on the date) are kept opposite. The back-and-forth stops because
    // setChecked to an unchanged state emits no signal.
    chk5->setChecked(!chk4->isChecked());
}

void TForm1::chk5Click(QObject*)
{
    chk4->setChecked(!chk5->isChecked());
}

// ---------------------------------------------------------------- apply

void TForm1::btn_AppClick(QObject*)
{
    // 1. Autostart.
    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    // When the key cannot be opened, nothing is added or removed, and a message says which of the
    // two failed.
    const bool opened = registry.OpenKey(kRunKey, false);
    if (chk_autorun->isChecked()) {
        if (opened)
            registry.WriteString(kAutostartValue, ProgramFile());
        else
            ShowMessageBox(kCannotAutostart, ProductTitle(FLanguage), MessageIcon::None,
                           MessageButtons::Ok, false, this);
    } else {
        if (opened) {
            if (registry.ValueExists(kAutostartValue))
                registry.DeleteValue(kAutostartValue);
        } else {
            ShowMessageBox(kCannotStopAutostart, ProductTitle(FLanguage), MessageIcon::None,
                           MessageButtons::Ok, false, this);
        }
    }

    // 2. Auto-play at the next start.
    WriteOption(OptionKeys::Auto, AutoPlayValue(chk_autoplay->isChecked(), chk_fScreen->isChecked(),
                                                chk_sMonitor->isChecked()));
    // While auto-play is on, status panel 2 shows status text 10.
    SetStatusPanel(2, chk_autoplay->isChecked() ? FStatusText.value(10) : QString());

    // 3. The end-of-list action.
    QString end;
    // The end action is written empty when chk_sys is off, and also when no radio is checked; in
    // that case an error is shown and the box is unchecked.
    if (chk_sys->isChecked()) {
        if (const std::optional<int> code = CheckedEndAction()) {
            end = QString::number(*code);
        } else {
            ShowMessage({QStringLiteral("A9")}, QStringLiteral("A245"), MessageIcon::Error);
            chk_sys->setChecked(false);
        }
    }
    WriteOption(OptionKeys::End, end);

    // 4. The dated action.
    if (chk_tsys->isChecked()) {
        // chk4 stores the every-day marker in place of dtp1's date.
        if (const std::optional<int> code = CheckedDatedAction()) {
            WriteOption(OptionKeys::Date,
                        chk4->isChecked() ? kEveryDayDate : DateToStr(dtp1->date()));
            WriteOption(OptionKeys::Time, TimeToStr(dtp2->time()));
            WriteOption(OptionKeys::Schedule, QString::number(*code));
        } else {
            ShowMessage({QStringLiteral("A10")}, QStringLiteral("A245"), MessageIcon::Error);
            chk_tsys->setChecked(false);
            // With no action chosen, all three keys are cleared. ArmScheduledAction below still
            // runs and reads them back cleared.
            for (const OptionKey& key : {OptionKeys::Date, OptionKeys::Time, OptionKeys::Schedule})
                WriteOption(key, QString());
        }
        // Arming reads back the options just written.
        ArmScheduledAction();
    } else {
        for (const OptionKey& key : {OptionKeys::Date, OptionKeys::Time, OptionKeys::Schedule})
            WriteOption(key, QString());
        // With the flag off, a tmr4 tick re-plans instead of performing an action.
        FActionArmed = false;
    }

    // 5. The play window for audio.
    FShowWindowForAudio = chk_showwindow->isChecked();
    // Written as "1" or "0", kept in FShowWindowForAudio for UpdatePlayWindowVisibility.
    WriteOption(OptionKeys::WindowShow,
                FShowWindowForAudio ? QStringLiteral("1") : QStringLiteral("0"));

    // 6. Status panel 1 from the file as written. A dated action whose moment has passed
    // names nothing, so the panel is cleared rather than left naming an action no longer set.
    SetStatusPanel(1,
                   PendingActionNote(ReadOption(OptionKeys::End), ReadOption(OptionKeys::Date),
                                     ReadOption(OptionKeys::Time), ReadOption(OptionKeys::Schedule),
                                     currentClock().now(), FStatusText));
}

// ---------------------------------------------------------------- start-up

void TForm1::LoadSystemSettings()
{
    Registry registry(RegistryRoot::HKEY_LOCAL_MACHINE);
    // Checked only when the key opens read-only and the value is non-empty.
    chk_autorun->setChecked(registry.OpenKeyReadOnly(kRunKey)
                            && !registry.ReadString(kAutostartValue).value_or(QString()).isEmpty());

    // A stored value that is none of the action codes means no action, and the page shows
    // none.
    if (const std::optional<uint8_t> end = StoredSystemAction(ReadOption(OptionKeys::End))) {
        chk_sys->setChecked(true);
        // A code outside 0 to 4 checks chk_sys but no radio.
        if (QRadioButton* radio = EndActionRadio(*end))
            radio->setChecked(true);
    }

    // Read once, so every date and time comparison below uses the same moment.
    const QDateTime now = currentClock().now();
    const std::optional<uint8_t> schedule = StoredSystemAction(ReadOption(OptionKeys::Schedule));
    auto checkDatedRadio = [this, schedule] {
        if (QRadioButton* radio = schedule ? DatedActionRadio(*schedule) : nullptr)
            radio->setChecked(true);
    };
    const QString date = ReadOption(OptionKeys::Date).trimmed();
    // An every-day action turns chk_tsys on only when the stored code is valid. The time shown
    // falls back to kLastSecondOfDay when it is empty or does not parse.
    if (date == kEveryDayDate) {
        if (schedule) {
            chk_tsys->setChecked(true);
            chk4->setChecked(true);
            chk5->setChecked(false);
        }
        const QString time = ReadOption(OptionKeys::Time).trimmed();
        dtp2->setTime(time.isEmpty() ? kLastSecondOfDay
                                     : StrToTime(time).value_or(kLastSecondOfDay));
        checkDatedRadio();
    } else if (!date.isEmpty()) {
        const std::optional<QDate> day = StrToDate(date);
        if (day)
            dtp1->setDate(*day);
        // A past date is still shown in dtp1, but only today or a later day goes on to restore the
        // action.
        if (day && *day >= now.date()) {
            const QString time = ReadOption(OptionKeys::Time).trimmed();
            const std::optional<QTime> at = time.isEmpty() ? std::nullopt : StrToTime(time);
            if (!at) {
                dtp2->setTime(now.time());
            } else {
                dtp2->setTime(*at);
                // Milliseconds are dropped from now. For example, at 14:30:15.600 a stored
                // 14:30:15 compares as equal and still counts as pending.
                if (schedule
                    && (*day > now.date()
                        || *at >= QTime(now.time().hour(), now.time().minute(),
                                        now.time().second()))) {
                    chk_tsys->setChecked(true);
                    chk4->setChecked(false);
                    chk5->setChecked(true);
                    checkDatedRadio();
                }
            }
        }
    } else {
        // With no date stored, both pickers show the current moment.
        dtp1->setDate(now.date());
        dtp2->setTime(now.time());
    }
}

// ---------------------------------------------------------------- the timer

void TForm1::ArmScheduledAction()
{
    // Cleared first, so every early return leaves no action armed. tmr4 is changed only when the
    // plan says so, and showTime moves the time shown in dtp2.
    FActionArmed = false;
    const ScheduledArming arming =
        PlanScheduledAction(ReadOption(OptionKeys::Date), ReadOption(OptionKeys::Time),
                            dtp2->time(), currentClock().now());
    if (arming.showTime)
        dtp2->setTime(*arming.showTime);
    if (!arming.changesTimer)
        return;
    tmr4->setMoment(arming.moment);
    FActionArmed = arming.armed;
}

void TForm1::tmr4Timer()
{
    // tmr4 serves both auto-play and the dated action. A tick that finds auto-play pending uses it
    // up and returns without looking at the dated action.
    tmr4->setEnabled(false);
    if (FAutoPlayPending) {
        FAutoPlayPending = false;
        const AutoPlayChoice choice = AutoPlayChoiceOf(ReadOption(OptionKeys::Auto));
        // Each choice checks the page box and the menu action, then runs the action's handler. The
        // second monitor is applied before full screen.
        if (choice.secondMonitor) {
            chk_sMonitor->setChecked(true);
            vmSecond->setChecked(true);
            vmSecondExecute(vmSecond);
        }
        if (choice.fullScreen) {
            chk_fScreen->setChecked(true);
            vFullScreen->setChecked(true);
            vFullScreenExecute(vFullScreen);
        }
        btn_StartClick(nullptr);
        BuildTraySummary(true, false, false);
        return;
    }
    if (!FActionArmed) {
        // An unarmed tick only plans again.
        ArmScheduledAction();
        return;
    }
    // Removed after arming, or not one of the actions: nothing happens.
    const std::optional<uint8_t> code = StoredSystemAction(ReadOption(OptionKeys::Schedule));
    if (!code)
        return;
    // Playback stops before the system action runs.
    btn_StopClick(nullptr);
    PerformSystemAction(*code);
}

void TForm1::PerformSystemAction(uint8_t code)
{
    // A code with no shutdown call does nothing. An empty logindBusAddress uses SystemShutdown's
    // default bus; otherwise the given address is used.
    const std::optional<ShutdownCall> call = ShutdownCallOf(code);
    if (!call)
        return;
    // The system may refuse; as on the original platform the program then simply goes on.
    if (logindBusAddress.isEmpty())
        SystemShutdown().perform(call->action, call->force);
    else
        SystemShutdown(logindBusAddress).perform(call->action, call->force);
}

// ---------------------------------------------------------------- background picture

void TForm1::btn_backgroundClick(QObject*)
{
    FileDialogRequest request;
    request.title = kBackgroundDialogTitle;
    request.filter = BackgroundDialogFilter();
    request.owner = this;
    const std::optional<QStringList> chosen = dialogs().openFile(request);
    // Cancelling writes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    const QString picture = chosen->first();
    // The path is stored before loading, so the option keeps it even when loading fails.
    WriteOption(OptionKeys::BackGroundPicture, picture);
    QString error;
    // The picture is loaded only when the play window exists, and a loading error is shown with
    // its text.
    if (Form2 && !Form2->LoadPicture(picture, &error))
        ShowExceptionBox(error);
}
