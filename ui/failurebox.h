// The one message box of the window: failures and every other message it shows, one box
// at a time, not modal.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include <QMessageBox>
#include <QPointer>
#include <QString>

class QWidget;

// What a failure of a drawing depends on: the same formula, figure, dx and zoom fail
// the same way at every tick.
struct FailureKey {
    std::string Formula;
    int Shape = 0;
    int Dx = 0;
    double Zoom = 0;
    friend bool operator==(const FailureKey&, const FailureKey&) = default;
};

// At most one box is open. A message that arrives while one is open:
//  - a drawing's failure (one with a key) is dropped: the band of the W view tells it,
//    and it comes again at every tick while the simulation runs;
//  - any other message (an export's result, a handler's failure) waits and opens once
//    the open box is closed, in the order they came, so that none is lost;
//  - a message whose text is that of the open box or of one waiting is dropped.
class FailureBox {
public:
    // A failure (a critical box). Not shown when `repeating` is set and the user closed
    // the box of this very failure.
    void Report(QWidget* parent, const QString& message, const std::optional<FailureKey>& key = std::nullopt,
                bool repeating = false);
    // Any other message, with its icon.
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
        std::optional<FailureKey> Key;
    };
    void Add(QWidget* parent, Message message);
    void Open(Message message);
    void OpenNext();

    QPointer<QWidget> parent_;
    QPointer<QMessageBox> box_;
    std::optional<FailureKey> boxKey_;   // of the box open now
    std::optional<FailureKey> closed_;   // of the box the user closed last
    std::deque<Message> waiting_;
    int shown_ = 0;
};
