// What can be gone back to: the formulas drawn since the start, walked with Up and Down in
// the formula field, and the steps of undo and redo of the model's state.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "document.h"

// The formulas drawn, oldest first, without a repeat in a row. A walk starts at the text
// being typed: Up gives older formulas, Down newer ones, and Down past the newest gives
// that text back. Drawing a formula ends the walk.
class FormulaHistory {
public:
    explicit FormulaHistory(std::size_t limit = 500) : limit_(limit) {}

    void Add(const std::string& formula);
    // The text to show after Up (or Down); none: the field keeps its text.
    std::optional<std::string> Up(const std::string& typed);
    std::optional<std::string> Down();
    // The next Up starts from the newest formula again.
    void EndWalk() { at_.reset(); }
    const std::deque<std::string>& Formulas() const { return formulas_; }

private:
    std::size_t limit_;
    std::deque<std::string> formulas_;
    std::optional<std::size_t> at_;  // the formula shown by the walk
    std::string typed_;              // the text when the walk started
};

// One step: the document before and after it. Undo puts back only what the step changed
// (TakeDifferences), so that what changed beside the steps (the simulation's ticks, a
// formula typed but not yet drawn) stays as it is.
struct UndoStep {
    Document Before;
    Document After;
};

// The steps made, newest last, and the steps undone, at most `limit` each: the oldest
// step is forgotten first.
class UndoStack {
public:
    explicit UndoStack(std::size_t limit = 200) : limit_(limit) {}

    // A new step: nothing undone can be redone any more.
    void Push(UndoStep step);
    // The newest step, to extend (a burst of the wheel); null when there is none.
    UndoStep* Newest() { return undo_.empty() ? nullptr : &undo_.back(); }
    // The step to undo (kept for a redo), or to redo (kept for an undo); none when there is none.
    std::optional<UndoStep> Undo();
    std::optional<UndoStep> Redo();
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }
    std::size_t Steps() const { return undo_.size(); }

private:
    static void Bounded(std::deque<UndoStep>& steps, std::size_t limit);

    std::size_t limit_;
    std::deque<UndoStep> undo_;
    std::deque<UndoStep> redo_;
};
