#include "renderscheduler.h"

#include <exception>
#include <utility>

RenderScheduler::RenderScheduler(QObject* context, Model& model, ShowFn show, FailFn fail)
    : context_(context), model_(model), show_(std::move(show)), fail_(std::move(fail)) {}

void RenderScheduler::Request(unsigned views) {
    if (closed_) return;
    wanted_ |= views;
    if (drawing_ || posted_ || wanted_ == 0) return;
    Run();
}

void RenderScheduler::Cancel() {
    drawing_.reset();
    wanted_ = 0;
    posted_ = false;
    closed_ = true;
    ++generation_;
}

// The Z view at once (it is quick), the W view in slices.
void RenderScheduler::Run() {
    const unsigned now = std::exchange(wanted_, 0u);
    if (now & RedrawZ) Guard([&] { show_(model_.DrawZ()); });
    if (now & RedrawW) {
        Guard([&] { drawing_ = model_.BeginW(); });
        Slice();
    } else {
        Post();
    }
}

void RenderScheduler::Slice() {
    if (!drawing_) return Post();
    QElapsedTimer clock;
    clock.start();
    bool mapped = false;
    Guard([&] {
        while (!(mapped = drawing_->Step()))
            if (clock.hasExpired(EventsEveryMilliseconds)) break;
    });
    if (!drawing_) return Post();  // the machinery failed
    if (!mapped) return Post();
    const std::unique_ptr<WDrawing> done = std::move(drawing_);
    Guard([&] { show_(model_.FinishW(*done)); });
    Post();
}

// Whatever waits in the event queue now (a burst of clicks, say) only notes its wish and
// is drawn once more, with the state as it is then.
void RenderScheduler::Post() {
    posted_ = true;
    const unsigned generation = generation_;
    QMetaObject::invokeMethod(
        context_,
        [this, generation] {
            if (generation != generation_) return;
            posted_ = false;
            if (drawing_)
                Slice();
            else if (wanted_ != 0)
                Run();
            else if (model_.PhasePending())
                Colour();
            else if (idle_ && !closed_)
                Guard(idle_);
        },
        Qt::QueuedConnection);
}

// Steps of the colouring until a level is complete or the slice is over; the view of a
// complete level is drawn after the next turn of the event loop. A failure of the
// colouring drops its images, so that it does not come back at every turn.
void RenderScheduler::Colour() {
    QElapsedTimer clock;
    clock.start();
    const bool ok = Guard([&] {
        while (model_.PhasePending()) {
            wanted_ |= model_.StepPhase();
            if (wanted_ != 0 || clock.hasExpired(EventsEveryMilliseconds)) break;
        }
    });
    if (!ok) model_.AbandonPhase();
    Post();
}

bool RenderScheduler::Guard(const std::function<void()>& step) {
    try {
        step();
        return true;
    } catch (const std::exception& e) {
        drawing_.reset();
        fail_(e.what());
    } catch (...) {
        drawing_.reset();
        fail_("Unknown failure");
    }
    return false;
}
