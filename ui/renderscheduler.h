// When the views are drawn. A request draws at once when the window is idle; a W drawing
// that takes long maps its samples in slices and lets the event loop run between them,
// so the window stays responsive without nested event loops. Requests that arrive while
// a drawing runs, or right after one ends, are merged into one more drawing, made from
// the event loop with the state as it is then; closing drops a drawing under way.
//
// The phase colouring comes last: while no drawing is under way or wished, its steps
// run in slices between turns of the event loop, and a step that completes a level asks
// for its view like any other request. A change simply asks for a drawing, which makes
// the images of the new settings; the colouring goes on with them.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <QElapsedTimer>
#include <QObject>

#include "model.h"

class RenderScheduler {
public:
    using ShowFn = std::function<void(const Frame&)>;
    using FailFn = std::function<void(const std::string&)>;
    using IdleFn = std::function<void()>;
    // Frames go to `show`, unexpected failures of the drawing machinery to `fail`; both
    // run on the thread of `context`, which must outlive nothing queued for it.
    RenderScheduler(QObject* context, Model& model, ShowFn show, FailFn fail);

    void Request(unsigned views);
    // A W drawing is under way.
    bool Busy() const { return drawing_ != nullptr; }
    // Nothing is being drawn or coloured, or waits for the event loop to turn.
    bool Settled() const { return !drawing_ && !posted_; }
    // Runs from the event loop each time the scheduler becomes settled.
    void OnSettled(IdleFn idle) { idle_ = std::move(idle); }
    // The window closes: a drawing under way is dropped, and nothing is drawn until the
    // window is shown again (Resume).
    void Cancel();
    void Resume() { closed_ = false; }

    // How long a drawing runs before it lets events in.
    static constexpr qint64 EventsEveryMilliseconds = 30;

private:
    void Run();
    void Slice();
    void Post();
    void Colour();
    bool Guard(const std::function<void()>& step);

    QObject* context_;
    Model& model_;
    ShowFn show_;
    FailFn fail_;
    IdleFn idle_;
    unsigned wanted_ = 0;
    std::unique_ptr<WDrawing> drawing_;
    bool posted_ = false;     // a turn of the event loop is awaited before drawing again
    unsigned generation_ = 0; // turns queued before a Cancel are ignored
    bool closed_ = false;
};
