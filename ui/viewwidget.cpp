#include "viewwidget.h"

#include <cstdlib>

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

ViewWidget::ViewWidget(QWidget* parent, const char* name) : QWidget(parent) {
    setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ViewWidget::SetPicture(const QImage& picture) {
    picture_ = picture;
    ++pictureCount_;
    update();
}

bool ViewWidget::HitsPoint(int x, int y, int pointX, int pointY) const {
    const ViewGeometry& g = mapping_.Geometry;
    return std::abs(pointX + g.CenterX - x) <= HitRadius && std::abs(pointY + g.CenterY - y) <= HitRadius;
}

void ViewWidget::resizeEvent(QResizeEvent*) {
    mapping_.Geometry = GeometryOf(width(), height());
    if (OnResize) OnResize();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    if (picture_.size() != size() && OnPaint) OnPaint();
    QPainter painter(this);
    if (picture_.size() != size()) {
        // Nothing drawn yet: the box is erased, as a new image would be.
        painter.fillRect(rect(), Qt::white);
        picture_ = QImage(size(), QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    painter.drawImage(0, 0, picture_);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseDown) OnMouseDown(event->button(), at.x(), at.y());
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    if (OnMouseUp) OnMouseUp(event->button(), at.x(), at.y());
}

// The second press of a double click: a press as well, then the double click.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    const QPoint at = event->position().toPoint();
    if (OnDoubleClick) OnDoubleClick(event->button(), at.x(), at.y());
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    if (!OnWheel) {
        event->ignore();
        return;
    }
    const QPoint at = event->position().toPoint();
    OnWheel(event->angleDelta().y(), at.x(), at.y());
    event->accept();
}
