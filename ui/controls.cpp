#include "controls.h"

#include <algorithm>

#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>

#include "complexinput.h"

namespace {

constexpr char16_t Latin1Last = 0xFF;

// The formula's capitals rule (complexinput.h) on a Latin-1 character.
QChar Capital(QChar c) { return QChar::fromLatin1(FormulaCapital(static_cast<char>(c.unicode()))); }

// A character the field changes: beyond Latin-1 (dropped), or one the capitals rule changes.
bool NeedsChange(QChar c) { return c.unicode() > Latin1Last || Capital(c) != c; }

// Plain typed text: printable characters without a command modifier (Ctrl+V, say,
// carries a control character, and pastes more than it carries).
bool IsPlainTyping(const QKeyEvent* event) {
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) return false;
    const QString text = event->text();
    if (text.isEmpty()) return false;
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isPrint(); });
}

// The key is a shortcut of an action of the window, on or off (the keypad's keys counting
// as the main keyboard's, as the shortcut map counts them).
bool IsWindowShortcut(const QWidget* field, const QKeyEvent* event) {
    const QKeySequence pressed(QKeyCombination(event->modifiers() & ~Qt::KeypadModifier, Qt::Key(event->key())));
    for (const QAction* action : field->window()->actions()) {
        for (const QKeySequence& key : action->shortcuts())
            if (key.matches(pressed) == QKeySequence::ExactMatch) return true;
    }
    return false;
}

}  // namespace

QValidator::State CapitalsValidator::validate(QString& input, int& pos) const {
    qsizetype from = 0;
    if (typed_ > 0) from = std::clamp<qsizetype>(pos - typed_, 0, input.size());
    const qsizetype to = typed_ > 0 ? std::clamp<qsizetype>(pos, from, input.size()) : input.size();
    typed_ = 0;
    qsizetype first = -1;
    for (qsizetype i = from; i < to; ++i) {
        if (NeedsChange(input.at(i))) {
            first = i;
            break;
        }
    }
    if (first < 0) return Acceptable;
    QString result = input.left(first);
    result.reserve(input.size());
    for (qsizetype i = first; i < input.size(); ++i) {
        const QChar c = input.at(i);
        if (c.unicode() > Latin1Last) {
            if (i < pos) --pos;
            continue;
        }
        result.append(Capital(c));
    }
    input = result;
    return Acceptable;
}

FormulaEdit::FormulaEdit(const QString& text, QWidget* parent)
    : QLineEdit(text, parent), capitals_(new CapitalsValidator(this)) {
    setValidator(capitals_);
}

bool FormulaEdit::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && IsWindowShortcut(this, static_cast<QKeyEvent*>(event))) {
        event->ignore();  // not claimed: the shortcut map gives it to the action
        return true;
    }
    return QLineEdit::event(event);
}

void FormulaEdit::keyPressEvent(QKeyEvent* event) {
    // A key of the window whose command is off now (Ctrl+Z with nothing to undo) is not
    // the field's either: it does nothing rather than undo the typing.
    if (IsWindowShortcut(this, event)) {
        event->ignore();
        return;
    }
    const bool walk = (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down) &&
                      !(event->modifiers() & ~Qt::KeypadModifier);
    if (walk && OnHistory) {
        if (const std::optional<QString> text = OnHistory(event->key() == Qt::Key_Up)) setText(*text);
        event->accept();
        return;
    }
    capitals_->ExpectTyped(IsPlainTyping(event) ? event->text().size() : 0);
    QLineEdit::keyPressEvent(event);
    capitals_->ExpectTyped(0);
}

ArrowSpinBox::ArrowSpinBox(QWidget* parent) : QSpinBox(parent) { lineEdit()->setReadOnly(true); }
