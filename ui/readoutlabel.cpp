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

void ReadoutLabel::Show(const QStringList& lines, double x, double y, bool inView, int keepFree) {
    const QWidget* view = parentWidget();
    setText(lines.join(QLatin1Char('\n')));
    // Long lines wrap within most of the view's width.
    const int widest = static_cast<int>(view->width() * MaxWidthShare);
    setWordWrap(false);
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    adjustSize();
    if (width() > widest) {
        setWordWrap(true);
        resize(widest, heightForWidth(widest));
    }
    // (x, y) are picture pixels: the view's logical size times its device pixel ratio.
    const double ratio = view->devicePixelRatioF();
    const bool right = !(inView && x / ratio >= view->width() / 2.0);
    const bool bottom = inView && y / ratio < view->height() / 2.0;
    move(right ? view->width() - width() - Margin : Margin,
         bottom ? view->height() - height() - Margin - keepFree : Margin);
    show();
}
