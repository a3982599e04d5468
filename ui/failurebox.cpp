#include "failurebox.h"

#include <QTimer>

void FailureBox::Report(QWidget* parent, const QString& message, const std::optional<FailureKey>& key,
                        bool repeating) {
    if (box_) return;
    if (repeating && key && closed_ == key) return;
    box_ = new QMessageBox(QMessageBox::Critical, parent->windowTitle(), message, QMessageBox::Ok, parent);
    box_->setObjectName(QStringLiteral("FailureBox"));
    box_->setWindowModality(Qt::NonModal);
    box_->setAttribute(Qt::WA_DeleteOnClose);
    boxKey_ = key;
    QObject::connect(box_.data(), &QMessageBox::finished, box_.data(), [this] { closed_ = boxKey_; });
    ++shown_;
    // Shown from the event loop: the failure may arise inside a paint event.
    QTimer::singleShot(0, box_.data(), &QWidget::show);
}

QString FailureBox::Text() const { return box_ ? box_->text() : QString(); }
