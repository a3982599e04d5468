#include "failurebox.h"

#include <QTimer>

void FailureBox::Show(QWidget* parent, const QString& message, std::function<void()> closed) {
    if (box_) return;
    box_ = new QMessageBox(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::Ok, parent);
    box_->setObjectName(QStringLiteral("FailureBox"));
    box_->setWindowModality(Qt::NonModal);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box_.data(), &QMessageBox::finished, box_.data(), std::move(closed));
    ++shown_;
    // Shown from the event loop: the failure may arise inside a paint event.
    QTimer::singleShot(0, box_.data(), &QWidget::show);
}

QString FailureBox::Text() const { return box_ ? box_->text() : QString(); }
