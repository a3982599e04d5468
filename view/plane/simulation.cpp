#include "simulation.h"

#include "fpmath.h"

namespace {

// The step flips at either edge value of a coordinate of a view this many pixels across.
void StraightStep(std::int32_t& coordinate, std::int32_t& step, int extent) {
    const std::int32_t next = coordinate + step;
    if (next >= extent / 2) step = -step;
    if (next <= -extent / 2) step = -step;
    coordinate = next;
}

}  // namespace

std::optional<SimState> SimulationStep(const SimState& state, Motion motion, int viewWidth, int viewHeight) {
    SimState s = state;
    switch (motion) {
    case Motion::Waagerecht:
        StraightStep(s.PointX, s.Step, viewWidth);
        return s;
    case Motion::Senkrecht:
        StraightStep(s.PointY, s.Step, viewHeight);
        return s;
    case Motion::Kreisfoermig: {
        // r = sqrt(x² + y²) with the squares summed in 64 bits, a = atan2(y, x) + OrbitStep,
        // both held as doubles; the point moves to r·(cos a, sin a), rounded.
        const std::int64_t squares = std::int64_t{s.PointX} * s.PointX + std::int64_t{s.PointY} * s.PointY;
        const double r = Sqrt(Real(squares)).ToDouble();
        const double a = (ArcTan2(Real(s.PointY), Real(s.PointX)) + Real(OrbitStep)).ToDouble();
        s.PointX = static_cast<std::int32_t>(Round(Cos(Real(a)) * Real(r)));
        s.PointY = static_cast<std::int32_t>(Round(Sin(Real(a)) * Real(r)));
        return s;
    }
    case Motion::None:
        break;
    }
    return std::nullopt;
}
