// A curve drawn in the running window (offscreen or on a display): mouse events sent to the
// Z view as Qt delivers them, with Shift held, and both views painted after each move, as
// a frame of the screen needs. Reports the time per move, at the start of the stroke and
// from 5,000 samples on, for SIN(Z) and GAMMA(Z): the window's whole path, Qt's painting
// included (which can leave the vector registers in a state that slows the mapping).
//
//   QT_QPA_PLATFORM=offscreen ./build/bench/abb_curve_window
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "zedivuro.h"

namespace {

QPoint PathPoint(std::size_t k) {
    const double t = double(k) * 0.035;
    return {251 + int(std::lround(140 * std::cos(t) + 90 * std::cos(-0.5 * t))),
            311 - int(std::lround(140 * std::sin(t) + 90 * std::sin(-0.5 * t)))};
}

void Send(QWidget* view, QEvent::Type type, QPoint at, Qt::MouseButtons buttons) {
    QMouseEvent event(type, QPointF(at), view->mapToGlobal(QPointF(at)), Qt::LeftButton, buttons, Qt::ShiftModifier);
    QApplication::sendEvent(view, &event);
}

void Measure(const char* formula) {
    Tfsortier window;
    window.show();
    window.E18->setText(QString::fromLatin1(formula));
    window.D24C();
    while (!window.Settled()) QApplication::processEvents();
    std::size_t k = 0;
    Send(window.PB12, QEvent::MouseButtonPress, PathPoint(k++), Qt::LeftButton);
    std::vector<double> early, late;
    while (window.State().Curve() && window.State().Curve()->Samples().size() < 6000) {
        QElapsedTimer clock;
        clock.start();
        Send(window.PB12, QEvent::MouseMove, PathPoint(k++), Qt::LeftButton);
        window.PB12->repaint();
        window.PB13->repaint();
        const double ms = double(clock.nsecsElapsed()) / 1e6;
        const std::size_t samples = window.State().Curve()->Samples().size();
        if (samples < 1000) early.push_back(ms);
        if (samples >= 5000) late.push_back(ms);
    }
    Send(window.PB12, QEvent::MouseButtonRelease, PathPoint(k), Qt::NoButton);
    const auto report = [](const char* what, std::vector<double> v) {
        if (v.empty()) return;
        std::sort(v.begin(), v.end());
        std::printf("  %s: %zu moves, median %.3f ms, 99th percentile %.3f ms, longest %.3f ms\n", what, v.size(),
                    v[v.size() / 2], v[v.size() * 99 / 100], v.back());
    };
    std::printf("%s\n", formula);
    report("below 1000 samples", early);
    report("from 5000 samples", late);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    for (const char* formula : {"SIN(Z)", "GAMMA(Z)"}) Measure(formula);
    return 0;
}
