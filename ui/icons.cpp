/*
 * Paints each zoom button's picture with QPainter: the kind picks either an open ring or four
 * diagonal strokes, and one shared helper puts the arrowheads on both, filled with whatever pen
 * and brush the painter then holds.
 */
#include "icons.h"

#include <cmath>

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QPolygonF>

namespace {

// The tip and the other point must differ, since their distance is a divisor; only the direction
// between them counts, not the length.
void DrawArrowHead(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const qreal length = std::hypot(d.x(), d.y());
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    constexpr qreal Head = 3.5;
    p.drawPolygon(QPolygonF{tip, tip - u * Head + n * Head * 0.8, tip - u * Head - n * Head * 0.8});
}

}  // namespace

// Dark grey on a transparent 16 x 16 pixmap.
QIcon ZoomIcon(ZoomPicture kind) {
    constexpr int Size = 16;
    QPixmap pixmap(Size, Size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(32, 32, 32);
    p.setPen(QPen(ink, 1.2));
    p.setBrush(ink);
    const QPointF centre(7.5, 7.5);
    if (kind == ZoomPicture::Reset) {
        // Three quarters of a circle with its head at the open end.
        const QRectF ring(2.5, 2.5, 10, 10);
        QPainterPath arc;
        // Angles run counterclockwise from three o'clock: from the top by way of left and bottom
        // to the right, leaving the upper right quarter open.
        arc.arcMoveTo(ring, 90);
        arc.arcTo(ring, 90, 270);
        // With the brush on, drawPath would fill the open arc as well.
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setBrush(ink);
        DrawArrowHead(p, QPointF(7.5, 2.5), QPointF(4.0, 2.5));
    } else {
        const QPointF corners[] = {{1.5, 1.5}, {13.5, 1.5}, {1.5, 13.5}, {13.5, 13.5}};
        for (const QPointF& corner : corners) {
            // For the corner (1.5, 1.5) the stroke runs from (6, 6) to the corner, keeping the
            // middle free.
            const QPointF inner = centre + (corner - centre) * 0.25;
            const QPointF outer = centre + (corner - centre);
            p.drawLine(inner, outer);
            if (kind == ZoomPicture::Outward)
                DrawArrowHead(p, outer, inner);
            else
                DrawArrowHead(p, inner, outer);
        }
    }
    return QIcon(pixmap);
}
