// Ends the program when its window is destroyed from outside (by another X client, as
// `xdotool windowclose` does), which Qt otherwise takes for no close at all.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPointer>
#include <QWidget>

class WindowGoneFilter : public QAbstractNativeEventFilter {
public:
    explicit WindowGoneFilter(QWidget* window) : window_(window) {}
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    QPointer<QWidget> window_;
};
