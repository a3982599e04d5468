#include "windowgone.h"

#include <QCoreApplication>
#include <QTimer>

#include <xcb/xcb.h>

bool WindowGoneFilter::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t" || !window_) return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) != XCB_DESTROY_NOTIFY) return false;
    const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
    if (!window_->testAttribute(Qt::WA_WState_Created) || destroyed->window != window_->winId()) return false;
    // Closing stops the simulation and abandons a drawing under way; the program ends
    // once the event loop is back.
    QPointer<QWidget> window = window_;
    QTimer::singleShot(0, qApp, [window] {
        if (window) window->close();
        QCoreApplication::quit();
    });
    return false;
}
