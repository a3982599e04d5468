// Q and P moving along their paths, one step per tick, and the click or drag in the small
// plane of either letter, which puts the value there and stops its path.
#pragma once

#include <optional>
#include <string>

#include "document.h"
#include "modelchange.h"
#include "parameterpath.h"
#include "parameterplane.h"

class ModelHistory;

// What a press, a move or the release of the button in the small plane of Q or P did
// (Model::ParameterPlanePress and the rest): the views to draw anew, whether it was
// inside the plane (the value there was taken: the letter's field shows it) and whether
// it stopped the letter's running path (the controls of the motion follow).
struct PlaneAnswer {
    unsigned Redraw = RedrawNone;
    bool Inside = false;
    bool Stopped = false;
};

class ParameterMotion {
public:
    const ParameterAnimation& Animation(Parameter which) const { return which == Parameter::Q ? q_ : p_; }
    bool Animating() const { return q_.Running() || p_.Running(); }
    // Starts the letter's path from its beginning: empty when it runs, else why it cannot
    // (nothing changed); the value to set is then Animation(which).Value().
    std::string Start(Parameter which, const ParameterPath& path) { return Moving(which).Start(path); }
    // Stops the letter's running path where it is: a step in `history` from the path's
    // beginning to there. False when it was not running.
    bool Stop(Parameter which, ModelHistory& history);
    // Both stopped, without a step.
    void StopAll() {
        q_.Stop();
        p_.Stop();
    }
    // A value put back by undo stops the letter's path, without a step.
    void StopChanged(const FormulaParameters& before, const FormulaParameters& after);
    // One tick on for a running path: its next value; none when the letter does not move.
    std::optional<ExtComplex> Advance(Parameter which);

    // The paths of a lesson: placed at their ticks, running or not (none: no path).
    void Place(const std::optional<DocumentPath>& q, const std::optional<DocumentPath>& p);
    // The paths started, running or stopped, with their ticks, into a lesson.
    void PathsInto(Document& lesson) const;

    // The small plane: a press or a move of the button at (x, y). Outside the plane nothing
    // is taken; inside, the letter's path is stopped (a step in `history`) and the value
    // there is answered, for the model to set.
    struct PlaneValue {
        std::optional<ExtComplex> Value;  // none: outside the plane
        bool Stopped = false;             // a running path was stopped
    };
    PlaneValue PlaneAt(Parameter which, int x, int y, const ParameterPlane& plane, ModelHistory& history);

private:
    ParameterAnimation& Moving(Parameter which) { return which == Parameter::Q ? q_ : p_; }

    ParameterAnimation q_;
    ParameterAnimation p_;
};
