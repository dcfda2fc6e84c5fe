#pragma once
// The footer row of a data grid: one cell under each column, aligned with the grid's columns
// as they are sized, moved and scrolled. Each cell's text is asked for when it is drawn, so
// a count follows the rows shown.
#include <QWidget>
#include <functional>
#include <map>

class QAbstractItemModel;
class QTableView;

class GridFooter : public QWidget {
    Q_OBJECT
public:
    explicit GridFooter(QTableView* grid);

    // The text under a logical column; a column without one shows an empty cell.
    void SetCell(int column, std::function<QString()> text);
    QString CellText(int column) const;
    // Draws again when the model of the grid reports a change of its rows.
    void Follow(QAbstractItemModel* model);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QTableView* grid_;
    std::map<int, std::function<QString()>> cells_;
};
