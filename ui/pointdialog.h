// The small dialog that types the point's value: a line edit with the formula field's
// capitals, prefilled with the value as it is, and the reason when the text is no value.
#pragma once

#include <optional>

#include <QDialog>
#include <QString>

#include "extcomplex.h"

class FormulaEdit;
class QLabel;

class PointDialog : public QDialog {
public:
    PointDialog(const QString& text, QWidget* parent);
    // The value read when the dialog was accepted with a changed text; none when the text
    // was left as it came (the point stays as it is, on the lattice or typed).
    const std::optional<ExtComplex>& Value() const { return value_; }

private:
    // OK: a value closes the dialog, anything else shows why and keeps it open.
    void Take();

    FormulaEdit* edit_;
    QLabel* message_;
    QString start_;
    std::optional<ExtComplex> value_;
};
