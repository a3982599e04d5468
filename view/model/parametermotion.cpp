/*
 * Runs the paths of Q and P independently of each other, each in its own animation. Stop is the
 * way that leaves a step in the history, and PlaneAt goes through it; StopChanged and Place touch
 * the animations alone. Advance only hands out the next value and leaves setting it to the caller.
 */
#include "parametermotion.h"

#include "modelhistory.h"

bool ParameterMotion::Stop(Parameter which, ModelHistory& history) {
    ParameterAnimation& moving = Moving(which);
    if (!moving.Running()) return false;
    moving.Stop();
    history.PathStopped(which, PathValue(moving.Path(), 0));
    return true;
}

void ParameterMotion::StopChanged(const FormulaParameters& before, const FormulaParameters& after) {
    // The other letter is left empty on both sides of the comparison, so undoing a change of Q
    // stops Q's path while P moves on.
    if (!SameParameters({before.Q, {}}, {after.Q, {}})) q_.Stop();
    if (!SameParameters({before.P, {}}, {after.P, {}})) p_.Stop();
}

std::optional<ExtComplex> ParameterMotion::Advance(Parameter which) {
    ParameterAnimation& moving = Moving(which);
    if (!moving.Running()) return std::nullopt;
    return moving.Advance();
}

// LessonProblem checked the paths, so placing them cannot be refused.
void ParameterMotion::Place(const std::optional<DocumentPath>& q, const std::optional<DocumentPath>& p) {
    // Both animations are replaced even when a path is none, so no earlier path outlives the
    // lesson.
    for (const auto& [moving, path] : {std::pair{&q_, &q}, std::pair{&p_, &p}}) {
        *moving = ParameterAnimation{};
        if (*path) moving->Place((*path)->Path, (*path)->Ticks, (*path)->Running);
    }
}

void ParameterMotion::PathsInto(Document& lesson) const {
    for (const auto& [moving, path] : {std::pair{&q_, &lesson.QPath}, std::pair{&p_, &lesson.PPath}})
        if (moving->HasPath()) *path = DocumentPath{moving->Path(), moving->Running(), moving->Ticks()};
}

ParameterMotion::PlaneValue ParameterMotion::PlaneAt(Parameter which, int x, int y, const ParameterPlane& plane,
                                                     ModelHistory& history) {
    // Tested before Stop: a press outside the plane must neither end a running path nor record a
    // step.
    if (!plane.Inside(x, y)) return {};
    const bool stopped = Stop(which, history);
    return {plane.ValueAt(x, y), stopped};
}
