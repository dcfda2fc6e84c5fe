/*
 * Builds the list manager's main window: its menu, the status bar, data sets sharing one
 * connection and four tab pages, each wired to its handler. FormCreate applies the stored language
 * choice, sizes the preview grids, opens the connection and enables the append radios only when
 * playad holds rows. Each tab change opens or closes the connection and tables for the page shown,
 * and a timer writes the clock into the last status panel. The destructor cuts every handler
 * before the children are destroyed.
 */
#include "Main.h"

#include "About.h"
#include "Clock.h"
#include "DataConnection.h"
#include "DataSet.h"
#include "Dialogs.h"
#include "FileSystemControls.h"
#include "HelpTopic.h"
#include "LanguageChoice.h"
#include "LaunchProgram.h"
#include "LocaleFormat.h"
#include "PlayListConnection.h"
#include "PreviewGrid.h"
#include "ProgramFolder.h"
#include "WindowCaption.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimeEdit>
#include <exception>

namespace {

// Widths of the six preview columns in order, given to both grids by FormCreate.
constexpr std::array<int, kPreviewColumns> kPreviewColumnWidths = {40, 90, 250, 60, 40, 250};
// Fixed widths of the first three status panels; the fourth stretches over the rest.
constexpr std::array<int, 3> kStatusPanelWidths = {400, 180, 160};

QAction* MakeAction(QObject* parent, const char* name, const QString& caption)
{
    auto* action = new QAction(caption, parent);
    action->setObjectName(QString::fromLatin1(name));
    return action;
}

} // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent)
{
    setObjectName(QStringLiteral("MainForm"));
    // The caption stays empty in the title bar while no language has been applied.
    ShowCaptionAsHeld(this);
    BuildMenu();
    BuildStatusBar();
    BuildGridPopups();
    BuildDataSets();

    pgc1 = new QTabWidget(this);
    pgc1->setObjectName(QStringLiteral("pgc1"));
    pgc1->setDocumentMode(true); // flat tabs
    pgc1->addTab(BuildAutoPage(), QStringLiteral("自动创建全定时播放列表"));
    pgc1->addTab(BuildManualPage(), QStringLiteral("手动创建全定时播放/插播列表"));
    pgc1->addTab(BuildOrderPage(), QStringLiteral("创建轮播列表"));
    pgc1->addTab(BuildModifyPage(), QStringLiteral("查询修改定时播放/插播列表"));
    pgc1->setCurrentIndex(0);
    setCentralWidget(pgc1);
    // The index is dropped because pgc1Change reads the current page itself.
    connect(pgc1, &QTabWidget::currentChanged, this, [this](int) { pgc1Change(); });

    BindPreviewGrids();
    BindTimedListPages();

    tmr1 = new Timer(this, 1000, true);
    tmr1->setObjectName(QStringLiteral("tmr1"));
    tmr1->OnTimer = [this] { tmr1Timer(); };

    resize(1024, 720);
}

TMainForm::~TMainForm()
{
    // The children go after this body, when the form is no longer whole. None of its handlers
    // may run by then, and the data sets, whose close is signalled to the grids, close now.
    for (QObject* child : findChildren<QObject*>())
        disconnect(child, nullptr, this, nullptr);
    // The same holds for the controls' own handlers: focus leaves a control as it goes.
    for (FileListBox* list : {fllst1, fllst2, fllst3}) {
        list->OnClick = nullptr;
        list->OnDblClick = nullptr;
        list->OnExit = nullptr;
        list->OnEndDrag = nullptr;
    }
    for (PreviewGrid* grid : {strngrd1, strngrd2}) {
        grid->OnSelectCell = nullptr;
        grid->OnPickRow = nullptr;
        grid->OnKeyPress = nullptr;
        grid->OnExit = nullptr;
    }
    con1->close();
}

void TMainForm::BuildMenu()
{
    mm1 = menuBar();
    mm1->setObjectName(QStringLiteral("mm1"));
    mni_player = MakeAction(this, "mni_player", QStringLiteral("启动定时播放软件(&S)"));
    mm_Compress = MakeAction(this, "mm_Compress", QStringLiteral("数据压缩(&C)"));
    mm_Help = MakeAction(this, "mm_Help", QStringLiteral("使用说明(&H)"));
    mni_language = new QMenu(QStringLiteral("&Language"), this);
    mni_language->setObjectName(QStringLiteral("mni_language"));
    mm_CS = MakeAction(this, "mm_CS", QStringLiteral("简体中文"));
    mm_CT = MakeAction(this, "mm_CT", QStringLiteral("繁体中文"));
    languageGroup = new QActionGroup(this);
    languageGroup->setExclusive(true);
    // Both language items sit in one exclusive group, so checking one unchecks the other; each
    // passes itself to mm_CTClick.
    for (QAction* item : {mm_CS, mm_CT}) {
        item->setCheckable(true);
        languageGroup->addAction(item);
        mni_language->addAction(item);
        connect(item, &QAction::triggered, this, [this, item] { mm_CTClick(item); });
    }
    // The first item stays checked until FormCreate applies a stored choice.
    mm_CS->setChecked(true);
    A1 = MakeAction(this, "A1", QStringLiteral("关于(&A)"));
    mni_exit = MakeAction(this, "mni_exit", QStringLiteral("退出(&X)"));

    mm1->addAction(mni_player);
    mm1->addAction(mm_Compress);
    mm1->addAction(mm_Help);
    mm1->addMenu(mni_language);
    mm1->addAction(A1);
    mm1->addAction(mni_exit);

    connect(mni_player, &QAction::triggered, this, [this] { mni_playerClick(); });
    connect(mm_Compress, &QAction::triggered, this, [this] { mm_CompressClick(); });
    connect(mm_Help, &QAction::triggered, this, [this] { mm_HelpClick(); });
    connect(A1, &QAction::triggered, this, [this] { A1Click(); });
    connect(mni_exit, &QAction::triggered, this, [this] { mni_exitClick(); });
}

void TMainForm::BuildDataSets()
{
    con1 = new DataConnection(this);
    con1->setObjectName(QStringLiteral("con1"));
    // Every data set runs on con1, so opening or closing it affects all of them.
    auto set = [this](const char* name) {
        auto* data = new DataSet(this);
        data->setObjectName(QString::fromLatin1(name));
        data->setConnection(con1);
        return data;
    };
    qry1 = set("qry1");
    tbl1 = set("tbl1");
    tbl1->setTableName(QStringLiteral("playad"));
    tbl_recycle = set("tbl_recycle");
    tbl_recycle->setTableName(QStringLiteral("recycle"));
    tbl_time = set("tbl_time");
    tbl_time->setTableName(QStringLiteral("slot"));
    tbl_time->setSort(QStringLiteral("id"));
    tbl_tList = set("tbl_tList");
    tbl_tList->setTableName(QStringLiteral("slotrecycle"));
    // tbl_tList is tied to tbl_time through tbl_time's id and its own order field, with tbl_time
    // sorted by id.
    tbl_tList->setMasterSource(tbl_time, QStringLiteral("id"), QStringLiteral("order"));
}

void TMainForm::BuildStatusBar()
{
    stat1 = statusBar();
    stat1->setObjectName(QStringLiteral("stat1"));
    stat1->setSizeGripEnabled(false);
    // Four panels; statPanels keeps them by index for StatusPanel and SetStatusPanel.
    for (int i = 0; i < 4; ++i) {
        auto* panel = new QLabel(stat1);
        panel->setObjectName(QStringLiteral("stat1.panel%1").arg(i));
        panel->setFrameShape(QFrame::Panel);
        panel->setFrameShadow(QFrame::Sunken);
        if (i < 3) {
            panel->setFixedWidth(kStatusPanelWidths[static_cast<size_t>(i)]);
            stat1->addWidget(panel);
        } else {
            stat1->addWidget(panel, 1);
        }
        statPanels[static_cast<size_t>(i)] = panel;
    }
}

QString TMainForm::StatusPanel(int index) const
{
    // index must lie from 0 to 3; it is not checked.
    return statPanels[static_cast<size_t>(index)]->text();
}

void TMainForm::SetStatusPanel(int index, const QString& text)
{
    statPanels[static_cast<size_t>(index)]->setText(text);
}

void TMainForm::ShowStartupError(const QString& text)
{
    // The application's own error box: the error's text under the application title.
    ShowMessageBox(text, QCoreApplication::applicationName(), MessageIcon::Error,
                   MessageButtons::Ok, false);
}

void TMainForm::FormCreate()
{
    // An exception in any step shows the error box and skips every step after it.
    try {
        // 1. The language of language.ini; nothing is applied without a value.
        if (const std::optional<int> choice = ReadLanguageChoice()) {
            // Only 0 and 1 check a menu item and set FLanguage; any other value still reaches
            // ApplyLanguage.
            if (*choice == 0) {
                mm_CS->setChecked(true);
                FLanguage = 0;
            } else if (*choice == 1) {
                mm_CT->setChecked(true);
                FLanguage = 1;
            }
            ApplyLanguage(static_cast<uint8_t>(*choice));
        }
        // 2. The window caption.
        setWindowTitle(FInfoText[0]);
        // 3. Column widths of the preview grids.
        strngrd1->SetColumnWidths(kPreviewColumnWidths);
        strngrd2->SetColumnWidths(kPreviewColumnWidths);
        // 4., 5. The grids start empty and the automatic grid is the target.
        EnableGridPopup(false);
        // 1 marks the automatic grid as the target; pgc1Change sets 0 for the manual page.
        FAutoGridActive = 1;
        // 6. The connection to play.mdb.
        con1->setConnectionString(PlayListConnectionString(ProgramFolder()));
        con1->open();
        // 7. Appending needs a stored timed list.
        qry1->close();
        qry1->setCommandText(QStringLiteral("select * from playad order by index ASC"));
        qry1->open();
        // The append radios stay disabled while playad is empty, since there is no stored list to
        // append to.
        const bool stored = !qry1->isEmpty();
        rb_addauto->setEnabled(stored);
        rb_addmanual->setEnabled(stored);
        qry1->close();
        // 8. The row-number box follows the automatic grid.
        csedt1->setMaximum(std::max<int32_t>(strngrd1->RowCount() - 1, 1));
    } catch (const std::exception& error) {
        ShowStartupError(QString::fromStdString(error.what()));
    } catch (...) {
        // An exception of any other type shows the error box with an empty text.
        ShowStartupError(QString());
    }
}

void TMainForm::pgc1Change()
{
    try {
        QWidget* page = pgc1->currentWidget();
        SetStatusPanel(0, pgc1->tabText(pgc1->currentIndex()));
        // Every tab change resets the working folder to the program folder.
        QDir::setCurrent(ProgramFolder());
        // The modify page opens playad sorted by index; the row box goes up to its record count,
        // at least 1 for an empty table.
        if (page == ts_modify) {
            con1->open();
            tbl1->open();
            tbl1->setSort(QStringLiteral("index"));
            tbl_recycle->close();
            csedt2->setMaximum(std::max(tbl1->recordCount(), 1));
        } else if (page == ts_auto || page == ts_manual) {
            FAutoGridActive = page == ts_auto ? 1 : 0;
            EnableGridPopup(!ActiveGrid()->IsEmpty());
            for (DataSet* table : {tbl1, tbl_recycle, tbl_time, tbl_tList})
                table->close();
            con1->close();
        } else if (page == ts_order) {
            con1->open();
            chk_slotClick();
            // dtp1 gets the current time without milliseconds and dtp2 an hour later; addSecs
            // wraps past midnight, so 23:30:15 gives 00:30:15.
            const QTime now = currentClock().now().time();
            dtp1->setTime(QTime(now.hour(), now.minute(), now.second()));
            dtp2->setTime(dtp1->time().addSecs(3600));
        }
    } catch (const std::exception& error) {
        // Only std::exception is caught here, unlike FormCreate.
        ShowStartupError(QString::fromStdString(error.what()));
    }
}

void TMainForm::tmr1Timer()
{
    // The last panel shows FStatusText[2] followed by the current date and time.
    SetStatusPanel(3, FStatusText[2] + DateTimeToStr(currentClock().now()));
}

void TMainForm::mni_exitClick()
{
    close();
}

void TMainForm::A1Click()
{
    // The box takes the language through a callback instead of a copied value.
    TAboutBox box([this] { return FLanguage; }, nullptr);
    box.exec();
}

void TMainForm::mm_HelpClick()
{
    ShowHelpLocatingFile(kListManagerHelpTopic, FLanguage, FMessageText, SystemMajorVersion());
}

void TMainForm::mni_playerClick()
{
    // The player and the database tool start the same way: only the program named differs, with
    // the language, message texts and the system's major version passed along.
    LaunchProgram(ListManagerStartsPlayer(), FLanguage, FMessageText, nullptr,
                  SystemMajorVersion());
}

void TMainForm::mm_CompressClick()
{
    LaunchProgram(ListManagerStartsDbTool(), FLanguage, FMessageText, nullptr,
                  SystemMajorVersion());
}
