// The main window Tfsortier: its controls, their layout, the event handlers, the
// dragging of the point, the zoom of the W view and the simulation timer.
#pragma once

#include <functional>
#include <string_view>
#include <vector>

#include <QFrame>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QWidget>

#include "views.h"

class QAction;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QMessageBox;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTimer;
class QToolButton;

// How a panel places a child: along its bottom or left edge, or filling what is left.
enum class Align { None, Bottom, Left, Client };

// A panel that places its aligned children within its contents rectangle, in the
// order bottom, left, client, and calls OnResize whenever its own size changes.
class Panel : public QFrame {
public:
    Panel(QWidget* parent, const char* name, const QColor& color, bool raisedBevel);
    void Place(QWidget* child, Align align);
    void SetBounds(const QRect& bounds);  // moves and resizes, then aligns the children
    void AlignControls();
    std::function<void()> OnResize;

private:
    struct AlignedChild {
        QWidget* Widget;
        Align How;
    };
    std::vector<AlignedChild> aligned_;
};

// One view: shows its last good picture and hands paint and mouse events on.
class PaintBox : public QWidget {
public:
    PaintBox(QWidget* parent, const char* name);

    // Renders afresh; a paint with no picture of the right size asks for one.
    std::function<void()> OnPaint;
    std::function<void(Qt::MouseButton, int, int)> OnMouseDown;
    std::function<void(int, int)> OnMouseMove;
    std::function<void(Qt::MouseButton, int, int)> OnMouseUp;

    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    int PictureCount() const { return pictureCount_; }  // pictures taken so far

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage picture_;
    int pictureCount_ = 0;
};

class Tfsortier : public QWidget {
public:
    explicit Tfsortier(QWidget* parent = nullptr);

    // Controls, under the names of the form.
    Panel* P4;
    Panel* vimbral;
    Panel* P34;
    Panel* P47;
    QLabel* L41;
    QLineEdit* E18;
    QRadioButton* RB3;
    QRadioButton* RB4;
    QRadioButton* RB5;
    QRadioButton* RB6;
    QRadioButton* Rb7;
    QRadioButton* rb8;
    QGroupBox* RG3;
    QButtonGroup* RG3Items;
    QPushButton* D24;
    Panel* P36;
    QGroupBox* RG2;
    QButtonGroup* RG2Items;  // ids 0 "waagerecht", 1 "senkrecht", 2 "kreisförmig"
    QPushButton* D25;
    QLabel* L65;
    QSpinBox* Rx13;
    QListWidget* CL1;
    QToolButton* S46;
    QToolButton* S47;
    QToolButton* S48;
    Panel* P46;
    Panel* P43;
    PaintBox* PB12;
    Panel* P45;
    PaintBox* PB13;
    QTimer* Timer5;
    QAction* M5;

    // Handlers.
    void D24C();
    void x1C();
    void S46C();
    void S47C();
    void S48C();
    void D25C();
    void Timer5Timer();
    void PB12MD(Qt::MouseButton button, int x, int y);
    void PB12MM(int x, int y);
    void PB12MU(Qt::MouseButton button, int x, int y);
    void PB12P();
    void PB13P();
    void P46Resize();
    void FormShow();

    // What the next drawing reads from the controls and the window state.
    ViewSettings CurrentSettings() const;

    // The failure box: at most one is open; its text, empty when none is open.
    QString FailureText() const;
    int FailuresShown() const { return failuresShown_; }

    // A drawing is under way: events are let in, but redraws wait for its end.
    bool DrawingUnderWay() const { return drawing_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void CreateControls();
    void ConnectEvents();
    void SetTabOrder();
    bool HitsPoint(int x, int y) const;
    void ShowSimulationState();

    // Views to draw, as a set.
    enum View : unsigned { ZView = 1, WView = 2 };
    // Draws the views, or, while a drawing is under way, notes them for a fresh
    // drawing once it ends (as often as they are asked for, they are drawn once).
    void Redraw(unsigned views);
    void Render(PaintBox* box, const std::function<void(Canvas&, const ViewSettings&)>& paint);
    // EvaluateFormula for the W view: every few tens of milliseconds of drawing it lets
    // pending events in, and ends the drawing when the window has been closed meanwhile.
    static ExtComplex EvaluateResponsively(std::string_view formula, const ExtComplex& z);
    void LetEventsIn();
    void ReportFailure(const QString& message);
    // Runs a handler so that no exception reaches the event loop.
    void Guarded(const std::function<void()>& handler);

    QPointer<QMessageBox> failureBox_;
    int failuresShown_ = 0;
    bool drawing_ = false;    // a Redraw is under way
    unsigned wanted_ = 0;     // views asked for since the drawing under way began
    bool cancelled_ = false;  // the window was closed during the drawing under way
};
