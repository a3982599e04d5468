/*
 * Lays a label over the bottom of its parent view: Show decides whether style, text or visibility
 * must change, and Place works out the geometry from the view's current size. Nothing here watches
 * the view, so Place must be called again after a resize.
 */
#include "messageband.h"

namespace {

constexpr int Margin = 4;
const char* const NoteStyle = "QLabel { background: rgba(255, 248, 200, 230); border: 1px solid #c8b45a; padding: 2px; color: black; }";
const char* const FailureStyle = "QLabel { background: rgba(255, 220, 220, 235); border: 1px solid #c85a5a; padding: 2px; color: black; }";

}  // namespace

MessageBand::MessageBand(QWidget* view) : QLabel(view) {
    setObjectName(QStringLiteral("MessageBand"));
    setWordWrap(true);
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

// Called after every drawing: the style and the text are set only when they change.
void MessageBand::Show(const QStringList& lines, Tone tone) {
    if (lines.isEmpty()) {
        lines_.clear();
        hide();
        return;
    }
    // The empty style sheet marks the first call, where the tone may already equal tone_ and the
    // label would stay unstyled.
    if (styleSheet().isEmpty() || tone != tone_)
        setStyleSheet(QString::fromLatin1(tone == Tone::Failure ? FailureStyle : NoteStyle));
    tone_ = tone;
    if (lines != lines_ || isHidden()) {
        lines_ = lines;
        setText(lines.join(QLatin1Char('\n')));
        Place();
        show();
    }
}

void MessageBand::Place() {
    const QWidget* view = parentWidget();
    const int width = view->width() - 2 * Margin;
    const int height = heightForWidth(width);
    // In a view 300 high, a band 40 high starts at 300 - 40 - 4 = 256.
    setGeometry(Margin, view->height() - height - Margin, width, height);
}
