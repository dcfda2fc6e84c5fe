#pragma once
// TMainForm, the list manager's main window: main menu, status bar with the clock, and the
// four pages (automatic list, manual list, rotation list and time slots, query and modify).
// The components are public members named as in the form design, so that the handlers of
// every page reach them. Every unit of TMainForm is named Main*: each page's controls are laid
// out in a file of its own (MainAutoPage.cpp, MainManualPage.cpp, MainOrderPage.cpp,
// MainModifyPage.cpp) and handled in another (Main*PageHandlers.cpp); the language steps are
// in MainLanguage.cpp, the preview-grid handlers in MainGrids.cpp.
#include "FileSystemControls.h"
#include "PreviewGrid.h"
#include "Timer.h"

#include <QDialog>
#include <QMainWindow>
#include <QString>
#include <QTime>
#include <array>
#include <cstdint>
#include <functional>

class DataConnection;
class DataSet;
class DataSetModel;
class GridFooter;
class GridPrinter;
class MediaPlayer;
class QAction;
class QActionGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QTableView;
class QTimeEdit;

class TMainForm : public QMainWindow {
    Q_OBJECT
public:
    explicit TMainForm(QWidget* parent = nullptr);
    ~TMainForm() override;

    // ---- members of the form
    QString FMessageText;
    std::array<QString, 10> FInfoText;
    std::array<QString, 4> FStatusText;
    uint8_t FLanguage = 0;
    uint8_t FAutoGridActive = 1;
    int32_t FAutoRow = 0;
    int32_t FManualRow = 0;

    // ---- start-up, page switch, clock, commands
    void FormCreate();
    void pgc1Change();
    void tmr1Timer();
    void mni_exitClick();
    void A1Click();
    void mm_HelpClick();
    void mni_playerClick();
    void mm_CompressClick();

    // ---- language
    void ApplyLanguage(uint8_t languageIndex);
    void mm_CTClick(QAction* sender);

    // ---- preview grids (both grids, the shared pop-up pm1, the file lists' pop-up)
    void pm_DelClick();
    void pm_dAllClick();
    void pm_MuteClick();
    void pm_SoundClick();
    void pm_mAllClick();
    void pm_sAllClick();
    void strngrd1SelectCell(int col, int32_t row);
    void strngrd2SelectCell(int col, int32_t row);
    void strngrd1KeyPress(QChar key);
    void strngrd2KeyPress(QChar key);
    bool strngrd1DragOver(QObject* source);
    bool strngrd2DragOver(QObject* source);
    void fllst1EndDrag(QObject* target);
    void fllst2EndDrag(QObject* target);
    void strngrd1Exit();
    void fllst1Click();
    void fllst1Exit();
    void pm_msAllClick();
    void pm_msNoneClick();
    void pm_msAddClick();
    void mni_msAddallClick();

    // ---- the pages' add handlers, reached by double-click, drop and the file-list pop-up
    void btn_aaddClick();
    void btn_AddcycleClick();
    void fllst3DblClick();
    // Run by the page switch when the rotation page is shown.
    void chk_slotClick();

    // ---- rotation page (MainOrderPageHandlers.cpp)
    void fllst3EndDrag(QObject* target);
    bool dbg_orderlistDragOver(QObject* source);
    void btn_newslotClick();
    void dblkcbb1CloseUp();
    void tbl_timeAfterPost();
    void btn3Click();
    void pmdl_currentClick();
    void pmdl_allClick();
    void pmdt_currentClick();
    void pmdt_allClick();

    // ---- query page (MainModifyPageHandlers.cpp)
    void btn4Click();
    void btn_sCharClick();
    void lbledt2KeyPress(QChar key);
    void btn_sslotClick();
    void btn_viewallClick();
    void btn5Click();
    void btn_mTimeClick();
    void dbg1CellClick(int column);
    void dbg1Columns0UpdateData(const QString& week);
    void dbg1Columns2EditButtonClick();
    void dbg1TitleBtnClick(int column);
    void btn6Click();
    // ---- automatic and manual pages (MainAutoPageHandlers.cpp, MainManualPageHandlers.cpp,
    // bound in MainTimedListBindings.cpp) and the test playback of the three pages
    // (MainTestPlayback.cpp)
    QString GetMediaLength();
    void btn_ReplaceClick();
    void btn_InsertClick();
    void btn1Click();
    void btn_PreviewClick();
    void btn2Click();
    void chk_aweekClick();
    void chk_amonClick();
    void rb_addautoClick(QObject* sender);
    void btn_amakeClick();
    void btn_RpcycleClick();
    void btn_IncycleClick();
    void btn_PlaytimesClick();
    void btn8Click();
    void chk_maweekClick();
    void chk_mmonClick();
    void rb_addmanualClick(QObject* sender);
    void btn_manulClick();
    void btn_autotestClick();
    void btn_manualtestClick();
    void btn_ordertestClick();

    // The current stored row of the query page, read and written by the start-time dialog
    // there; the query page fills it in.
    struct QueryRowAccess {
        std::function<int()> recordNumber; // 1-based, in the grid's order and filter
        std::function<QTime()> begintime;
        // Stores the start and its code into the row; throws when the row is refused.
        std::function<void(const QTime&)> setBegintime;
    } queryRow;
    // Shows a dialog modally (exec); tests answer it instead.
    std::function<int(QDialog&)> RunModal;

    // The target of the shared grid handlers and the row dialogs.
    PreviewGrid* ActiveGrid() const { return FAutoGridActive == 1 ? strngrd1 : strngrd2; }
    int32_t& ActiveRow() { return FAutoGridActive == 1 ? FAutoRow : FManualRow; }
    // Enables or disables the six items of pm1 together.
    void EnableGridPopup(bool on);
    // Status panels 0 to 3.
    QString StatusPanel(int index) const;
    void SetStatusPanel(int index, const QString& text);

    // ---- components: menu, status bar, pages, timers, data sets
    QMenuBar* mm1;
    QAction* mni_player;
    QAction* mm_Compress;
    QAction* mm_Help;
    QMenu* mni_language;
    QActionGroup* languageGroup;
    QAction* mm_CS;
    QAction* mm_CT;
    QAction* A1;
    QAction* mni_exit;
    QStatusBar* stat1;
    std::array<QLabel*, 4> statPanels{};
    QTabWidget* pgc1;
    QWidget* ts_auto;
    QWidget* ts_manual;
    QWidget* ts_order;
    QWidget* ts_modify;
    Timer* tmr1;
    DataConnection* con1;
    DataSet* qry1;
    DataSet* tbl1;         // playad
    DataSet* tbl_recycle;  // recycle
    DataSet* tbl_time;     // slot, by id
    DataSet* tbl_tList;    // slotrecycle, detail of tbl_time by id = order
    DataSet* tbl_slotweek; // slotweek, the choices of a slot's week
    // The grid models (data sources) over the tables.
    DataSetModel* ds1;
    DataSetModel* ds_recycle;
    DataSetModel* ds_time;
    DataSetModel* ds_tList;
    MediaPlayer* MTest; // hidden: durations and test playback of the three pages

    QMenu* pm1;
    QAction* pm_Del;
    QAction* pm_dAll;
    QAction* N4;
    QAction* pm_Mute;
    QAction* pm_Sound;
    QAction* pm_mAll;
    QAction* pm_sAll;
    QMenu* pm_multiselect;
    QAction* pm_msAll;
    QAction* pm_msNone;
    QAction* pm_msAdd;
    QAction* mni_msAddall;

    // ---- automatic page
    QGroupBox* grp1;
    QGroupBox* grp2;
    QGroupBox* grp3;
    QRadioButton* rb_newauto;
    QRadioButton* rb_addauto;
    QLabel* lbl1;
    QLabel* lbl2;
    QLabel* lbl3;
    QLabel* lbl4;
    QLabel* lbl5;
    QTimeEdit* dtp_autostart;
    QTimeEdit* dtp_autoend;
    QTimeEdit* dtp_autoaudiostart;
    QTimeEdit* dtp_autoaudioend;
    QSpinBox* csedt1;
    QPushButton* btn1;
    QCheckBox* chk_amon;
    QCheckBox* chk_atue;
    QCheckBox* chk_awed;
    QCheckBox* chk_athu;
    QCheckBox* chk_afri;
    QCheckBox* chk_asat;
    QCheckBox* chk_asun;
    QCheckBox* chk_aweek;
    QPushButton* btn_aadd;
    QPushButton* btn_Replace;
    QPushButton* btn_Insert;
    QPushButton* btn_Preview;
    QPushButton* btn_amake;
    QPushButton* btn2;
    DriveComboBox* drvcbb1;
    FilterComboBox* fltcbb1;
    DirectoryListBox* dirlst1;
    FileListBox* fllst1;
    QPushButton* btn_autotest;
    PreviewGrid* strngrd1;

    // ---- manual page
    QGroupBox* grp4;
    QGroupBox* grp5;
    QGroupBox* grp6;
    QRadioButton* rb_newmanual;
    QRadioButton* rb_addmanual;
    QCheckBox* chk_mmon;
    QCheckBox* chk_mtue;
    QCheckBox* chk_mwed;
    QCheckBox* chk_mthu;
    QCheckBox* chk_mfri;
    QCheckBox* chk_msat;
    QCheckBox* chk_msun;
    QCheckBox* chk_maweek;
    QCheckBox* chk_mute;
    QPushButton* btn_Addcycle;
    QPushButton* btn_Rpcycle;
    QPushButton* btn_Incycle;
    QPushButton* btn_Playtimes;
    QPushButton* btn_manul;
    QPushButton* btn8;
    DriveComboBox* drvcbb2;
    FilterComboBox* fltcbb2;
    DirectoryListBox* dirlst2;
    FileListBox* fllst2;
    QPushButton* btn_manualtest;
    PreviewGrid* strngrd2;

    // ---- rotation page
    QGroupBox* grp7;
    QGroupBox* grp8;
    QGroupBox* grp11;
    QGroupBox* grp12;
    QCheckBox* chk_slot;
    QLabel* lbl6;
    QLabel* lbl7;
    QLabel* lbl8;
    QLabel* lbl9;
    QLabel* lbl10;
    QLabel* lbl11;
    QLabel* lbl12;
    QLabel* lbl13;
    QLabel* lbl16;
    QLabel* lbl17;
    QLabel* lbl18;
    QComboBox* cbb2;
    QTimeEdit* dtp1;
    QTimeEdit* dtp2;
    QPushButton* btn_newslot;
    QComboBox* dblkcbb1;
    QTimeEdit* ddtp_start;
    QTimeEdit* ddtp_end;
    QPushButton* btn3;
    QTableView* dbg_slot;
    QTableView* dbg_orderlist;
    GridFooter* dbg_slotFooter;
    GridFooter* dbg_orderlistFooter;
    DriveComboBox* drvcbb3;
    FilterComboBox* fltcbb3;
    DirectoryListBox* dirlst3;
    FileListBox* fllst3;
    QPushButton* btn_ordertest;
    QMenu* pm_deltime;
    QAction* pmdt_current;
    QAction* pmdt_all;
    QMenu* pm_dellist;
    QAction* pmdl_current;
    QAction* pmdl_all;

    // ---- query page
    QGroupBox* grp13;
    QComboBox* cbb1;
    QPushButton* btn4;
    QLabel* lbledt2Label;
    QLineEdit* lbledt2;
    QPushButton* btn_sChar;
    QLabel* lbl14;
    QLabel* lbl15;
    QTimeEdit* dtp_sTime;
    QTimeEdit* dtp_eTime;
    QCheckBox* chk2;
    QPushButton* btn_sslot;
    QSpinBox* csedt2;
    QPushButton* btn5;
    QPushButton* btn_viewall;
    QPushButton* btn_mTime;
    QPushButton* btn6;
    QTableView* dbg1;
    GridFooter* dbg1Footer;
    GridPrinter* prntdbgrdh1;

private:
    void BuildMenu();
    void BuildStatusBar();
    void BuildGridPopups();
    void BuildDataSets();
    QWidget* BuildAutoPage();
    QWidget* BuildManualPage();
    QWidget* BuildOrderPage();
    QWidget* BuildModifyPage();
    void BindPreviewGrids();
    void BindOrderPage();
    void BindModifyPage();
    // The slot editors show the current slot.
    void ShowCurrentSlot();
    // In slot mode, stores the current slot's pending edit, so that media added next go under
    // its code as stored; false (after the error box) when the database refuses it.
    bool PostPendingSlotEdit();
    void BindTimedListPages();
    // Sets the text that a key-table target names.
    void SetLanguageTarget(const QString& target, const QString& text);
    // Adds through the add handler of the page whose file list it is.
    void AddFromFileList(FileListBox* list);
    FileListBox* ActivePageFileList() const;
    void ShowStartupError(const QString& text);
};
