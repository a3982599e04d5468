// The paths along which the values of Q and P can move: a circle, or a segment run back
// and forth, at a bounded speed. Positions depend on the count of 20 ms ticks since the
// start alone (no clock), so the same count always gives the same value.
#pragma once

#include <cstdint>
#include <string>

#include "extcomplex.h"

enum class PathShape { Circle, Segment };

struct ParameterPath {
    PathShape Shape = PathShape::Circle;
    ExtComplex Centre{};       // circle
    long double Radius = 1;    // circle, >= 0
    ExtComplex From{-1, 0};    // segment
    ExtComplex To{1, 0};
    double Speed = 0.25;       // turns of the circle, or passes from one end to the other, per second
};

namespace parameterpath {
inline constexpr double MinSpeed = 0.01;
inline constexpr double MaxSpeed = 10;
inline constexpr int TicksPerSecond = 50;            // the window's timer ticks every 20 ms
inline constexpr long double MaxMagnitude = 1e300;   // the bound of a typed value
}  // namespace parameterpath

// Why the path cannot be run, in the text language; empty when it can. A speed outside
// [MinSpeed, MaxSpeed], a radius below 0 and any number that is not finite or beyond
// MaxMagnitude are refused.
std::string CheckPath(const ParameterPath& path);

// The value `ticks` ticks after the start: the circle starts at centre + radius and runs
// counterclockwise in the plane; the segment starts at From, reaches To after one pass
// and comes back. Quarter turns and the ends of the segment are met exactly.
ExtComplex PathValue(const ParameterPath& path, std::int64_t ticks);

// One parameter's motion: a checked path and the ticks since its start.
class ParameterAnimation {
public:
    // Starts the path from its beginning; a path CheckPath refuses is not started and its
    // message is answered (empty when it started).
    std::string Start(const ParameterPath& path);
    // Puts the path at `ticks` (at least 0) after its start, running or stopped, as a lesson
    // left it; refused like Start, and negative ticks too, leaving everything as it was.
    std::string Place(const ParameterPath& path, std::int64_t ticks, bool running);
    void Stop() { running_ = false; }
    // Whether it holds a path: once started or placed, also after it stopped.
    bool HasPath() const { return hasPath_; }
    bool Running() const { return running_; }
    // One tick on: the value there. Only while running.
    ExtComplex Advance();
    // The value at the current tick.
    ExtComplex Value() const { return PathValue(path_, ticks_); }
    const ParameterPath& Path() const { return path_; }
    std::int64_t Ticks() const { return ticks_; }

private:
    ParameterPath path_;
    std::int64_t ticks_ = 0;
    bool running_ = false;
    bool hasPath_ = false;
};
