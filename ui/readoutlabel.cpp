/*
 * Sizes a label to its text, wraps it where it would exceed 70 percent of the view's width, and
 * moves it to one of the view's corners.
 */
#include "readoutlabel.h"

namespace {

constexpr int Margin = 6;
constexpr double MaxWidthShare = 0.7;
const char* const Style =
    "QLabel { background: rgba(255, 255, 255, 225); border: 1px solid #808080; padding: 3px; color: black; }";

}  // namespace

ReadoutLabel::ReadoutLabel(QWidget* view) : QLabel(view) {
    setObjectName(QStringLiteral("Readout"));
    setStyleSheet(QString::fromLatin1(Style));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void ReadoutLabel::Show(const QStringList& lines, bool left, bool top, int keepFree) {
    const QWidget* view = parentWidget();
    setText(lines.join(QLatin1Char('\n')));
    // Long lines wrap within most of the view's width.
    const int widest = static_cast<int>(view->width() * MaxWidthShare);
    // A wrap left from the previous call would change what adjustSize measures.
    setWordWrap(false);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    if (width() > widest) {
        setWordWrap(true);
        resize(widest, heightForWidth(widest));
    }
    // On the right of a view 400 wide, a label wrapped to 280 gets x = 400 - 280 - 6 = 114.
    move(left ? Margin : view->width() - width() - Margin, top ? Margin : view->height() - height() - Margin - keepFree);
    show();
}
