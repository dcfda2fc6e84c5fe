#pragma once
// The keys that act on a data grid's current row wherever the focus is in the grid: on a
// cell, in an open cell editor, or in a pick list dropped down from one. Ctrl+Delete closes
// the editor, its text kept as when the cell is left, and runs onDelete (which asks before it
// deletes); Escape drops the editor's text and runs onCancel (which drops the row's pending
// change), except in a dropped-down pick list, which Escape only closes.
#include <functional>

class QTableView;

void WatchRowKeys(QTableView* grid, std::function<void()> onDelete,
                  std::function<void()> onCancel);
