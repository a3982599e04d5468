#include "renderscheduler.h"

#include <algorithm>
#include <utility>

#include <QCoreApplication>
#include <QScopeGuard>

namespace {

// Reading the clock costs about as much as evaluating "Z", and an evaluation costs
// roughly in proportion to the formula's length: a short formula looks at the clock
// every few hundred samples, a long one at every sample.
constexpr std::size_t WorkPerClockLook = 512;

}  // namespace

void RenderScheduler::Request(unsigned views) {
    wanted_ |= views;
    if (drawing_) return;
    drawing_ = true;
    cancelled_ = false;
    const auto finished = qScopeGuard([this] {
        drawing_ = false;
        wanted_ = 0;
    });
    try {
        while (wanted_ != 0) {
            const unsigned now = std::exchange(wanted_, 0u);
            sinceEvents_.start();
            draw_(now);
            // Whatever waits now (a burst of clicks, say) only notes its wish and is
            // drawn once more, with the state as it is then.
            LetEventsIn();
        }
    } catch (const DrawingCancelled&) {
        // Abandoned for a closing window: nothing to report, nothing more to draw.
    }
}

void RenderScheduler::Cancel() {
    if (drawing_) cancelled_ = true;
}

void RenderScheduler::SetWorkPerPace(std::size_t work) {
    callsPerLook_ = std::max<std::size_t>(1, WorkPerClockLook / (work + 1));
    untilLook_ = callsPerLook_;
}

void RenderScheduler::Pace() {
    if (--untilLook_ != 0) return;
    untilLook_ = callsPerLook_;
    if (sinceEvents_.hasExpired(EventsEveryMilliseconds)) {
        LetEventsIn();
        sinceEvents_.restart();
    }
}

// Every handler that would draw only notes its wish (Request), and a close abandons
// the drawing.
void RenderScheduler::LetEventsIn() {
    QCoreApplication::processEvents();
    if (cancelled_) throw DrawingCancelled();
}
