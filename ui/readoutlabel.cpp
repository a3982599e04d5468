#include "readoutlabel.h"

namespace {

constexpr int Margin = 6;
const char* const Style =
    "QLabel { background: rgba(255, 255, 255, 225); border: 1px solid #808080; padding: 3px; color: black; }";

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget* view) : QLabel(view) {
    setObjectName(QStringLiteral("Readout"));
    setStyleSheet(QString::fromLatin1(Style));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ReadoutLabel::Show(const QStringList& lines, double x, double y, bool inView, int keepFree) {
    setText(lines.join(QLatin1Char('\n')));
    adjustSize();
    const QWidget* view = parentWidget();
    const bool right = !(inView && x >= view->width() / 2.0);
    const bool bottom = inView && y < view->height() / 2.0;
    move(right ? view->width() - width() - Margin : Margin,
         bottom ? view->height() - height() - Margin - keepFree : Margin);
    show();
}
