/*
 * Keeps the all-week box and the weekday boxes of a timed-list page from both being checked, and
 * checks the boxes against the kind of list stored in playad. AllWeekBoxClicked clears the
 * weekdays when all-week is checked, and WeekdayBoxClicked clears all-week once any weekday is
 * checked. CheckAppendMode reads the first stored index and, when it does not fit the boxes, warns
 * and switches the page to a new list.
 */
#include "ListModeChecks.h"

#include "DataConnection.h"
#include "DataSet.h"
#include "Main.h"
#include "TimeCode.h"
#include "TimedListPage.h"

#include <QCheckBox>
#include <QRadioButton>
#include <algorithm>

namespace {

bool AnyWeekdayChecked(const TimedListPage& page)
{
    return std::any_of(page.weekdays.begin(), page.weekdays.end(),
                       [](const QCheckBox* box) { return box->isChecked(); });
}

void WarnAndStartNewList(TMainForm& f, const TimedListPage& page, const QString& key)
{
    // The message joins the given key and B232 with a blank line between them; afterwards the
    // new-list radio is checked, so the page leaves append mode.
    ShowKeyedMessage(PageMessage({key, QStringLiteral("B232")}, QStringLiteral("\n\n"),
                                 QStringLiteral("警告"), MessageIcon::Warning),
                     f.FLanguage, f.FMessageText);
    page.newList->setChecked(true);
}

} // namespace

void AllWeekBoxClicked(const TimedListPage& page)
{
    if (!page.allWeek->isChecked())
        return;
    // Unchecking a weekday box unchecks the all-week box through its own handler.
    for (QCheckBox* box : page.weekdays)
        box->setChecked(false);
    // Checked again last, so the box ends checked whatever the weekday handlers did to it.
    page.allWeek->setChecked(true);
}

void WeekdayBoxClicked(const TimedListPage& page)
{
    if (AnyWeekdayChecked(page))
        page.allWeek->setChecked(false);
}

void CheckAppendMode(TMainForm& f, const TimedListPage& page, bool radioClicked)
{
    f.con1->open();
    f.tbl1->open();
    f.tbl1->setSort(QStringLiteral("index"));
    f.tbl1->first();
    // An empty table counts as index 0; the first index by sort decides through IsWeekdayCode
    // which kind of list is stored.
    const qint64 first = f.tbl1->isEmpty() ? 0 : f.tbl1->value(QStringLiteral("index")).toInt();
    // A list without a weekday code cannot take weekday boxes; a weekday-coded one cannot take the
    // all-week box.
    if (!IsWeekdayCode(static_cast<int>(first))) {
        if (AnyWeekdayChecked(page)) {
            WarnAndStartNewList(f, page, QStringLiteral("B23"));
            return;
        }
    } else if (page.allWeek->isChecked()) {
        WarnAndStartNewList(f, page, QStringLiteral("B231"));
        return;
    }
    // The note on appending shows only for a click on the radio itself, not when the check follows
    // a box change.
    if (radioClicked) {
        ShowKeyedMessage(PageMessage({QStringLiteral("B24"), QStringLiteral("B241")},
                                     QStringLiteral("\n\n"), QStringLiteral("注意"),
                                     MessageIcon::Information),
                         f.FLanguage, f.FMessageText);
    }
}
