#pragma once
// TForm1, the player's main window: menus, tool bar, the category panels of the list settings
// at the left, the pages of the play state, the system settings and the captions, the status
// bar and the tray icon. Its live state lives in the controls and in the private members
// below. Every unit of TForm1 is named Mainform*: Mainform.cpp builds, starts and ends it;
// each concern has its own unit (MainformSettings.cpp, MainformLanguage.cpp, MainformTray.cpp,
// MainformLaunch.cpp, MainformCaptionPage.cpp, MainformSystemPage.cpp,
// MainformPlayWindowCommands.cpp; the controls are built in MainformFrame.cpp and
// MainformPages.cpp and bound in MainformHandlers.cpp; playback in MainformPlayback*.cpp).
#include "CaptionPace.h"
#include "DataConnection.h"
#include "Dialogs.h"
#include "ListSource.h"
#include "PlayMode.h"
#include "PlayOptions.h"

#include <QColor>
#include <QMainWindow>
#include <QRandomGenerator>
#include <QSet>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <utility>

class CategoryPanel;
class DataSet;
class MediaPlayer;
class MomentTimer;
class SoundDelay;
class TForm2;
struct MediaNotification;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QPushButton;
class QRadioButton;
class QSlider;
class QSpinBox;
class QSystemTrayIcon;
class QTabWidget;
class QTimeEdit;
class QToolBar;
class QToolButton;
class QWidget;
class TForm2;
class Timer;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // Builds the window and runs the start-up (FormCreate).
    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // ---- start-up (Mainform.cpp) and list settings (MainformSettings.cpp) ----
    void FormCreate();
    void btn_SaveClick(QObject* sender);
    void rb_schOnlyClick(QObject* sender);
    void rb1Click(QObject* sender);
    void rb2Click(QObject* sender);
    void btn_OpenClick(QObject* sender);
    void lbledt3Change(QObject* sender);
    void lbledt4Change(QObject* sender);
    void chk1Click(QObject* sender);

    // ---- texts ----
    QString GetMessageText(const QString& key) const;
    void ApplyLanguage(uint8_t languageIndex);
    void lSimpleExecute(QObject* sender);
    void lTraditionExecute(QObject* sender);
    // Sets what a key-table target names (a control's text, a label, an item, a hint, a kept
    // text); false when the form has no such target.
    bool SetTargetText(const QString& target, const QString& text);

    // ---- frame ----
    void FormActivate();
    void tmr1Timer();
    bool FormCloseQuery(); // true: the window may close
    void FormResize();
    void FileExecute(QObject* sender);
    void cCheckExecute(QObject* sender);

    // ---- tray ----
    void trycn1Click();
    void trycn1DblClick();
    void pRestoreExecute(QObject* sender);
    void btn_hideClick(QObject* sender);
    void BuildTraySummary(bool hideWindow, bool withRandom, bool showBalloon);

    // ---- launching ----
    void btn_listClick(QObject* sender);
    void fCompressExecute(QObject* sender);
    void HelpExecute(QObject* sender);
    void cCopyrightExecute(QObject* sender);
    void ccOfficialExecute(QObject* sender);
    void ccDownloadSiteExecute(QObject* sender);
    void ccGoogleExecute(QObject* sender);
    void fExitExecute(QObject* sender);

    // ---- start of playback (MainformPlaybackStart.cpp) ----
    void btn_StartClick(QObject* sender);
    void StartSchedule();
    void StartSlotSchedule();
    int32_t FindSlotId();

    // ---- the media players (MainformPlaybackPlayers.cpp, MainformPlaybackRotation.cpp,
    //      MainformPlaybackStop.cpp) ----
    // Player codes: 1 mp1, 2 mp2, 3 IMP. False when nothing was prepared: no row of the list
    // has a medium that can be opened, and the list has been stopped; or, for the next item of
    // a rotation, the item playing now is the last one (the next item shows the finished
    // marker). The caller does no more then.
    // An item played at once is opened here and now, so that a damaged file is passed over
    // before it starts; one that waits its turn opens in the background.
    bool PrepareMedia(uint8_t player, bool inBackground = true);
    void PlayPrepared(uint8_t player);
    void UpdatePlayWindowVisibility(uint8_t player);
    void mp1Notify(const MediaNotification& notification);
    void mp2Notify(const MediaNotification& notification);
    void IMPNotify(const MediaNotification& notification);
    void btn_StopClick(QObject* sender);
    void Button1Click(QObject* sender);
    void Button2Click(QObject* sender);
    void btn_newlistClick(QObject* sender);
    void aShutdownExecute(QObject* sender);
    void aPlayExecute(QObject* sender);
    // The first rotation row shown as the next item once a loop option is turned on after the
    // rotation ran out.
    void ShowFirstRotationAsNext();

    // ---- the play window: full screen and monitors (MainformPlayWindowCommands.cpp) ----
    void vFullScreenExecute(QObject* sender);
    void btn_fullClick(QObject* sender);
    void vmPrimeExecute(QObject* sender);
    void vmSecondExecute(QObject* sender);
    void btn_sMonitorClick(QObject* sender);
    void pSecondExecute(QObject* sender);
    // The left edge of the play window at Start: 0 on the primary monitor (vmPrime checked),
    // else right of the primary screen.
    int PlayWindowLeft() const;

    // ---- the caption page (MainformCaptionPage.cpp) ----
    void btn2Click(QObject* sender);
    void pgc1Change(QObject* sender);
    void tmr_fontTimer();
    void rg_positionClick(QObject* sender);
    void chk3Click(QObject* sender);
    void btn1Click(QObject* sender);
    void clrbx1Change(QObject* sender);
    void trckbr1Change(QObject* sender);
    void lbledt5Change(QObject* sender);
    // Copies the caption style of the preview into the play window's caption strip (Start and
    // btn2Click, while captions are on).
    void TransferCaptionStyle();

    // ---- the system page (MainformSystemPage.cpp) ----
    void btn_AppClick(QObject* sender);
    void LoadSystemSettings();
    void ArmScheduledAction();
    void tmr4Timer();
    // Logs off, restarts or shuts down (codes of the system actions); tests record it.
    virtual void PerformSystemAction(uint8_t code);
    void chk_autoplayClick(QObject* sender);
    void chk_sysClick(QObject* sender);
    void chk_tsysClick(QObject* sender);
    void chk4Click(QObject* sender);
    void chk5Click(QObject* sender);
    void btn_backgroundClick(QObject* sender);
    // ---- timed events and slot boundaries (MainformPlaybackTimers.cpp) ----
    void tmr2Timer();
    void tmr_startTimer();
    void tmr_endTimer();

    // The playback state that status panel 0 shows, each with its kept status text.
    enum class PlaybackState { NotYetPlayed, Finished, Stopped, Playing };
    // Sets the state and shows its text in status panel 0.
    void ShowPlaybackState(PlaybackState state);
    // Playback counts as running in the state Playing: a state of its own, so that texts that
    // happen to be alike (the kept texts stay empty until a language is applied) never count.
    bool PlaybackRunning() const;
    QString StatusPanel(int index) const;
    void SetStatusPanel(int index, const QString& text);
    // The balloon of the tray icon as last built.
    QString BalloonTitle() const { return FBalloonTitle; }
    QString BalloonHint() const { return FBalloonHint; }

    // ---- components (object names as the form names them) ----
    QMenuBar* actmmb1 = nullptr;
    QMenu* FileMenu = nullptr;
    QMenu* VedioMenu = nullptr;
    QMenu* vMonitorMenu = nullptr;
    QMenu* AudioMenu = nullptr;
    QMenu* LanguageMenu = nullptr;
    QMenu* AboutMenu = nullptr;
    QMenu* cCheckMenu = nullptr;
    QAction* File = nullptr;
    QAction* fManager = nullptr;
    QAction* fCompress = nullptr;
    QAction* fExit = nullptr;
    QAction* Vedio = nullptr;
    QAction* vFullScreen = nullptr;
    QAction* vMonitor = nullptr;
    QAction* vmPrime = nullptr;
    QAction* vmSecond = nullptr;
    QAction* Audio = nullptr;
    QAction* aPlay = nullptr;
    QAction* aShutdown = nullptr;
    QAction* aList = nullptr;
    QAction* lSimple = nullptr;
    QAction* lTradition = nullptr;
    QAction* Help = nullptr;
    QAction* About = nullptr;
    QAction* cCheck = nullptr;
    QAction* ccOfficial = nullptr;
    QAction* ccDownloadSite = nullptr;
    QAction* ccGoogle = nullptr;
    QAction* cCopyright = nullptr;
    QAction* pRestore = nullptr;
    QAction* pPlay = nullptr;
    QAction* pStop = nullptr;
    QAction* pSecond = nullptr;
    QActionGroup* audioGroup = nullptr;
    QActionGroup* languageGroup = nullptr;

    QToolBar* ToolBar1 = nullptr;
    QToolButton* btn_list = nullptr;
    QToolButton* btn_Save = nullptr;
    QToolButton* btn_sMonitor = nullptr;
    QToolButton* btn_full = nullptr;
    QToolButton* btn_hide = nullptr;
    QToolButton* btn_Exit = nullptr;

    // Left column: list source, play mode, play control.
    QWidget* CategoryPanelGroup1 = nullptr;
    CategoryPanel* CategoryPanel3 = nullptr;
    QRadioButton* rb1 = nullptr;
    QRadioButton* rb2 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QLabel* Label11 = nullptr;
    QLineEdit* lbledt4 = nullptr;
    QLineEdit* lbledt1 = nullptr;
    QLineEdit* lbledt2 = nullptr;
    CategoryPanel* CategoryPanel1 = nullptr;
    QRadioButton* rb_schOnly = nullptr;
    QRadioButton* rb_tcycle = nullptr;
    QRadioButton* rb_cycOnly = nullptr;
    QRadioButton* rb_tBothPlay = nullptr;
    QRadioButton* rb_BothPlay = nullptr;
    CategoryPanel* CategoryPanel2 = nullptr;
    QCheckBox* chk1 = nullptr;
    QCheckBox* chk2 = nullptr;
    QCheckBox* chk_time = nullptr;
    QCheckBox* chk_random = nullptr;
    QPushButton* btn_Start = nullptr;
    QPushButton* btn_Stop = nullptr;

    QTabWidget* pgc1 = nullptr;
    // Page ts_play: folders, the item playing and the next item, the preview, replacements.
    QWidget* ts_play = nullptr;
    QLabel* lbledt3Label = nullptr;
    QLineEdit* lbledt3 = nullptr;
    QToolButton* btn_Open = nullptr;
    QLabel* lbledt_cycleLabel = nullptr;
    QLineEdit* lbledt_cycle = nullptr;
    QToolButton* btn_Open1 = nullptr;
    QGroupBox* grp4 = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lbl_MNow = nullptr;
    QLabel* lbl11 = nullptr;
    QLabel* lbl_MTime = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lbl_ID = nullptr;
    QGroupBox* grp5 = nullptr;
    QLabel* lbl7 = nullptr;
    QLabel* lbl_MNext = nullptr;
    QLabel* lbl9 = nullptr;
    QLabel* lbl_NTime = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* lbl_Nid = nullptr;
    QGroupBox* grp3 = nullptr;
    QFrame* pnl1 = nullptr;
    QGroupBox* GroupBox2 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QPushButton* btn_newlist = nullptr;
    // Page ts_option: the system settings.
    QWidget* ts_option = nullptr;
    QCheckBox* chk_autorun = nullptr;
    QCheckBox* chk_autoplay = nullptr;
    QCheckBox* chk_fScreen = nullptr;
    QCheckBox* chk_sMonitor = nullptr;
    QCheckBox* chk_sys = nullptr;
    QRadioButton* rb_sLogoff = nullptr;
    QRadioButton* rb_sRestart = nullptr;
    QRadioButton* rb_sfRestart = nullptr;
    QRadioButton* rb_sShutdown = nullptr;
    QRadioButton* rb_sfShutdown = nullptr;
    QCheckBox* chk_tsys = nullptr;
    QCheckBox* chk4 = nullptr;
    QCheckBox* chk5 = nullptr;
    QDateEdit* dtp1 = nullptr;
    QLabel* lbl3 = nullptr;
    QTimeEdit* dtp2 = nullptr;
    QRadioButton* rb_tLogoff = nullptr;
    QRadioButton* rb_tRestart = nullptr;
    QRadioButton* rb_tfRestart = nullptr;
    QRadioButton* rb_tShutdown = nullptr;
    QRadioButton* rb_tfShutdown = nullptr;
    QCheckBox* chk_showwindow = nullptr;
    QPushButton* btn_App = nullptr;
    QPushButton* btn_background = nullptr;
    // Page ts_font: the caption settings and their preview.
    QWidget* ts_font = nullptr;
    QGroupBox* rg_position = nullptr;
    QRadioButton* rg_positionItem0 = nullptr;
    QRadioButton* rg_positionItem1 = nullptr;
    QGroupBox* grp6 = nullptr;
    QLabel* lbl4 = nullptr;
    QComboBox* clrbx1 = nullptr;
    QLabel* lbl5 = nullptr;
    QSlider* trckbr1 = nullptr;
    QLabel* lbl6 = nullptr;
    QSpinBox* csedt_cycles = nullptr;
    QCheckBox* chk3 = nullptr;
    QPushButton* btn1 = nullptr;
    QLabel* lbledt5Label = nullptr;
    QLineEdit* lbledt5 = nullptr;
    QRadioButton* rb3 = nullptr;
    QRadioButton* rb4 = nullptr;
    QGroupBox* grp7 = nullptr;
    QFrame* pnl3 = nullptr;
    QLabel* pnl3Caption = nullptr;
    QFrame* pnl4 = nullptr;
    QLabel* lbl_font = nullptr;
    QPushButton* btn2 = nullptr;

    QLabel* stat1Panels[4] = {};
    QSystemTrayIcon* trycn1 = nullptr;
    QMenu* pctnbr1 = nullptr;

    Timer* tmr1 = nullptr;       // the status-bar clock
    MomentTimer* tmr2 = nullptr; // the next timed item, early by the sound's delay
    MomentTimer* tmr4 = nullptr; // auto-play and the dated system action
    MomentTimer* tmr_start = nullptr;
    MomentTimer* tmr_end = nullptr;
    Timer* tmr_font = nullptr; // the caption preview
    DataConnection con1;
    DataSet* qry1 = nullptr;     // playad in ascending index: the timed list
    DataSet* tbl1 = nullptr;     // recycle or slotrecycle: the rotation
    DataSet* tbl_time = nullptr; // slot in ascending id
    // The three media players: mp1 and mp2 take turns with the rotation (and the timed items
    // of play mode 1), IMP plays the timed insertions.
    MediaPlayer* mp1 = nullptr;
    MediaPlayer* mp2 = nullptr;
    MediaPlayer* IMP = nullptr;
    // The never-shown window on which the players' video waits while the play window's frame
    // changes.
    QWidget* mp1Window = nullptr;
    QActionGroup* monitorGroup = nullptr; // vmPrime, vmSecond
    // The D-Bus address of logind for the system actions; empty: the system bus. Tests point
    // it at a stand-in.
    QString logindBusAddress;
    // The play window; made hidden with this window.
    std::unique_ptr<TForm2> Form2;

    // ---- private members of the form (kept public for the tests that read them) ----
    int32_t FPlayedRecNo = 0;
    int32_t FScheduleCount = 0;
    uint32_t FSavedVolume = 0;
    bool FMuted = false;
    uint8_t FListKind = 0;
    bool FActionArmed = false;
    bool FAutoPlayPending = false;
    PlayMode FPlayMode = PlayMode::Unset;
    bool FApplyingLanguage = false;
    bool FNextInMp1 = false;
    bool FNextInMp2 = false;
    uint8_t FPausedPlayer = 0;
    bool FInsertPending = false;
    bool FFirstRun = false;
    QString FExtraSubtitle;
    QString FMessageText;
    QStringList FStatusText;
    QStringList FInfoText;
    bool FShowWindowForAudio = false;
    uint8_t FCurrentPlayer = 0;
    bool FSubtitleEnabled = false;
    int8_t FScrollCycles = 0;
    uint8_t FLanguage = 0;
    uint8_t FOsMajorVersion = 0;
    PlaybackState FPlaybackState = PlaybackState::NotYetPlayed;
    // The pseudo-random generator of the random rotation, seeded from the clock.
    QRandomGenerator FRandom;
    // How long the sound output takes to sound an item started, and the moment tmr2 is armed
    // for (it fires that much before).
    SoundDelay* FSoundDelay = nullptr;
    QDateTime FTimedRowDue;
    // The preview caption moves by the time since its timer started.
    CaptionPace FPreviewPace;

signals:
    // The window closed for good (not hidden in the tray): the program ends.
    void closed();

protected:
    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Building the controls (MainformFrame.cpp, MainformPages.cpp).
    void BuildMenus();
    void BuildToolBar();
    void BuildCategoryPanels();
    void BuildPages();
    QWidget* BuildPlayPage();
    QWidget* BuildOptionPage();
    QWidget* BuildFontPage();
    void BuildStatusBar();
    void BuildTray();
    void ConnectHandlers();
    void ConnectPlayWindowCommands();
    void ConnectCaptionPage();
    void ConnectSystemPage();
    // The radio of a system action code among the end-of-list (s) or the dated (t) radios.
    QRadioButton* EndActionRadio(int code) const;
    QRadioButton* DatedActionRadio(int code) const;
    // The code of the checked radio of five, or nothing.
    std::optional<int> CheckedEndAction() const;
    std::optional<int> CheckedDatedAction() const;
    bool AnyPlayerPlaying() const;

public:
    // The player of a number as FCurrentPlayer and FPausedPlayer name them: 1 mp1, 2 mp2,
    // 3 IMP; nothing for any other number.
    MediaPlayer* PlayerOf(int number) const;
    // The players waiting in the preview draw ahead for the play window; while the play
    // window changes its frame, which takes its native windows, they draw for none.
    void AimPreviewPlayers(bool atPlayWindow);

private:
    void BuildPlayback(); // tables, players, schedule timers, play window
    void ConnectPlaybackHandlers();

    // Start of playback (MainformPlaybackStart.cpp).
    bool MediaMissing(DataSet* set, const QString& folder, const QString& field);
    struct TimedRowFound {
        int32_t present = 0; // the present code of the start
        QDate day;           // the date on which the present code was read
        int64_t index = 0;   // the row found
        int daysAhead = 0;   // from that date
    };
    TimedRowFound SearchNextTimedRow();
    // The moment the current timed row begins, days ahead of a date, and the milliseconds
    // until then.
    QDateTime MomentOfCurrentRow(const QDate& day, int daysAhead) const;
    double TimeLeftOfCurrentRow(const TimedRowFound& found, int daysAhead) const;
    void ShowTimedRowDate(const QDate& date);
    void ArmNextTimedRow(TimedRowFound found);
    // tmr2 for the moment a timed row begins, ahead of it by the sound output's delay, so that
    // the row is heard (and seen moving) at its moment.
    void ArmTimedRow(const QDateTime& moment);
    // The time a timed event stands for: the moment it was armed for, when it fires ahead.
    QDateTime TimedEventNow() const;
    void TimeSlotAtStart(int32_t slotId);
    void ShowSlotTimes(const QString& start, int blanks, const QString& end, bool twoLines);
    void RandomStartRow();
    bool PrepareNextRotationItem();
    void ReportEmptyList(const QString& key, const QString& detailKey);
    void ReportNoSlot();
    void PlacePlayWindow();
    // Rows and players (MainformPlaybackPlayers.cpp, MainformPlaybackRotation.cpp).
    MediaPlayer* Player(uint8_t code) const;
    QString TimedPath() const;
    QString RotationPath() const;
    bool RotationGoesOn() const;
    void ApplyRowSound(bool mute);
    void ShowRotationRowAsNext();
    // "Next" shows that no item follows: the list ends after the one playing.
    void ShowNoNextItem();
    void RotationItemEnded(uint8_t ended, const MediaNotification& notification);
    bool PassOverUnplayableItem(uint8_t player, const MediaNotification& notification);
    void ResumePausedRotation();
    bool AdvanceRotation();
    void RunEndOfListAction();
    // What playback reports while it runs by itself (MainformPlaybackNotices.cpp).
    void ShowPlaybackNotice(const QString& text, const QString& caption);
    void ReportDamagedMedia(const QStringList& files);
    void ReportUnplayableList(const QStringList& damaged);
    void ReportPlaybackError(const std::exception& error);
    // A damaged play list file named, with what repairs it; empty for any other error.
    QString DamagedListText(const std::exception& error) const;
    // Calls into the play window (MainformPlaybackWindow.cpp).
    void HidePlayCaption();
    void ShowPlayCaption();
    void SetPlayTitle(const QString& title);
    void ShowVideoIn(MediaPlayer* player);
    void ShowInPreview(MediaPlayer* player);
    void TakeOverCaptionPreview();

    void ReportHandlerError(const std::exception& error);

    // Settings helpers (MainformSettings.cpp).
    QRadioButton* ModeRadio(PlayMode playMode) const; // rb_schOnly for Unset
    PlayMode ModeOfRadio(const QObject* radio) const;
    PlayMode CheckedMode() const;
    QCheckBox* OptionBox(int index) const;
    OptionBoxStates OptionsOn() const; // enabled and checked
    void EnableOptionBoxesFor(PlayMode playMode);
    void RelabelItemBoxes(PlayMode playMode);
    bool ReportFolderError();
    bool ReportSqlLoginError();
    void ReadCaptionSettings();
    MessageAnswer ShowMessage(const QStringList& keys, const QString& captionKey, MessageIcon icon,
                              MessageButtons buttons = MessageButtons::Ok);

    QString FBalloonTitle;
    QString FBalloonHint;
    // The playback notice on screen, the one waiting for it to close, and the damaged files
    // already named since Start.
    bool FNoticeOpen = false;
    std::optional<std::pair<QString, QString>> FNoticePending;
    QSet<QString> FReportedMedia;
    // Pre-loaded items found damaged one after another, since an item last started.
    int FUnplayableInARow = 0;
};

// The font colour of a control, and whether it is drawn red (a setting still in force).
void SetFontColor(QWidget* control, const QColor& color);
bool FontIsRed(const QWidget* control);
