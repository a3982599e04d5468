#include "viewwidget.h"

#include <cmath>
#include <cstdlib>

#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QWheelEvent>

#include "windowfit.h"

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

QSize ViewWidget::PictureSize() const {
    const double ratio = devicePixelRatioF();
    return {windowfit::DevicePixels(width(), ratio), windowfit::DevicePixels(height(), ratio)};
}

QPoint ViewWidget::PicturePoint(const QPointF& position) const {
    const double ratio = devicePixelRatioF();
    return {windowfit::PicturePosition(position.x(), ratio), windowfit::PicturePosition(position.y(), ratio)};
}

void ViewWidget::resizeEvent(QResizeEvent*) { NoteSize(); }

// The picture's size follows the view's size and its device pixel ratio, which may
// change without a resize (on another screen).
void ViewWidget::NoteSize() {
    const QSize picture = PictureSize();
    if (picture == noted_) return;
    noted_ = picture;
    if (OnResize) OnResize();
}

void ViewWidget::paintEvent(QPaintEvent*) {
    NoteSize();
    const QSize want = PictureSize();
    // Asked once per size, so that a picture that cannot match (a failing drawing, a
    // size that changed during the drawing) never makes the view ask without end.
    if (picture_.size() != want && askedFor_ != want) {
        askedFor_ = want;
        if (OnPaint) OnPaint();
    }
    QPainter painter(this);
    if (picture_.isNull()) {
        // Nothing drawn yet: the box is erased, as a new image would be.
        picture_ = QImage(want, QImage::Format_RGB32);
        picture_.fill(Qt::white);
    }
    if (picture_.size() != want) painter.fillRect(rect(), Qt::white);
    // Device pixels onto device pixels: the logical rectangle of the picture's size.
    const double ratio = devicePixelRatioF();
    if (ratio == 1.0)
        painter.drawImage(0, 0, picture_);
    else
        painter.drawImage(QRectF(0, 0, picture_.width() / ratio, picture_.height() / ratio), picture_);
}

void ViewWidget::mousePressEvent(QMouseEvent* event) {
    pressModifiers_ = event->modifiers();
    const QPoint at = PicturePoint(event->position());
    if (OnMouseDown) OnMouseDown(event->button(), at.x(), at.y());
}

void ViewWidget::mouseMoveEvent(QMouseEvent* event) {
    const QPoint at = PicturePoint(event->position());
    if (OnMouseMove) OnMouseMove(at.x(), at.y());
}

void ViewWidget::mouseReleaseEvent(QMouseEvent* event) {
    const QPoint at = PicturePoint(event->position());
    if (OnMouseUp) OnMouseUp(event->button(), at.x(), at.y());
}

// The second press of a double click: a press as well, then the double click.
void ViewWidget::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
    const QPoint at = PicturePoint(event->position());
    if (OnDoubleClick) OnDoubleClick(event->button(), at.x(), at.y());
}

void ViewWidget::wheelEvent(QWheelEvent* event) {
    if (!OnWheel) {
        event->ignore();
        return;
    }
    const QPoint at = PicturePoint(event->position());
    OnWheel(event->angleDelta().y(), at.x(), at.y());
    event->accept();
}
