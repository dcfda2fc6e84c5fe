/*
 * Draws the program and support icons with QPainter at run time, so no image files are needed.
 * Each drawing function paints on a transparent square pixmap and gives every coordinate as a
 * fraction of the side, so one routine serves every size. iconOf calls a drawing function for five
 * sizes and gathers the pixmaps into one QIcon, from which Qt takes the size it needs.
 */
#include "ProgramIcon.h"
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quarsel {

namespace {

// A drum of three stacked discs in blue, drawn on a square of the given size.
void drawDrum(QPainter& p, qreal s)
{
    const QColor body(40, 96, 184), top(110, 160, 230), edge(20, 50, 110);
    qreal left = s * 0.12, width = s * 0.62, rimHeight = s * 0.18;
    qreal topY = s * 0.12, bottomY = s * 0.78;
    // The pen grows with the size but never gets thinner than one pixel: at 16 pixels, 16/32 is
    // 0.5, which is raised to 1.
    p.setPen(QPen(edge, qMax<qreal>(1.0, s / 32)));
    QPainterPath drum;
    drum.moveTo(left, topY + rimHeight / 2);
    drum.lineTo(left, bottomY);
    // Qt counts angles counter-clockwise from three o'clock, so starting at 180 and sweeping 180
    // runs from the left edge through the bottom to the right: the drum's rounded base.
    drum.arcTo(QRectF(left, bottomY - rimHeight / 2, width, rimHeight), 180, 180);
    drum.lineTo(left + width, topY + rimHeight / 2);
    drum.closeSubpath();
    p.setBrush(body);
    p.drawPath(drum);
    p.setBrush(Qt::NoBrush);
    // Two lower half-ellipses, at one and two thirds of the height, mark the seams between the
    // discs. drawArc takes sixteenths of a degree, hence the factor 16, and the brush was cleared
    // first so they are not filled.
    for (qreal y : {topY + (bottomY - topY) / 3, topY + 2 * (bottomY - topY) / 3})
        p.drawArc(QRectF(left, y, width, rimHeight), 180 * 16, 180 * 16);
    p.setBrush(top);
    // The top ellipse is drawn last so it covers the body's upper outline.
    p.drawEllipse(QRectF(left, topY, width, rimHeight));
}

QPixmap programPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    qreal s = size;
    drawDrum(p, s);
    // A green arrow pressing down on the drum's side: compacting.
    QPolygonF arrow;
    arrow << QPointF(s * 0.70, s * 0.40) << QPointF(s * 0.96, s * 0.40)
          << QPointF(s * 0.83, s * 0.60);
    p.setPen(QPen(QColor(20, 100, 30), qMax<qreal>(1.0, s / 48)));
    p.setBrush(QColor(60, 180, 70));
    // The shaft ends at 0.40, where the arrowhead's base begins, and the bar under the tip at 0.66
    // is what the arrow presses on.
    p.drawRect(QRectF(s * 0.77, s * 0.14, s * 0.12, s * 0.26));
    p.drawPolygon(arrow);
    p.drawRect(QRectF(s * 0.68, s * 0.66, s * 0.30, s * 0.08));
    return pixmap;
}

QPixmap supportPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    qreal s = size;
    // A red heart.
    QPainterPath heart;
    heart.moveTo(s * 0.5, s * 0.88);
    heart.cubicTo(s * 0.05, s * 0.58, s * 0.02, s * 0.18, s * 0.28, s * 0.14);
    heart.cubicTo(s * 0.42, s * 0.12, s * 0.5, s * 0.26, s * 0.5, s * 0.30);
    heart.cubicTo(s * 0.5, s * 0.26, s * 0.58, s * 0.12, s * 0.72, s * 0.14);
    heart.cubicTo(s * 0.98, s * 0.18, s * 0.95, s * 0.58, s * 0.5, s * 0.88);
    p.setPen(QPen(QColor(140, 20, 30), qMax<qreal>(1.0, s / 32)));
    p.setBrush(QColor(220, 50, 60));
    p.drawPath(heart);
    return pixmap;
}

QIcon iconOf(QPixmap (*draw)(int))
{
    QIcon icon;
    // Five sizes, so small title-bar and large desktop uses both get a drawn pixmap rather than a
    // scaled one.
    for (int size : {16, 24, 32, 48, 64})
        icon.addPixmap(draw(size));
    return icon;
}

} // namespace

QIcon ProgramIcon()
{
    return iconOf(programPixmap);
}

QIcon SupportIcon()
{
    return iconOf(supportPixmap);
}

} // namespace quarsel
