/*
 * Asks for a complex value in a line edit and accepts OK only if the text is unchanged or can be
 * read as a value. Take makes that decision and leaves its result in value_, which the caller
 * reads through Value() after acceptance. On unreadable text the dialog stays open and shows the
 * reader's message.
 */
#include "pointdialog.h"

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "complexinput.h"
#include "controls.h"
#include "controllabel.h"

namespace {

const char* const MessageStyle = "QLabel { color: #B00000; }";
constexpr int FieldWidth = 360;

}  // namespace

PointDialog::PointDialog(const QString& text, QWidget* parent) : QDialog(parent), start_(text) {
    setObjectName(QStringLiteral("PointDialog"));
    setWindowTitle(QCoreApplication::translate("PointDialog", "Punkt eingeben"));
    auto* layout = new QVBoxLayout(this);
    auto* prompt = new QLabel(QCoreApplication::translate("PointDialog", "Wert von z, etwa 0,5-2*I oder EXP(I*PI/3):"), this);
    edit_ = new FormulaEdit(text, this);
    edit_->setObjectName(QStringLiteral("PointValue"));
    edit_->setMinimumWidth(FieldWidth);
    prompt->setBuddy(edit_);
    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("PointMessage"));
    message_->setStyleSheet(QString::fromLatin1(MessageStyle));
    message_->setWordWrap(true);
    message_->hide();
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Cancel)->setText(ControlLabel(controls::Cancel));
    layout->addWidget(prompt);
    layout->addWidget(edit_);
    layout->addWidget(message_);
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, [this] { Take(); });
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // With the old text selected, the first character typed replaces it.
    edit_->selectAll();
    edit_->setFocus();
}

void PointDialog::Take() {
    const QString text = edit_->text();
    // Texts are compared, not values: with 0,5 given, 0,50 counts as changed and goes to the
    // reader.
    if (text == start_) {
        value_.reset();
        accept();
        return;
    }
    // The field keeps its text within Latin-1: one byte a character, as the formula's.
    const ComplexInput input = ReadComplexValue(text.toLatin1().toStdString());
    if (!input.Ok) {
        message_->setText(QString::fromStdString(input.Message));
        message_->show();
        adjustSize();  // room for the message's lines
        // Pos counts from 1, and 0 gives no place: Pos = 3 puts the cursor at 2, just before the
        // third character.
        if (input.Pos > 0) edit_->setCursorPosition(static_cast<int>(input.Pos) - 1);
        edit_->setFocus();
        return;
    }
    value_ = input.Value;
    accept();
}
