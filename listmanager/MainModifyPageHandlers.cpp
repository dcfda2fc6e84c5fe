// The query-and-modify page's handlers: the filters over playad, going to a row, the edit
// mode with its cell editors, the start-time, week and media-file changes that keep a row's
// code in step, sorting by a column, and the print preview of dbg1.
#include "Main.h"

#include "DataError.h"
#include "DataErrorText.h"
#include "DataGridBinding.h"
#include "DataGridKeys.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "Dialogs.h"
#include "GridFooter.h"
#include "GridPrinter.h"
#include "MainControls.h"
#include "MediaFileTypes.h"
#include "MessageText.h"
#include "ModifyFilters.h"
#include "QueryGridEditors.h"
#include "Settime.h"
#include "TimeCode.h"
#include "TwoLevelHeader.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableView>
#include <QTimeEdit>

namespace {

const QString kEditModeOff = QStringLiteral("修改播放列表");
const QString kEditModeOn = QStringLiteral("完成修改列表");

// Puts a filter in force; a filter that the data layer refuses leaves the set's filter as it
// was, and the refusal goes on to the caller.
void ApplyFilter(DataSet* table, const QString& text)
{
    // Both the filter text and the filtered flag are read before setFilter, so the catch block
    // still sees the values from before the change.
    const QString before = table->filter();
    const bool wasFiltered = table->filtered();
    try {
        table->setFilter(text);
        table->setFiltered(true);
    } catch (const DataError&) {
        if (!wasFiltered)
            table->setFilter(before);
        // The DataError is thrown again so that the caller can report it: Guarded in most
        // handlers, or btn_sslotClick's own message.
        throw;
    }
}

} // namespace

void TMainForm::BindModifyPage()
{
    // ds1 presents tbl1 to the grid dbg1; the grid's column order below is the order used by the
    // delegates and handlers by index.
    ds1 = new DataSetModel(tbl1, this);
    std::vector<GridColumn> columns{
        {QStringLiteral("week"), QStringLiteral("播放时间|播放日期")},
        {QStringLiteral("begintime"), QStringLiteral("播放时间|播放时刻")},
        {QStringLiteral("playlist"), QStringLiteral("媒体文件名称")},
        {QStringLiteral("mute"), QStringLiteral("静音")},
        {QStringLiteral("ad"), QStringLiteral("滚动字幕内容")}};
    // Column 1 is begintime; with H:mm:ss an hour below ten shows one digit, so nine o'clock reads
    // 9:00:00.
    columns[1].format = QStringLiteral("H:mm:ss");
    columns[1].readOnly = true; // changed through the start-time dialog only
    // The mute field shows as a check box rather than as text.
    columns[3].checkBox = true;
    ds1->setColumns(std::move(columns));
    // The grid starts read-only; btn_mTimeClick lifts this for the edit mode and restores it
    // afterwards.
    ds1->setReadOnly(true);
    ds1->setErrorText([this](const DataError& error) { return DataErrorText(error, FLanguage); });
    connect(ds1, &DataSetModel::dataError, this,
            [](const QString& text) { ShowDefaultErrorBox(text); });
    BindDataGrid(dbg1, ds1);
    dbg1->setTextElideMode(Qt::ElideRight);
    // The week delegate reports the row and the chosen week. The row's index code is derived from
    // that week and the stored start time before the week itself is written, and nothing is
    // written if the row cannot become current.
    dbg1->setItemDelegateForColumn(0, new WeekPickDelegate(
                                          [this](int row, const QString& week) {
                                              // Leaving another row may move this one in the order: it is the current row after.
                                              if (!ds1->setCurrentRow(row))
                                                  return;
                                              Guarded(FLanguage, [&] { dbg1Columns0UpdateData(week); });
                                              ds1->setData(ds1->index(ds1->currentRow(), 0), week);
                                          },
                                          dbg1));
    // Column 2 holds a media file name, and its editor only offers a button that opens the file
    // dialog.
    dbg1->setItemDelegateForColumn(
        2, new EllipsisDelegate([this] { dbg1Columns2EditButtonClick(); }, dbg1));
    dbg1->setItemDelegateForColumn(4, new TextCellDelegate(dbg1));
    // Any click is passed on, but dbg1CellClick only opens the start-time dialog for the begintime
    // column in edit mode.
    connect(dbg1, &QTableView::clicked, this,
            [this](const QModelIndex& index) { dbg1CellClick(index.column()); });
    // Header clicks cycle the sort of the clicked column; see dbg1TitleBtnClick.
    connect(DataGridHeader(dbg1), &QHeaderView::sectionClicked, this,
            [this](int column) { dbg1TitleBtnClick(column); });
    // The grid's own row keys, in edit mode: Ctrl+Delete deletes the current row after asking,
    // Escape drops the row's pending change (one the database refused, say).
    WatchRowKeys(
        dbg1,
        [this] {
            // Outside edit mode, or with no rows, Ctrl+Delete does nothing and asks nothing.
            if (ds1->readOnly() || ds1->rowCount() == 0)
                return;
            KeyedMessage question;
            question.keys = QStringList{QStringLiteral("B50")};
            question.captionKey = QStringLiteral("B501");
            question.icon = MessageIcon::Question;
            question.buttons = MessageButtons::YesNo;
            question.topmost = false;
            // Only a Yes answer removes the current row; any other answer leaves the data
            // untouched.
            if (ShowKeyedMessage(question, FLanguage, FMessageText, this) == MessageAnswer::Yes)
                ds1->removeRows(ds1->currentRow(), 1);
        },
        [this] {
            // Cancel is called only while an insert or edit is pending; in Browse state there is
            // nothing to drop.
            if (!ds1->readOnly() && tbl1->active() && tbl1->state() != DataSet::State::Browse)
                tbl1->cancel();
        });

    dbg1Footer->SetCell(0, [] { return QStringLiteral("共有记录："); });
    // The second footer cell shows ds1's row count, so after a filter it counts only the rows
    // shown.
    dbg1Footer->SetCell(1, [this] { return QString::number(ds1->rowCount()); });
    dbg1Footer->Follow(ds1);
    // The printer gets both the grid and its footer, so a preview includes the record count.
    prntdbgrdh1 = new GridPrinter(dbg1, dbg1Footer, this);
    prntdbgrdh1->setObjectName(QStringLiteral("prntdbgrdh1"));
    prntdbgrdh1->PageHeader = QStringLiteral("多媒体定时播放内容清单");

    // The start-time dialog reads and writes the current stored row.
    queryRow.recordNumber = [this] { return tbl1->active() ? tbl1->recNo() : 0; };
    queryRow.begintime = [this] {
        return tbl1->active() ? tbl1->value(QStringLiteral("begintime")).toTime() : QTime();
    };
    // The old index code is read before begintime changes because the new code is derived from it.
    // The row is posted at once, so a refusal from the data layer reaches the dialog that called
    // this.
    queryRow.setBegintime = [this](const QTime& start) {
        tbl1->edit();
        const int old = int(tbl1->value(QStringLiteral("index")).toInt());
        tbl1->setValue(QStringLiteral("begintime"), start);
        tbl1->setValue(QStringLiteral("index"), ChangedStartCode(old, start));
        tbl1->post();
    };

    connect(btn4, &QPushButton::clicked, this, [this] { btn4Click(); });
    connect(btn_sChar, &QPushButton::clicked, this, [this] { btn_sCharClick(); });
    // Return in the file-name box goes through the same key handler as a typed carriage return.
    connect(lbledt2, &QLineEdit::returnPressed, this, [this] { lbledt2KeyPress(QChar(13)); });
    connect(btn_sslot, &QPushButton::clicked, this, [this] { btn_sslotClick(); });
    connect(btn_viewall, &QPushButton::clicked, this, [this] { btn_viewallClick(); });
    connect(btn5, &QPushButton::clicked, this, [this] { btn5Click(); });
    connect(btn_mTime, &QPushButton::clicked, this, [this] { btn_mTimeClick(); });
    connect(btn6, &QPushButton::clicked, this, [this] { btn6Click(); });
}

namespace {

int RowsShown(DataSet* table)
{
    // The result is never below 1, so a closed or empty table still gives the row spin box a
    // maximum of 1 (0 records gives 1, 12 gives 12).
    return std::max(table->active() ? table->recordCount() : 0, 1);
}

} // namespace

void TMainForm::btn4Click()
{
    // The filter is built from the weekday box's text. This handler leaves csedt2's maximum as it
    // was.
    Guarded(FLanguage, [this] { ApplyFilter(tbl1, WeekdayFilter(cbb1->currentText())); });
}

void TMainForm::btn_sCharClick()
{
    Guarded(FLanguage, [this] {
        ApplyFilter(tbl1, FileNameFilter(lbledt2->text()));
        // Because this line is inside the guarded block, the maximum is only updated after the
        // filter has been applied.
        csedt2->setMaximum(RowsShown(tbl1));
    });
}

void TMainForm::lbledt2KeyPress(QChar key)
{
    if (key == QChar(13))
        btn_sCharClick();
}

void TMainForm::btn_sslotClick()
{
    try {
        // A refused time-range filter is reported here with the B9 messages rather than the
        // generic error text.
        ApplyFilter(tbl1, TimeRangeFilter(dtp_sTime->time(), dtp_eTime->time(), chk2->isChecked()));
    } catch (const DataError&) {
        KeyedMessage message;
        message.keys =
            QStringList{QStringLiteral("B9"), QStringLiteral("B91"), QStringLiteral("B92")};
        ShowKeyedMessage(message, FLanguage, FMessageText);
    }
    // The maximum is reset whether or not the filter was accepted.
    csedt2->setMaximum(RowsShown(tbl1));
}

void TMainForm::btn_viewallClick()
{
    Guarded(FLanguage, [this] {
        // Only the filtered flag is cleared; the filter text stays and can come back into force.
        tbl1->setFiltered(false);
        csedt2->setMaximum(RowsShown(tbl1));
    });
}

void TMainForm::btn5Click()
{
    // The spin box value is a record number whose range follows RowsShown.
    Guarded(FLanguage, [this] { tbl1->setRecNo(csedt2->value()); });
}

void TMainForm::btn_mTimeClick()
{
    // The button's own text decides the mode: kEditModeOff means the grid is not being edited yet.
    if (btn_mTime->text() == kEditModeOff) {
        ShowMessageBox(
            QStringLiteral("现在可以修改媒体的播放时间了！单击相应的时间栅格进行修改。\n\n"
                           "修改完毕请务必点击“完成修改列表”，否则播放时会出错！"),
            QStringLiteral("提示"), MessageIcon::Information, MessageButtons::Ok, false, this);
        btn_mTime->setText(kEditModeOn);
        ds1->setReadOnly(false);
        // CurrentChanged among the triggers opens an editor as soon as a cell becomes current, so
        // no double click is needed.
        dbg1->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked
                              | QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                              | QAbstractItemView::AnyKeyPressed);
        return;
    }
    // A pending change is stored first, a text still in an open cell editor with it; a refused
    // one keeps the edit mode, so that it can be corrected (or dropped with Escape).
    CloseGridEditor(dbg1, true);
    try {
        // Only an Edit state is posted here; an Insert or Browse state is left alone.
        if (tbl1->active() && tbl1->state() == DataSet::State::Edit)
            tbl1->post();
    } catch (const DataError& error) {
        ShowDataError(error, FLanguage);
        // Returning here keeps the button text, the writable model and the edit triggers
        // unchanged.
        return;
    }
    btn_mTime->setText(kEditModeOff);
    dbg1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ds1->setReadOnly(true);
}

void TMainForm::dbg1CellClick(int column)
{
    // The column is looked up by its field name rather than by position. Clicks outside the column
    // range, on an empty grid or in read-only mode are ignored.
    if (ds1->readOnly() || column < 0 || column >= int(ds1->columns().size())
        || ds1->columns()[size_t(column)].field != QLatin1String("begintime")
        || ds1->rowCount() == 0)
        return;
    // The dialog reaches the current row through the queryRow functions set in BindModifyPage.
    TForm_SetTime dialog(this, this);
    RunModal(dialog);
}

void TMainForm::dbg1Columns0UpdateData(const QString& week)
{
    // The row is left in Edit without a post; the week value is written afterwards by the delegate
    // callback, and posting happens on a later post such as leaving edit mode.
    tbl1->edit();
    const QTime begin = tbl1->value(QStringLiteral("begintime")).toTime();
    tbl1->setValue(QStringLiteral("index"), ChangedWeekCode(week, begin));
}

void TMainForm::dbg1Columns2EditButtonClick()
{
    FileDialogRequest request;
    request.title = QStringLiteral("指定多媒体文件");
    // On a system major version above 5 the native dialog is used with its own OK label; otherwise
    // a media file-type filter is set instead.
    if (SystemMajorVersion() > 5) {
        request.native = true;
        request.okButtonLabel = QStringLiteral("选定");
    } else {
        request.filter = MediaFileTypesFilter();
    }
    request.owner = this;
    const std::optional<QStringList> chosen = dialogs().openFile(request);
    // A cancelled dialog, or one that returned no files, changes nothing.
    if (!chosen || chosen->isEmpty())
        return;
    Guarded(FLanguage, [&] {
        tbl1->edit();
        // Only the file name without its folder is stored, and the change is posted at once.
        tbl1->setValue(QStringLiteral("playlist"), QFileInfo(chosen->first()).fileName());
        tbl1->post();
    });
}

void TMainForm::dbg1TitleBtnClick(int column)
{
    using Marker = TwoLevelHeader::SortMarker;
    TwoLevelHeader* titles = DataGridHeader(dbg1);
    // A section outside the model's columns is ignored before any marker is read.
    if (column < 0 || column >= int(ds1->columns().size()))
        return;
    const Marker before = titles->Marker(column);
    const QString field = ds1->columns()[size_t(column)].field;
    // Down before the click sorts ascending, none or up descending; the marker moves on
    // none -> down -> up -> down.
    Guarded(FLanguage, [&] {
        // For example, with begintime unsorted the first click sorts "begintime DESC" and marks
        // Down, the second sorts "begintime" and marks Up, and the third sorts descending again.
        // If setSort throws, the marker is not changed.
        tbl1->setSort(before == Marker::Down ? field : field + QStringLiteral(" DESC"));
        titles->SetSortMarker(column, before == Marker::Down ? Marker::Up : Marker::Down);
    });
}

void TMainForm::btn6Click()
{
    // The preview runs modally through RunModal, with this form as its owner.
    prntdbgrdh1->Preview(RunModal, this);
}
