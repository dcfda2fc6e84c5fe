#pragma once
// The rules of a new time slot on the rotation page.
#include <QString>
#include <QTime>

// A new slot must end later in the day than it starts: a slot never runs over midnight.
bool NewSlotTimesAccepted(const QTime& start, const QTime& end);
// The code of a new slot: the item index of the week box ("一周七天", "星期日" .. "星期六")
// is the day code, the end time the time part.
int NewSlotCode(int weekItemIndex, const QTime& end);
// The count under the media list: "媒体文件共计：<n>个".
QString OrderListCountText(int rows);
