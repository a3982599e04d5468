// The box that shows a floating-point failure: one at a time, not modal.
#pragma once

#include <QPointer>
#include <QString>

#include <QMessageBox>
class QWidget;

class FailureBox {
public:
    // Shows the message unless a box is already open: a failing formula fails at every
    // tick of the simulation, and one box at a time is enough.
    void Report(QWidget* parent, const QString& message);
    QString Text() const;  // empty when no box is open
    bool Open() const { return box_ != nullptr; }
    int Shown() const { return shown_; }

private:
    QPointer<QMessageBox> box_;
    int shown_ = 0;
};
