// The model's memory of steps: undo and redo of the document, the bursts of the wheel and
// the gestures that make one step of many changes, and the walk through the formulas drawn
// with Up and Down. It keeps the document as the last step left it (ticks included) and
// makes a step of whatever differs from that when a change is recorded.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "document.h"
#include "history.h"
#include "modelchange.h"

class ModelHistory {
public:
    explicit ModelHistory(const Document& start, std::size_t limit = 200) : undo_(limit), committed_(start) {}

    // Ends a change: `now` differing from the last step is a new step (or, for a wheel of
    // the burst going on, extends the burst's step). Nothing during a gesture.
    void Record(const Document& now, StepKind kind = StepKind::Plain);
    // The wheel paused: the next wheel zoom is a new step.
    void EndWheelBurst() { wheelBurst_ = false; }
    // Changes between these make one step, recorded at EndGesture.
    void BeginGesture() { gesture_ = true; }
    void EndGesture(const Document& now);
    bool InGesture() const { return gesture_; }
    // Undo or redo interrupts a gesture and a burst.
    void Interrupt() { gesture_ = wheelBurst_ = false; }

    // The step to put back (kept for a redo), or to put forward again; none when there is none.
    std::optional<UndoStep> Undo() { return undo_.Undo(); }
    std::optional<UndoStep> Redo() { return undo_.Redo(); }
    bool CanUndo() const { return undo_.CanUndo(); }
    bool CanRedo() const { return undo_.CanRedo(); }
    const UndoStack& Steps() const { return undo_; }
    // A step put back in the document is put back in the last step's document as well.
    void Restored(const Document& to, const Document& from) { TakeDifferences(committed_, to, from); }

    // A path of Q or P that stopped: a step from the path's start value to where it stopped
    // (the value the last step's document holds, as the ticks left it).
    void PathStopped(Parameter which, const ExtComplex& start);
    // What a tick moved counts as the document of the last step: no step of its own.
    void Ticked(Parameter which, const ExtComplex& value);
    void PointTicked(std::int32_t x, std::int32_t y);
    const Document& Committed() const { return committed_; }

    // The formula field: `text` typed over `shown` (the same text again is no typing), a
    // formula drawn, and Up and Down, which change `formula` to what they give (none: it stays).
    void Typed(const std::string& text, const std::string& shown);
    void Drawn(const std::string& formula) { formulas_.Add(formula); }
    std::optional<std::string> FormulaUp(std::string& formula);
    std::optional<std::string> FormulaDown(std::string& formula);
    const FormulaHistory& Formulas() const { return formulas_; }

private:
    UndoStack undo_;
    Document committed_;       // the document after the last step (ticks included)
    bool wheelBurst_ = false;  // the last step was a wheel zoom of a burst still going on
    StepKind burstKind_ = StepKind::Wheel;  // of which view's wheel
    bool gesture_ = false;
    FormulaHistory formulas_;
    std::string walked_;  // the formula as the walk or typing left it; else the walk has ended
};
