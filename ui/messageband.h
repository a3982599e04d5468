// A band along the bottom of a view that says what happened to the formula and to the
// last drawing; hidden while there is nothing to say. It covers only the view's lowest
// lines, which the figures at scale 1 leave free.
#pragma once

#include <QLabel>
#include <QStringList>

class MessageBand : public QLabel {
public:
    enum class Tone { Note, Failure };

    explicit MessageBand(QWidget* view);
    void Show(const QStringList& lines, Tone tone);
    // Places the band along the bottom of its view (after the view's size changed).
    void Place();
    QStringList Lines() const { return lines_; }
    Tone CurrentTone() const { return tone_; }

private:
    QStringList lines_;
    Tone tone_ = Tone::Note;
};
