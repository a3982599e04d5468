// Enter in a field of a dialog belongs to the field: no shortcut of the main window
// (Enter there draws) may take it first.
#pragma once

#include <QEvent>
#include <QKeyEvent>
#include <QObject>

class EnterStaysInField : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) event->accept();
        }
        return QObject::eventFilter(watched, event);
    }
};
