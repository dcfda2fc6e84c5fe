#pragma once
// The column titles of a data grid, where a "|" splits a two-level title: the part before it
// is a common heading over the neighbouring columns that share it, the part after it the
// column's own title. Titles are kept by the header itself, so they survive a change of the
// grid's model.
#include <QHeaderView>
#include <QStringList>
#include <QStyleOptionHeader>

class TwoLevelHeader : public QHeaderView {
    Q_OBJECT
public:
    explicit TwoLevelHeader(QWidget* parent = nullptr);

    void SetTitle(int col, const QString& title);
    QString Title(int col) const { return titles_.value(col); }

    // The sort marker drawn in a column's own title; at most one column shows one.
    enum class SortMarker { None, Down, Up };
    void SetSortMarker(int col, SortMarker marker);
    SortMarker Marker(int col) const { return col == markerColumn_ ? marker_ : SortMarker::None; }

    QSize sizeHint() const override;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    bool hasTwoLevels() const;
    QStyleOptionHeader::SortIndicator ownMarker(int logicalIndex) const;
    // The first and last visual column that share the heading of the column.
    std::pair<int, int> headingSpan(int logicalIndex) const;

    QStringList titles_;
    int markerColumn_ = -1;
    SortMarker marker_ = SortMarker::None;
};

// Splits "heading|title" into its two parts; a title without "|" has an empty heading.
std::pair<QString, QString> SplitTwoLevelTitle(const QString& title);
