/*
 * Walks the drawn formulas by an index that is empty outside a walk, and moves undo steps between
 * two stacks.
 */
#include "history.h"

#include <utility>

void FormulaHistory::Add(const std::string& formula) {
    // The index must go before the list changes, as dropping the oldest formula shifts all
    // positions.
    at_.reset();
    if (!formulas_.empty() && formulas_.back() == formula) return;
    formulas_.push_back(formula);
    if (formulas_.size() > limit_) formulas_.pop_front();
}

std::optional<std::string> FormulaHistory::Up(const std::string& typed) {
    if (formulas_.empty()) return std::nullopt;
    if (!at_) {
        typed_ = typed;
        // With A, B, C stored, typing X gives C first, while typing C gives B.
        at_ = formulas_.size() - 1;
        // The newest formula is already in the field: Up goes one further.
        if (typed == formulas_.back() && *at_ > 0) --*at_;
        return formulas_[*at_];
    }
    if (*at_ == 0) return std::nullopt;
    return formulas_[--*at_];
}

std::optional<std::string> FormulaHistory::Down() {
    if (!at_) return std::nullopt;
    if (*at_ + 1 < formulas_.size()) return formulas_[++*at_];
    at_.reset();
    return typed_;
}

// ---------------------------------------------------------------------------------

void UndoStack::Bounded(std::deque<UndoStep>& steps, std::size_t limit) {
    while (steps.size() > limit) steps.pop_front();
}

void UndoStack::Push(UndoStep step) {
    undo_.push_back(std::move(step));
    Bounded(undo_, limit_);
    redo_.clear();
}

std::optional<UndoStep> UndoStack::Undo() {
    if (undo_.empty()) return std::nullopt;
    // A step only changes stacks here, so their total cannot grow and the limit needs checking in
    // Push alone.
    redo_.push_back(std::move(undo_.back()));
    undo_.pop_back();
    return redo_.back();
}

std::optional<UndoStep> UndoStack::Redo() {
    if (redo_.empty()) return std::nullopt;
    undo_.push_back(std::move(redo_.back()));
    redo_.pop_back();
    return undo_.back();
}
