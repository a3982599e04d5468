// What the model's operations and its parts answer: the views to draw anew, and the kind
// of step of undo that a change makes once it is done.
#pragma once

#include <optional>

// Views to draw anew, as a set.
enum RedrawViews : unsigned { RedrawNone = 0, RedrawZ = 1, RedrawW = 2, RedrawBoth = RedrawZ | RedrawW };

// The operand letters whose values can be set.
enum class Parameter { Q, P };

// How a change becomes a step of undo: a plain step, or a step of the W view's or the Z
// view's wheel, which the next notch of the same burst joins.
enum class StepKind { Plain, Wheel, ZWheel };

// A part's answer to an operation: the views to draw anew and, when the operation ends a
// change, the step to record (none: no step is made, not even an empty one).
struct Change {
    unsigned Redraw = RedrawNone;
    std::optional<StepKind> Step;
};
