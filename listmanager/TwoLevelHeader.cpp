/*
 * A horizontal header that keeps its own column titles and draws any title holding '|' in two
 * rows. The shared heading goes on top, spanning the neighbouring visual columns with the same
 * heading, and the column's own title goes below. SetTitle and SetSortMarker only store state and
 * ask for a repaint. sizeHint doubles the row height once any title has two levels, and
 * paintSection draws each section from the stored titles and the single marked column.
 */
#include "TwoLevelHeader.h"

#include <QPainter>
#include <QStyleOptionHeader>

std::pair<QString, QString> SplitTwoLevelTitle(const QString& title)
{
    // Only the first '|' splits, so "A|B|C" gives the heading "A" and the title "B|C".
    const qsizetype bar = title.indexOf(u'|');
    if (bar < 0)
        return {QString(), title};
    return {title.left(bar), title.mid(bar + 1)};
}

TwoLevelHeader::TwoLevelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(true);
    setSectionsMovable(true);
    setDefaultAlignment(Qt::AlignCenter);
}

void TwoLevelHeader::SetTitle(int col, const QString& title)
{
    // Pads the list with empty titles, so that any column index can be set first.
    while (titles_.size() <= col)
        titles_ << QString();
    titles_[col] = title;
    // A new '|' can change the header's height, so the geometry is recomputed.
    updateGeometries();
    viewport()->update();
}

void TwoLevelHeader::SetSortMarker(int col, SortMarker marker)
{
    markerColumn_ = marker == SortMarker::None ? -1 : col;
    marker_ = marker;
    viewport()->update();
}

bool TwoLevelHeader::hasTwoLevels() const
{
    for (const QString& title : titles_)
        if (title.contains(u'|'))
            return true;
    return false;
}

QSize TwoLevelHeader::sizeHint() const
{
    QSize size = QHeaderView::sizeHint();
    // A font height of 16 gives rows of 24 pixels, or 48 with two levels.
    const int line = fontMetrics().height() + 8;
    size.setHeight(hasTwoLevels() ? 2 * line : line);
    return size;
}

std::pair<int, int> TwoLevelHeader::headingSpan(int section) const
{
    const QString heading = SplitTwoLevelTitle(Title(section)).first;
    // Sections are movable, so neighbours are found in visual order and mapped back to logical
    // columns.
    int first = visualIndex(section);
    int last = first;
    while (first > 0 && SplitTwoLevelTitle(Title(logicalIndex(first - 1))).first == heading)
        --first;
    while (last + 1 < count() && SplitTwoLevelTitle(Title(logicalIndex(last + 1))).first == heading)
        ++last;
    return {first, last};
}

QStyleOptionHeader::SortIndicator TwoLevelHeader::ownMarker(int logicalIndex) const
{
    switch (Marker(logicalIndex)) {
    case SortMarker::Down:
        return QStyleOptionHeader::SortDown;
    case SortMarker::Up:
        return QStyleOptionHeader::SortUp;
    default:
        return QStyleOptionHeader::None;
    }
}

void TwoLevelHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    const auto [heading, own] = SplitTwoLevelTitle(Title(logicalIndex));
    QStyleOptionHeader option;
    initStyleOption(&option);
    option.textAlignment = Qt::AlignCenter;
    option.position = QStyleOptionHeader::Middle;
    // The heading part never shows a marker; only the lower or single title gets ownMarker.
    option.sortIndicator = QStyleOptionHeader::None;
    painter->save();
    if (heading.isEmpty()) {
        option.rect = rect;
        option.section = logicalIndex;
        option.text = own;
        option.sortIndicator = ownMarker(logicalIndex);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    } else {
        const int half = rect.height() / 2;
        // The common heading spans every neighbouring column that shares it.
        const auto [first, last] = headingSpan(logicalIndex);
        const int left = sectionViewportPosition(this->logicalIndex(first));
        const int right = sectionViewportPosition(this->logicalIndex(last))
                          + sectionSize(this->logicalIndex(last));
        // Clipping is turned off so the heading is drawn over the whole span, past this section's
        // rect; restore turns clipping back on.
        painter->setClipping(false);
        option.rect = QRect(left, rect.top(), right - left, half);
        option.text = heading;
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
        option.rect = QRect(rect.left(), rect.top() + half, rect.width(), rect.height() - half);
        option.text = own;
        option.section = logicalIndex;
        option.sortIndicator = ownMarker(logicalIndex);
        style()->drawControl(QStyle::CE_Header, &option, painter, this);
    }
    painter->restore();
}
