// The one message box of the window: failures and every other message it shows, one box
// at a time, not modal.
#pragma once

#include <deque>
#include <functional>

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// At most one box is open. Which failures of a drawing are shown is the model's rule
// (FailureBoxRule): it admits one at a time and counts it open until `closed` runs. A
// message that arrives while a box is open waits and opens once that box is closed, in
// the order they came, so that none is lost and never two boxes are open; a message
// whose text is that of the open box or of one waiting is dropped (its `closed` runs at
// once, so the model's rule does not wait for it).
class FailureBox {
public:
    // A failure (a critical box); `closed` runs when the user closes it.
    void Show(QWidget* parent, const QString& message, std::function<void()> closed);
    // Any other message (an export's result), with its icon.
    void Tell(QWidget* parent, const QString& message, QMessageBox::Icon icon = QMessageBox::Warning);

    QString Text() const;  // of the open box; empty when none is open
    int Shown() const { return shown_; }
    int Waiting() const { return static_cast<int>(waiting_.size()); }

    // Messages waiting beyond this many are dropped.
    static constexpr std::size_t MaxWaiting = 8;

private:
    struct Message {
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::Critical;
        std::function<void()> Closed;
    };
    void Add(QWidget* parent, Message message);
    void Open(Message message);
    void OpenNext();

    QPointer<QWidget> parent_;
    QPointer<QMessageBox> box_;
    std::deque<Message> waiting_;
    int shown_ = 0;
};
