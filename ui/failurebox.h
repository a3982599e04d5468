// The box that shows a floating-point failure: one at a time, not modal.
#pragma once

#include <optional>
#include <string>

#include <QMessageBox>
#include <QPointer>
#include <QString>

#include "figure.h"

class QWidget;

// What a failure of a drawing depends on: the same formula, figure, dx and zoom fail
// the same way at every tick.
struct FailureKey {
    std::string Formula;
    FigureKey Shape;
    int Dx = 0;
    double Zoom = 0;
    friend bool operator==(const FailureKey&, const FailureKey&) = default;
};

class FailureBox {
public:
    // Shows the message unless a box is already open (one at a time is enough), or
    // unless `repeating` is set and the user closed the box of this very failure.
    void Report(QWidget* parent, const QString& message, const std::optional<FailureKey>& key = std::nullopt,
                bool repeating = false);
    QString Text() const;  // empty when no box is open
    int Shown() const { return shown_; }

private:
    QPointer<QMessageBox> box_;
    std::optional<FailureKey> boxKey_;   // of the box open now
    std::optional<FailureKey> closed_;   // of the box the user closed last
    int shown_ = 0;
};
