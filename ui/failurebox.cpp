#include "failurebox.h"

#include <QMessageBox>
#include <QTimer>

void FailureBox::Report(QWidget* parent, const QString& message) {
    if (box_) return;
    box_ = new QMessageBox(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::Ok, parent);
    box_->setObjectName(QStringLiteral("FailureBox"));
    box_->setWindowModality(Qt::NonModal);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    ++shown_;
    // Shown from the event loop: the failure may arise inside a paint event.
    QTimer::singleShot(0, box_.data(), &QWidget::show);
}

QString FailureBox::Text() const { return box_ ? box_->text() : QString(); }
