// The values at the point, shown over a view in the corner away from the point's image.
#pragma once

#include <QLabel>
#include <QStringList>

class ReadoutLabel : public QLabel {
public:
    explicit ReadoutLabel(QWidget* view);
    // Shows the lines; the image lies at (x, y) of the view, or outside it when inView is
    // false. `keepFree` pixels along the bottom stay uncovered (the message band).
    void Show(const QStringList& lines, double x, double y, bool inView, int keepFree);
};
