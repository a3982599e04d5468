// The dialog „Parameter": for each of Q and P a field for the value, a small plane in
// which a click or a drag moves it, and the path it can move along (circle or segment,
// speed, start and stop); „Zurücksetzen" sets both to 0 and stops them. It holds no
// state of its own: the values and the motions are the model's, and every change is
// drawn by the window as any other control's.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include <QDialog>
#include <QImage>
#include <QWidget>

#include "model.h"
#include "parameterplane.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;

// Shows the picture of a parameter plane and hands the left button's press and moves on.
class ParameterPlaneWidget : public QWidget {
public:
    ParameterPlaneWidget(QWidget* parent, const ParameterPlane& plane);
    void SetPicture(const QImage& picture);
    const QImage& Picture() const { return picture_; }
    const ParameterPlane& Plane() const { return plane_; }
    std::function<void(int, int)> OnPress;  // also each move while the button is down
    std::function<void()> OnRelease;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    ParameterPlane plane_;
    QImage picture_;
    bool down_ = false;
};

class ParameterDialog : public QDialog {
public:
    // What the dialog needs of the window: drawing what an operation asks for, following
    // a motion started or stopped (the window's timer), and running a handler safely.
    struct Host {
        std::function<void(unsigned views)> Redraw;
        std::function<void()> MotionChanged;
        std::function<void(const std::function<void()>&)> Guarded;
    };

    ParameterDialog(QWidget* parent, Model& model, Host host);

    // The controls of one parameter.
    struct Row {
        Parameter Which = Parameter::Q;
        QLineEdit* Value = nullptr;
        QLabel* Message = nullptr;  // the last refusal; hidden when there is none
        ParameterPlaneWidget* Plane = nullptr;
        QComboBox* Shape = nullptr;  // 0 „Kreis", 1 „Strecke"
        QLineEdit* Centre = nullptr;
        QLineEdit* Radius = nullptr;
        QLineEdit* From = nullptr;
        QLineEdit* To = nullptr;
        QDoubleSpinBox* Speed = nullptr;
        QPushButton* StartStop = nullptr;
    };
    Row Q;
    Row P;
    QPushButton* Reset = nullptr;

    // Shows the values and motions as the model holds them (after a tick, say); a field
    // being edited keeps what the user typed.
    void Refresh();
    // Fills the path fields of each letter whose path the model holds (an opened lesson's,
    // or one started here before), so that Start runs that path; a letter without a path
    // keeps its fields.
    void ShowPaths();

private:
    QWidget* MakeRow(Row& row, Parameter which, const QString& letter);
    void Apply(Row& row);
    void PlaneAt(Row& row, int x, int y);
    void StartOrStop(Row& row);
    void ResetAll();
    void ShowMessage(Row& row, const std::string& message);
    void RefreshRow(Row& row, bool values);

    Model& model_;
    Host host_;
};
