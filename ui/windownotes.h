// What a frame shows beside its pictures: the message band and the readout over the W
// view, and the formula field tinted while its text has a fault. Kept as the last frame
// whose W view was tried has them, for the export.
#pragma once

#include <QFont>
#include <QPalette>
#include <QStringList>

#include "model.h"

class MessageBand;
class QLineEdit;
class QWidget;
class ReadoutLabel;

class WindowNotes {
public:
    // The band and the readout over `view`; the tint on `formula`.
    WindowNotes(QWidget* view, QLineEdit* formula);

    // A frame whose W view was tried; other frames change nothing here.
    void Show(const Frame& frame);
    // The band, tone and readout shown (no pictures).
    const Frame& Shown() const { return shown_; }
    // What the band says, line by line; empty when it is hidden.
    QStringList Lines() const;
    // The font the band and the readout are shown in.
    QFont Font() const;
    // The band along the bottom of its view (after the view's size changed).
    void Place();

private:
    QLineEdit* formula_;
    MessageBand* band_;
    ReadoutLabel* readout_;
    Frame shown_;
    QPalette tinted_;
};
