// The main window's life: the constructor builds its controls, playback and play window and
// runs the start-up (FormCreate) that reads option.ini and the language; the destructor takes
// the players down before the play window they draw into.
#include "Mainform.h"

#include "CategoryPanel.h"
#include "Clock.h"
#include "Language.h"
#include "LanguageChoice.h"
#include "LocaleFormat.h"
#include "MediaPlayer.h"
#include "MomentTimer.h"
#include "OptionFile.h"
#include "PendingActionNote.h"
#include "PlayWindow.h"
#include "ProductTitle.h"
#include "SoundVolume.h"
#include "Timer.h"
#include "WindowPlacement.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

namespace {
// The fixed size of the window, set once every control is built.
constexpr int kClientWidth = 593;
constexpr int kClientHeight = 518;
} // namespace

TForm1::TForm1(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("Form1"));
    // The kept status and info texts start as 14 and 15 empty entries, so reads by index work
    // before a language fills them.
    for (int i = 0; i < 14; ++i)
        FStatusText << QString();
    for (int i = 0; i < 15; ++i)
        FInfoText << QString();
    setWindowTitle(ProductTitle(0));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    tmr1 = new Timer(this, 500, true);
    tmr4 = new MomentTimer(this, 1000, false);
    tmr_font = new Timer(this, 20, false);

    // The category panels and pages must exist before they go into the columns. Handlers are
    // connected after the frame and pages, and the playback handlers after playback is built.
    BuildMenus();
    BuildToolBar();
    auto* central = new QWidget(this);
    auto* columns = new QHBoxLayout(central);
    columns->setContentsMargins(2, 2, 2, 2);
    setCentralWidget(central);
    BuildCategoryPanels();
    BuildPages();
    columns->addWidget(CategoryPanelGroup1);
    columns->addWidget(pgc1, 1);
    BuildStatusBar();
    BuildTray();
    ConnectHandlers();
    BuildPlayback();
    ConnectPlaybackHandlers();
    setFixedSize(kClientWidth, kClientHeight);
    CentreOnScreen(this);

    FormCreate();
    // The play window loads its background once the main window's language is known.
    Form2->FormCreate();
}

void TForm1::FormCreate()
{
    // The volume in force at start is kept, and the random rotation is seeded from the clock in
    // milliseconds.
    FSavedVolume = waveOutGetVolume();
    FRandom.seed(quint32(currentClock().now().toMSecsSinceEpoch()));
    mp1->setTimeFormat(MediaTimeFormat::Milliseconds);
    mp2->setTimeFormat(MediaTimeFormat::Milliseconds);
    FListKind = 0;
    FCurrentPlayer = 0;

    if (OptionFileExists()) {
        CategoryPanel3->setCollapsed(true);
        lbledt3->setText(ReadOption(OptionKeys::Directory));
        lbledt_cycle->setText(ReadOption(OptionKeys::PlayDir));
        lbledt4->setText(ReadOption(OptionKeys::DataBaseServer));
        lbledt1->setText(ReadOption(OptionKeys::DataBaseUser));
        // The password is not kept in option.ini; it comes from its own file.
        lbledt2->setText(ReadSqlServerPassword());

        // Any DataBaseKind other than the SQL Server value, an empty one included, selects the
        // local database file.
        if (ReadOption(OptionKeys::DataBaseKind) == kSqlServerKind) {
            rb2->setChecked(true);
            FListKind = 2;
            con1.setConnectionString(
                SqlServerConnectionString(lbledt4->text(), lbledt1->text(), lbledt2->text()));
        } else {
            rb1->setChecked(true);
            FListKind = 1;
            con1.setConnectionString(LocalConnectionString());
        }

        // A value that is no number leaves the key out: the mode stays unset and
        // rb_schOnly selected, as for a number outside 1 to 5.
        if (const std::optional<int> kind = OptionNumber(ReadOption(OptionKeys::PlayKind))) {
            FPlayMode = PlayModeOfNumber(*kind);
            if (FPlayMode != PlayMode::Unset) {
                ModeRadio(FPlayMode)->setChecked(true);
                EnableOptionBoxesFor(FPlayMode);
            }
        }

        const QString play = ReadOption(OptionKeys::Play);
        // Only the enabled boxes among the four take the saved Play value; disabled ones keep
        // their state.
        for (int i = 0; i < 4; ++i)
            if (OptionBox(i)->isEnabled())
                OptionBox(i)->setChecked(PlayOptionRequested(play, i));

        // A '1' anywhere in the value turns the window on for audio.
        FShowWindowForAudio = ReadOption(OptionKeys::WindowShow).contains(u'1');
        chk_showwindow->setChecked(FShowWindowForAudio);

        // Captions are on unless the value is exactly "0", and chk3 shows the opposite: "0" leaves
        // captions off and chk3 checked.
        FSubtitleEnabled = ReadOption(OptionKeys::CautionUse) != QStringLiteral("0");
        chk3->setChecked(!FSubtitleEnabled);
        ReadCaptionSettings();

        btn_Start->setEnabled(true);
        pPlay->setEnabled(true);
        btn_Save->setEnabled(false);
        FFirstRun = false;
    } else {
        // With no option.ini, playback cannot be started from btn_Start or pPlay.
        FFirstRun = true;
        btn_Start->setEnabled(false);
        pPlay->setEnabled(false);
    }

    if (const std::optional<int> choice = ReadLanguageChoice()) {
        // A stored choice other than 0 or 1 checks no language action but is still applied.
        if (*choice == 0) {
            lSimple->setChecked(true);
            FLanguage = 0;
        } else if (*choice == 1) {
            lTradition->setChecked(true);
            FLanguage = 1;
        }
        ApplyLanguage(static_cast<uint8_t>(*choice));
        FApplyingLanguage = false;
    } else {
        // With no stored choice the chooser runs modally here, so the rest of the start-up waits
        // until it closes.
        TForm_Language chooser(this);
        chooser.exec();
    }

    const QDateTime now = currentClock().now();
    // Panel 3 shows kept text 0 before the start time; the kept texts are those of the language
    // just applied, and empty when none was applied.
    SetStatusPanel(3, FStatusText.value(0) + DateTimeToStr(now));
    SetStatusPanel(2, QString());
    ShowPlaybackState(PlaybackState::NotYetPlayed);
    // Panel 1 shows the pending action built from the End, Date, Time and Schedule options, which
    // are read even when option.ini is missing.
    SetStatusPanel(1, PendingActionNote(ReadOption(OptionKeys::End), ReadOption(OptionKeys::Date),
                                        ReadOption(OptionKeys::Time),
                                        ReadOption(OptionKeys::Schedule), now, FStatusText));

    LoadSystemSettings();

    const QString autoPlay = ReadOption(OptionKeys::Auto);
    // Auto-play is armed for any value that is neither empty nor "0" after trimming: " 0 " leaves
    // it off, while "1" sets tmr4 to fire after 10 ms.
    if (!autoPlay.isEmpty() && autoPlay.trimmed() != QStringLiteral("0")) {
        FAutoPlayPending = true;
        SetStatusPanel(2, FStatusText.value(10));
        chk_autoplay->setChecked(true);
        tmr4->setInterval(10);
        tmr4->setEnabled(true);
    }
}

TForm1::~TForm1()
{
    // The players draw into the play window: they go first.
    for (MediaPlayer* player : {mp1, mp2, IMP})
        delete player;
    // The play window is released right after the players, before the other members and the base
    // window are destroyed.
    Form2.reset();
}
