// One view of the window: shows its last good picture and hands mouse and wheel events on as plain calls. Pictures are drawn at device
// pixels (the view's logical size times the device pixel ratio), and mouse positions
// reach the handlers as picture pixels.
#pragma once

#include <functional>

#include <QImage>
#include <QWidget>

class ViewWidget : public QWidget {
public:
    ViewWidget(QWidget* parent, const char* name);

    // Asked for when a paint finds no picture of the view's size, once per size: a
    // picture of another size (drawn before a resize, say) is shown as it is meanwhile.
    std::function<void()> OnPaint;
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(Qt::MouseButton, int, int)> OnMouseUp;
    std::function<void(Qt::MouseButton, int, int)> OnDoubleClick;
    // Angle in eighths of a degree (120 per notch), at the cursor's position.
    std::function<void(int, int, int)> OnWheel;
    // The view's size changed.
    std::function<void()> OnResize;
    // The keys held at the last press (Shift draws a curve in the Z view).
    Qt::KeyboardModifiers PressModifiers() const { return pressModifiers_; }

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    int PictureCount() const { return pictureCount_; }  // pictures taken so far
    // The size a picture of this view has: device pixels.
    QSize PictureSize() const;
    int PictureWidth() const { return PictureSize().width(); }
    int PictureHeight() const { return PictureSize().height(); }
    // The picture pixel under a position in the widget.
    QPoint PicturePoint(const QPointF& position) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;  // notes the picture size the view needs

private:
    QImage picture_;
    int pictureCount_ = 0;
    QSize askedFor_;  // the size a picture was last asked for
    QSize noted_;     // the picture size OnResize last told
    Qt::KeyboardModifiers pressModifiers_;
    void NoteSize();
};
