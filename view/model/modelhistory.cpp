/*
 * Finds steps of undo by comparing the document handed in with committed_, which ticks also write
 * to, so that motion is not taken for a change. A gesture holds recording back until EndGesture,
 * and notches of one wheel burst extend the newest step. The formula walk is separate and goes on
 * only while the field still holds walked_.
 */
#include "modelhistory.h"

#include <utility>

void ModelHistory::Record(const Document& now, StepKind kind) {
    if (gesture_) return;
    // Notches W, W, Z that each change something make two steps: the second W joins the first, the
    // Z does not. The burst is updated before the comparison, so even a plain change without a
    // difference ends it.
    const bool joins = kind != StepKind::Plain && wheelBurst_ && burstKind_ == kind && undo_.Newest();
    wheelBurst_ = kind != StepKind::Plain;
    burstKind_ = kind;
    if (SameForUndo(now, committed_)) return;
    if (joins)
        undo_.Newest()->After = now;
    else
        undo_.Push({std::move(committed_), now});
    committed_ = now;
}

void ModelHistory::EndGesture(const Document& now) {
    if (!gesture_) return;
    gesture_ = false;
    Record(now);
}

void ModelHistory::PathStopped(Parameter which, const ExtComplex& start) {
    wheelBurst_ = false;
    // The ticks have already moved committed_ along the path, so the state before the step is
    // rebuilt by putting the start value into a copy.
    Document started = committed_;
    (which == Parameter::Q ? started.Parameters.Q : started.Parameters.P) = start;
    if (!SameForUndo(started, committed_)) undo_.Push({std::move(started), committed_});
}

void ModelHistory::Ticked(Parameter which, const ExtComplex& value) {
    (which == Parameter::Q ? committed_.Parameters.Q : committed_.Parameters.P) = value;
}

void ModelHistory::PointTicked(std::int32_t x, std::int32_t y) {
    committed_.PointX = x;
    committed_.PointY = y;
    committed_.ExactPoint.reset();
}

void ModelHistory::Typed(const std::string& text, const std::string& shown) {
    if (text != shown) walked_ = text;
}

std::optional<std::string> ModelHistory::FormulaUp(std::string& formula) {
    if (formula != walked_) formulas_.EndWalk();
    const std::optional<std::string> shown = formulas_.Up(formula);
    if (shown) formula = *shown;
    walked_ = formula;
    return shown;
}

std::optional<std::string> ModelHistory::FormulaDown(std::string& formula) {
    if (formula != walked_) formulas_.EndWalk();
    const std::optional<std::string> shown = formulas_.Down();
    if (shown) formula = *shown;
    walked_ = formula;
    return shown;
}
