// The values at the point, shown over a view in the corner the model chose (away from the
// point's image).
#pragma once

#include <QLabel>
#include <QStringList>

class ReadoutLabel : public QLabel {
public:
    explicit ReadoutLabel(QWidget* view);
    // Shows the lines in that corner; `keepFree` pixels along the bottom stay uncovered
    // (the message band).
    void Show(const QStringList& lines, bool left, bool top, int keepFree);
};
