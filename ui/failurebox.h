// The box that shows a floating-point failure: one at a time, not modal.
#pragma once

#include <functional>

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

class FailureBox {
public:
    // Shows the message in a box unless one is open already (the model's rule decides
    // when to ask); `closed` runs when the user closes it.
    void Show(QWidget* parent, const QString& message, std::function<void()> closed);
    QString Text() const;  // empty when no box is open
    int Shown() const { return shown_; }

private:
    QPointer<QMessageBox> box_;
    int shown_ = 0;
};
