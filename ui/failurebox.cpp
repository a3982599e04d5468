/*
 * Shows messages one box at a time and keeps the others in a queue. Show and Tell both go through
 * Add, which opens a box when there is none and otherwise queues or drops the message. Closing a
 * box runs its callback and then schedules OpenNext for a later turn of the event loop.
 */
#include "failurebox.h"

#include <QTimer>
#include <algorithm>
#include <utility>

void FailureBox::Show(QWidget* parent, const QString& message, std::function<void()> closed) {
    Add(parent, {message, QMessageBox::Critical, std::move(closed)});
}

void FailureBox::Tell(QWidget* parent, const QString& message, QMessageBox::Icon icon) {
    Add(parent, {message, icon, nullptr});
}

void FailureBox::Add(QWidget* parent, Message message) {
    parent_ = parent;
    if (!box_) {
        Open(std::move(message));
        return;
    }
    const bool known = box_->text() == message.Text ||
                       std::any_of(waiting_.begin(), waiting_.end(),
                                   [&message](const Message& m) { return m.Text == message.Text; });
    // With eight waiting, a ninth is dropped like a known text, and its callback runs at once so
    // that its sender does not wait for a box that never opens.
    if (known || waiting_.size() >= MaxWaiting) {
        if (message.Closed) message.Closed();
        return;
    }
    waiting_.push_back(std::move(message));
}

void FailureBox::Open(Message message) {
    if (!parent_) return;
    box_ = new QMessageBox(message.Icon, parent_->windowTitle(), message.Text, QMessageBox::Ok, parent_);
    box_->setObjectName(QStringLiteral("FailureBox"));
    box_->setWindowModality(Qt::NonModal);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box_.data(), &QMessageBox::finished, parent_.data(), [this, closed = std::move(message.Closed)] {
        box_ = nullptr;  // closed: it goes, and the next message may open
        if (closed) closed();
        if (!waiting_.empty()) QTimer::singleShot(0, parent_.data(), [this] { OpenNext(); });
    });
    ++shown_;
    // Shown from the event loop: the failure may arise inside a paint event.
    QTimer::singleShot(0, box_.data(), &QWidget::show);
}

void FailureBox::OpenNext() {
    // The callback of the closed box may have opened a new one before this runs; the queue then
    // waits until that one is closed.
    if (box_ || waiting_.empty()) return;
    Message next = std::move(waiting_.front());
    waiting_.pop_front();
    Open(std::move(next));
}

QString FailureBox::Text() const { return box_ ? box_->text() : QString(); }
