// The formula field with its capitals rule, and the arrow-only spin box.
#pragma once

#include <functional>
#include <optional>

#include <QLineEdit>
#include <QSpinBox>
#include <QValidator>

// Shows the formula's letters as capitals (the model's rule, FormulaCapital) and keeps the
// text within Latin-1, so that every character of the formula is one byte.
class CapitalsValidator : public QValidator {
public:
    using QValidator::QValidator;
    State validate(QString& input, int& pos) const override;

    // The next change inserts at most this many typed characters just before the cursor
    // into a text the rule already holds for: only those need looking at. 0: look at all.
    void ExpectTyped(qsizetype characters) { typed_ = characters; }

private:
    mutable qsizetype typed_ = 0;
};

// The formula field: a typed key costs the capitals rule the same whatever the text's
// length; pasted, dropped or undone text is checked whole. A key that is the shortcut of
// one of its window's actions is left to the action (Ctrl+E fits the view rather than
// moving to the end of the line), and is not the field's while the action is off.
// Up and Down ask OnHistory for the text to show (true: Up).
class FormulaEdit : public QLineEdit {
public:
    FormulaEdit(const QString& text, QWidget* parent);

    std::function<std::optional<QString>(bool up)> OnHistory;

protected:
    bool event(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    CapitalsValidator* capitals_;
};

// A spin edit whose value changes only through its arrows.
class ArrowSpinBox : public QSpinBox {
public:
    explicit ArrowSpinBox(QWidget* parent);
};
