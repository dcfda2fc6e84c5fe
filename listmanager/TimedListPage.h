#pragma once
// The controls that the automatic and the manual page have in common, so that the handlers
// told once for both (the weekday boxes, the append-mode check, the play-list writer, the
// durations) run on either page.
#include "MessageText.h"

#include <QList>
#include <QString>
#include <array>
#include <cstdint>

class FileListBox;
class PreviewGrid;
class QCheckBox;
class QPushButton;
class QRadioButton;
class TMainForm;

struct TimedListPage {
    bool manual = false;
    PreviewGrid* grid = nullptr;
    int32_t* currentRow = nullptr; // FAutoRow or FManualRow
    FileListBox* files = nullptr;
    QCheckBox* allWeek = nullptr; // "一周七天"
    // Monday .. Sunday: the order in which a weekday list is written (WeekdayBlockOrder).
    std::array<QCheckBox*, 7> weekdays{};
    QRadioButton* newList = nullptr;
    QRadioButton* append = nullptr;
    // The buttons that the first row of the grid enables.
    QList<QPushButton*> filledButtons;
};

TimedListPage AutoListPage(TMainForm& form);
TimedListPage ManualListPage(TMainForm& form);

// A box of the list pages from message keys: on top, OK only, no owner; under the general
// caption A245 when fixedCaption is empty.
KeyedMessage PageMessage(const QStringList& keys, const QString& joint, const QString& fixedCaption,
                         MessageIcon icon);

// The box of a start time that is missing or cannot be worked out (B4, a line break, B41):
// under the general caption A245, or under the fixed caption "错误".
void ShowStartTimeBox(TMainForm& form, bool generalCaption);
// The file name without folder of the file selected in a page's file list; empty when none.
QString SelectedFileName(const FileListBox* files);
