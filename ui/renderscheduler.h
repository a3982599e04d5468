// When the views are drawn: requests are merged, a drawing under way lets pending
// events in every few tens of milliseconds, and closing abandons it.
#pragma once

#include <cstddef>
#include <functional>

#include <QElapsedTimer>

// Views to draw, as a set.
enum RenderView : unsigned { ZView = 1, WView = 2 };

// Ends a drawing whose window was closed while it let events in. Never a failure.
struct DrawingCancelled {};

class RenderScheduler {
public:
    // Draws the given views once; called with no drawing under way.
    using DrawFn = std::function<void(unsigned views)>;
    explicit RenderScheduler(DrawFn draw) : draw_(std::move(draw)) {}

    // Draws the views now, or, during a drawing, notes them for once it ends. Requests
    // that arrive while a drawing runs, or are already waiting when it ends, are merged
    // into one more drawing with the state as it is then, however many there are.
    void Request(unsigned views);
    bool Busy() const { return drawing_; }

    // The window closes: a drawing under way is abandoned at its next pause.
    void Cancel();

    // Called by a drawing as it goes; a long drawing lets pending events in here (and
    // ends with DrawingCancelled when the window was closed meanwhile). Cheap: it looks
    // at the clock only every so many calls, fewer for a costlier unit of work.
    void Pace();
    // Units of work (characters of the formula, say) per call of Pace, for the next drawing.
    void SetWorkPerPace(std::size_t work);

    // How long a drawing runs before it lets events in.
    static constexpr qint64 EventsEveryMilliseconds = 30;

private:
    void LetEventsIn();

    DrawFn draw_;
    bool drawing_ = false;    // a Request is drawing
    unsigned wanted_ = 0;     // views asked for since the drawing under way began
    bool cancelled_ = false;  // the window was closed during the drawing under way
    QElapsedTimer sinceEvents_;
    std::size_t callsPerLook_ = 1;
    std::size_t untilLook_ = 1;
};
