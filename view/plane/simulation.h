// One step of the simulation: where the point goes at a tick, as a pure function.
#pragma once

#include <cstdint>
#include <optional>

// The directions of RG2, by item index.
enum class Motion { None = -1, Waagerecht = 0, Senkrecht = 1, Kreisfoermig = 2 };

struct SimState {
    std::int32_t PointX = 0;
    std::int32_t PointY = 0;
    std::int32_t Step = 2;  // SimStep: pixels per tick of the straight motions, signed
    friend bool operator==(const SimState&, const SimState&) = default;
};

inline constexpr long double OrbitStep = 0.03L;  // radians per tick of the circular motion

// The state after one tick in a view of this size; nothing when no motion is chosen.
// The straight motions move by the step and flip it at either edge value, the new
// position using the step from before the flip; the circular motion turns the point
// by OrbitStep about the centre, clockwise on the screen.
std::optional<SimState> SimulationStep(const SimState& state, Motion motion, int viewWidth, int viewHeight);
