// The rotation page's handlers: the plain rotation list (recycle) or the time slots (slot)
// with the media of the current slot (slotrecycle). Every addition and deletion is stored at
// once; captions and slot edits stay pending until btn3 or a move to another row posts them.
#include "Main.h"

#include "Clock.h"
#include "DataConnection.h"
#include "DataError.h"
#include "DataErrorText.h"
#include "DataGridBinding.h"
#include "DataSet.h"
#include "DataSetModel.h"
#include "FileListWalk.h"
#include "GridFooter.h"
#include "MessageText.h"
#include "QueryGridEditors.h"
#include "SlotEditing.h"
#include "TimeCode.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDragMoveEvent>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QTimeEdit>

namespace {

// Lets a grid take drops from the sources its owner accepts; the drop itself is done by the
// source at the end of its drag.
class DropTarget : public QObject {
public:
    // The filter is parented to the target, so it is deleted along with it.
    DropTarget(QWidget* target, std::function<bool(QObject*)> accepts)
        : QObject(target), accepts_(std::move(accepts))
    {
        target->setAcceptDrops(true);
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            // QDragEnterEvent derives from QDragMoveEvent, so the same cast serves both event
            // types.
            auto* drag = static_cast<QDragMoveEvent*>(event);
            if (accepts_(drag->source()))
                drag->acceptProposedAction();
            else
                drag->ignore();
            // Every drag event is consumed, so the target's own drag handling never runs.
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            // Accepting the drop adds nothing by itself; the rows are inserted by fllst3EndDrag
            // once the source's drag ends.
            if (accepts_(drop->source()))
                drop->acceptProposedAction();
            else
                drop->ignore();
            return true;
        }
        default:
            return false;
        }
    }

private:
    std::function<bool(QObject*)> accepts_;
};

// The present time of day in whole seconds, as the pickers hold it.
QTime PresentTimeOfDay()
{
    const QTime now = currentClock().now().time();
    // The milliseconds are dropped: 14:05:09.731 becomes 14:05:09.
    return QTime(now.hour(), now.minute(), now.second());
}

// Deletes every row that the count statement finds, through qry1 (the grid's table is closed
// around it by the caller).
void DeleteRowsFound(DataSet* qry1, const QString& select, const QString& remove)
{
    qry1->close();
    qry1->setCommandText(select);
    qry1->open();
    // The delete statement runs only if the select returned rows; on an empty table nothing is
    // executed. qry1 is closed before and after, so it holds no result set.
    if (!qry1->isEmpty()) {
        qry1->close();
        qry1->connection()->execute(remove);
    }
    qry1->close();
}

// The controls that only the slot mode uses.
QList<QWidget*> SlotControls(TMainForm& f)
{
    // These fourteen widgets are disabled at bind time and follow chk_slot from then on.
    return {f.lbl7,     f.lbl8, f.lbl9, f.lbl10,       f.lbl11,      f.lbl16,    f.cbb2,
            f.dblkcbb1, f.dtp1, f.dtp2, f.btn_newslot, f.ddtp_start, f.ddtp_end, f.dbg_slot};
}

} // namespace

void TMainForm::BindOrderPage()
{
    ds_recycle = new DataSetModel(tbl_recycle, this);
    ds_time = new DataSetModel(tbl_time, this);
    ds_tList = new DataSetModel(tbl_tList, this);
    // The plain list and the slot media share the same two columns. The file name is read-only
    // because it comes from the file list; only the caption is typed.
    for (DataSetModel* model : {ds_recycle, ds_tList}) {
        std::vector<GridColumn> columns{{QStringLiteral("file"), QStringLiteral("媒体文件名称")},
                                        {QStringLiteral("ad"), QStringLiteral("滚动字幕内容")}};
        columns[0].readOnly = true;
        model->setColumns(std::move(columns));
    }
    std::vector<GridColumn> slotColumns{
        {QStringLiteral("week"), QStringLiteral("播放日期")},
        {QStringLiteral("start"), QStringLiteral("时段信息|开始时刻")},
        {QStringLiteral("end"), QStringLiteral("时段信息|截止时刻")}};
    slotColumns[1].format = slotColumns[2].format = QStringLiteral("H:mm:ss");
    ds_time->setColumns(std::move(slotColumns));
    // Slots are not edited in the grid; the lookup box and the two pickers write to the current
    // slot.
    ds_time->setReadOnly(true);
    for (DataSetModel* model : {ds_recycle, ds_time, ds_tList}) {
        model->setErrorText(
            [this](const DataError& error) { return DataErrorText(error, FLanguage); });
        connect(model, &DataSetModel::dataError, this,
                [](const QString& text) { ShowDefaultErrorBox(text); });
    }
    // The caption delegate belongs to the view, so it stays in place when the view's model is
    // swapped.
    dbg_orderlist->setItemDelegateForColumn(1, new TextCellDelegate(dbg_orderlist));
    BindDataGrid(dbg_slot, ds_time);
    BindDataGrid(dbg_orderlist, ds_recycle);

    dbg_slotFooter->SetCell(1, [] { return QStringLiteral("时段个数："); });
    dbg_slotFooter->SetCell(2, [this] { return QString::number(ds_time->rowCount()); });
    dbg_slotFooter->Follow(ds_time);
    dbg_orderlistFooter->SetCell(
        0, [this] { return OrderListCountText(dbg_orderlist->model()->rowCount()); });
    dbg_orderlistFooter->Follow(ds_recycle);
    dbg_orderlistFooter->Follow(ds_tList);

    // The slot editors show the current slot and edit it directly.
    connect(tbl_time, &DataSet::afterPost, this, [this] { tbl_timeAfterPost(); });
    // Two loops are needed because these signals differ in their arguments; each refreshes the
    // slot editors from the current slot.
    for (auto signal : {&DataSet::reset, &DataSet::stateChanged})
        connect(tbl_time, signal, this, [this] { ShowCurrentSlot(); });
    for (auto signal : {&DataSet::currentChanged, &DataSet::rowChanged})
        connect(tbl_time, signal, this, [this](int) { ShowCurrentSlot(); });
    // Without a slot, the control is simply reset to empty. Otherwise the slot row is put in Edit
    // and the value is written without a post, so it stays pending until btn3, a move to another
    // row, or a post before adding media.
    auto editSlot = [this](const QString& field, const FieldValue& value) {
        Guarded(FLanguage, [&] {
            if (!tbl_time->active() || tbl_time->isEmpty()) {
                ShowCurrentSlot();
                return;
            }
            tbl_time->edit();
            tbl_time->setValue(field, value);
        });
    };
    connect(dblkcbb1, &QComboBox::activated, this, [this, editSlot](int) {
        editSlot(QStringLiteral("week"), dblkcbb1->currentText());
        // After the week changes, the slot's id is derived again from the new week and the end
        // time.
        dblkcbb1CloseUp();
    });
    connect(ddtp_start, &QTimeEdit::timeChanged, this,
            [editSlot](const QTime& time) { editSlot(QStringLiteral("start"), time); });
    connect(ddtp_end, &QTimeEdit::timeChanged, this,
            [editSlot](const QTime& time) { editSlot(QStringLiteral("end"), time); });
    // Changing the end time also derives the id again once editing finishes; a start-time change
    // leaves the id alone.
    connect(ddtp_end, &QTimeEdit::editingFinished, this, [this] { dblkcbb1CloseUp(); });

    connect(chk_slot, &QCheckBox::clicked, this, [this] { Guarded(FLanguage, [this] { chk_slotClick(); }); });
    connect(btn_newslot, &QPushButton::clicked, this, [this] { btn_newslotClick(); });
    connect(btn3, &QPushButton::clicked, this, [this] { btn3Click(); });
    connect(pmdl_current, &QAction::triggered, this, [this] { pmdl_currentClick(); });
    connect(pmdl_all, &QAction::triggered, this, [this] { pmdl_allClick(); });
    connect(pmdt_current, &QAction::triggered, this, [this] { pmdt_currentClick(); });
    connect(pmdt_all, &QAction::triggered, this, [this] { pmdt_allClick(); });
    fllst3->OnEndDrag = [this](QObject* target) { fllst3EndDrag(target); };
    // The filter goes on the viewport because an item view receives drag events there.
    new DropTarget(dbg_orderlist->viewport(),
                   [this](QObject* source) { return dbg_orderlistDragOver(source); });
    for (QWidget* control : SlotControls(*this))
        control->setEnabled(false);
}

void TMainForm::ShowCurrentSlot()
{
    // Blocking signals keeps the setters below from reaching editSlot, which would otherwise put
    // the slot row into Edit.
    const QSignalBlocker week(dblkcbb1), start(ddtp_start), end(ddtp_end);
    if (!tbl_time->active() || tbl_time->isEmpty()) {
        dblkcbb1->setCurrentIndex(-1);
        ddtp_start->setTime(QTime(0, 0));
        ddtp_end->setTime(QTime(0, 0));
        return;
    }
    // If the stored week is not in the box, findText returns -1 and the box shows nothing.
    dblkcbb1->setCurrentIndex(
        dblkcbb1->findText(tbl_time->value(QStringLiteral("week")).toString()));
    const QTime from = tbl_time->value(QStringLiteral("start")).toTime();
    const QTime to = tbl_time->value(QStringLiteral("end")).toTime();
    if (ddtp_start->time() != from)
        ddtp_start->setTime(from);
    if (ddtp_end->time() != to)
        ddtp_end->setTime(to);
}

void TMainForm::chk_slotClick()
{
    const bool slotMode = chk_slot->isChecked();
    for (QWidget* control : SlotControls(*this))
        control->setEnabled(slotMode);
    if (slotMode) {
        // The tables are opened before the box is filled and before ShowCurrentSlot, so findText
        // can find the stored week.
        tbl_time->open();
        tbl_tList->open();
        tbl_slotweek->open();
        // The lookup box lists the week choices in stored order.
        const QSignalBlocker quiet(dblkcbb1);
        dblkcbb1->clear();
        for (tbl_slotweek->first(); !tbl_slotweek->eof(); tbl_slotweek->next())
            dblkcbb1->addItem(tbl_slotweek->value(QStringLiteral("week")).toString());
        ShowCurrentSlot();
        // tbl_recycle is opened in both modes; only the grid's model changes.
        BindDataGrid(dbg_orderlist, ds_tList);
        tbl_recycle->open();
        grp12->setTitle(FInfoText[7]);
        dtp1->setTime(PresentTimeOfDay());
        // QTime::addSecs wraps at midnight, so 23:30:00 gives 00:30:00.
        dtp2->setTime(dtp1->time().addSecs(3600));
    } else {
        tbl_recycle->open();
        BindDataGrid(dbg_orderlist, ds_recycle);
        tbl_time->close();
        tbl_tList->close();
        tbl_slotweek->close();
        grp12->setTitle(FInfoText[8]);
    }
    dbg_orderlistFooter->update();
}

bool TMainForm::PostPendingSlotEdit()
{
    // Returns true when there is nothing to post, and false only after a refused post has been
    // shown.
    if (!chk_slot->isChecked() || !tbl_time->active() || tbl_time->state() != DataSet::State::Edit)
        return true;
    try {
        tbl_time->post();
        return true;
    } catch (const DataError& error) {
        ShowDataError(error, FLanguage);
        return false;
    }
}

void TMainForm::fllst3DblClick()
{
    const QString path = fllst3->FileName();
    // A pending slot edit is posted first, so the new medium is added to the stored slot.
    if (path.isEmpty() || !PostPendingSlotEdit())
        return;
    const QString name = QFileInfo(path).fileName();
    DataSet* list = chk_slot->isChecked() ? tbl_tList : tbl_recycle;
    try {
        if (list == tbl_tList) {
            // A medium belongs to a slot: without one there is nothing to add it to.
            if (!tbl_time->active() || tbl_time->isEmpty())
                return;
            tbl_tList->insert();
        } else {
            // The id is counted before the insert so that the new row is not included: with 3 rows
            // the new id is 4.
            const int id = tbl_recycle->recordCount() + 1;
            tbl_recycle->insert();
            tbl_recycle->setValue(QStringLiteral("id"), id);
        }
        list->setValue(QStringLiteral("file"), name);
        list->post();
    } catch (const DataError& error) {
        // A failed insert is cancelled, so no unstored row is left in the list.
        if (list->active() && list->state() == DataSet::State::Insert)
            list->cancel();
        ShowDataError(error, FLanguage);
    }
}

void TMainForm::fllst3EndDrag(QObject* target)
{
    // A pending slot edit is stored once, before the first file; refused, nothing is added.
    if (target != nullptr && (target == dbg_orderlist || target == dbg_orderlist->viewport())
        && PostPendingSlotEdit())
        AddSelectedFiles(*fllst3, [this] { fllst3DblClick(); });
}

bool TMainForm::dbg_orderlistDragOver(QObject* source)
{
    // Only drags that start in fllst3 are accepted.
    return source == fllst3;
}

void TMainForm::btn_newslotClick()
{
    if (!NewSlotTimesAccepted(dtp1->time(), dtp2->time())) {
        KeyedMessage message;
        message.keys = QStringList{QStringLiteral("B18")};
        ShowKeyedMessage(message, FLanguage, FMessageText);
        return;
    }
    // The new slot's code comes from cbb2's index and the end time, and is stored as the row's id.
    const int code = NewSlotCode(cbb2->currentIndex(), dtp2->time());
    try {
        tbl_time->insert();
        tbl_time->setValue(QStringLiteral("id"), code);
        tbl_time->setValue(QStringLiteral("start"), dtp1->time());
        tbl_time->setValue(QStringLiteral("end"), dtp2->time());
        tbl_time->setValue(QStringLiteral("week"), cbb2->currentText());
        tbl_time->post();
    } catch (const DataError&) {
        // A slot the database refuses (its code is taken) is dropped without a word.
        if (tbl_time->active() && tbl_time->state() == DataSet::State::Insert)
            tbl_time->cancel();
    }
}

void TMainForm::dblkcbb1CloseUp()
{
    // This only acts after editSlot has put the slot in Edit; the recomputed id is also left
    // unposted.
    if (!tbl_time->active() || tbl_time->state() != DataSet::State::Edit)
        return;
    Guarded(FLanguage, [this] {
        tbl_time->setValue(QStringLiteral("id"),
                           EditedSlotCode(dblkcbb1->currentText(), ddtp_end->time()));
    });
}

void TMainForm::tbl_timeAfterPost()
{
    Guarded(FLanguage, [this] {
        // A caption typed into the media list is stored before the list is read again.
        if (tbl_tList->active() && tbl_tList->state() == DataSet::State::Edit
            && tbl_tList->modified())
            tbl_tList->post();
        // After each slot post the media list is read again, so it shows the media of the stored
        // slot code. A pending caption is posted first, because closing the table would otherwise
        // drop it.
        tbl_tList->close();
        tbl_tList->open();
    });
}

void TMainForm::btn3Click()
{
    Guarded(FLanguage, [this] {
        // The tables are posted in this order; a refusal throws out of the loop, so the later
        // tables stay pending.
        for (DataSet* table : {tbl_time, tbl_tList, tbl_recycle})
            if (table->active() && table->state() == DataSet::State::Edit)
                table->post();
    });
}

void TMainForm::pmdl_currentClick()
{
    // The current row of whichever list the mode shows is deleted at once.
    Guarded(FLanguage, [this] { (chk_slot->isChecked() ? tbl_tList : tbl_recycle)->deleteRecord(); });
}

void TMainForm::pmdl_allClick()
{
    Guarded(FLanguage, [this] {
        // The grid's current model decides which table is cleared.
        if (dbg_orderlist->model() == ds_recycle) {
            tbl_recycle->close();
            DeleteRowsFound(qry1, QStringLiteral("SELECT * FROM recycle"),
                            QStringLiteral("DELETE FROM recycle"));
            // The table is closed around the delete and opened again to show the result.
            tbl_recycle->open();
            return;
        }
        // Only the media shown: those of the current slot's stored code, not of a code being
        // edited; without a slot there are none shown.
        if (!tbl_time->active() || tbl_time->isEmpty())
            return;
        const QString code = QString::number(tbl_time->storedValue(QStringLiteral("id")).toInt());
        tbl_tList->close();
        DeleteRowsFound(
            qry1, QStringLiteral("SELECT * FROM slotrecycle WHERE slotrecycle.order=") + code,
            QStringLiteral("DELETE * FROM slotrecycle WHERE slotrecycle.order=") + code);
        tbl_tList->open();
    });
}

namespace {

MessageAnswer AskBeforeDeleting(const QString& key, uint8_t language, QString& messageText)
{
    KeyedMessage question;
    question.keys = QStringList{key};
    // The caption key is cleared and a fixed confirmation caption is given instead.
    question.captionKey.clear();
    question.fixedCaption = QStringLiteral("操作确认");
    question.icon = MessageIcon::Question;
    question.buttons = MessageButtons::YesNo;
    return ShowKeyedMessage(question, language, messageText);
}

} // namespace

void TMainForm::pmdt_currentClick()
{
    if (AskBeforeDeleting(QStringLiteral("B19"), FLanguage, FMessageText) != MessageAnswer::Yes)
        return;
    // Only a Yes answer deletes the current slot.
    Guarded(FLanguage, [this] { tbl_time->deleteRecord(); });
}

void TMainForm::pmdt_allClick()
{
    if (AskBeforeDeleting(QStringLiteral("B20"), FLanguage, FMessageText) != MessageAnswer::Yes)
        return;
    Guarded(FLanguage, [this] {
        tbl_time->close();
        DeleteRowsFound(qry1, QStringLiteral("SELECT * FROM slot"),
                        QStringLiteral("DELETE FROM slot"));
        tbl_time->open();
        dtp1->setTime(PresentTimeOfDay());
        // After all slots are gone, both new-slot pickers show the present time.
        dtp2->setTime(PresentTimeOfDay());
    });
}
