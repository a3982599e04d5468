// The plane-to-pixel mapping and the simulation step, without drawing anything.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fpmath.h"
#include "planemapping.h"
#include "simulation.h"

namespace {

// --- mapping ---------------------------------------------------------------------------

struct MappingCase {
    const char* Name;
    long double Re, Im;
    double Zoom;
    double X, Y;  // exact pixel position
};

class Mapping : public testing::TestWithParam<MappingCase> {};

// At 502 x 622: centre (251, 311), 210 pixels per unit divided by the zoom; the inverse
// gives the plane point back.
TEST_P(Mapping, ForwardAndInverseAgree) {
    const MappingCase& c = GetParam();
    const PlaneMapping m = PlaneMapping::Of(502, 622, c.Zoom);
    EXPECT_EQ(m.PixelX(c.Re), c.X);
    EXPECT_EQ(m.PixelY(c.Im), c.Y);
    EXPECT_NEAR(static_cast<double>(m.PlaneX(c.X)), static_cast<double>(c.Re), 1e-12);
    EXPECT_NEAR(static_cast<double>(m.PlaneY(c.Y)), static_cast<double>(c.Im), 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    Views, Mapping,
    testing::Values(MappingCase{"Origin", 0, 0, 1.0, 251, 311}, MappingCase{"One", 1, 0, 1.0, 461, 311},
                    MappingCase{"I", 0, 1, 1.0, 251, 101}, MappingCase{"MinusOneMinusI", -1, -1, 1.0, 41, 521},
                    MappingCase{"ZoomedOut", 1, 1, 2.0, 356, 206},
                    MappingCase{"ZoomedIn", -0.5L, 0.25L, 0.5, 41, 206}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(Mapping, UnitPixelsIsTenTenthsOverTheZoom) {
    EXPECT_EQ(PlaneMapping::Of(502, 622).UnitPixels().Raw(), 210.0L);
    // One press of S46: 1 / 1.1 held as a double; s = 231 up to rounding.
    const double zoom = static_cast<double>(1.0L / 1.1L);
    EXPECT_NEAR(static_cast<double>(PlaneMapping::Of(502, 622, zoom).UnitPixels().Raw()), 231.0, 1e-9);
}

// --- simulation step -------------------------------------------------------------------

struct Swing {
    const char* Case;
    Motion Direction;
    int Start;  // PointX or PointY
    int Step;
    int Ticks;
    int Extreme;    // farthest value reached
    int StepAfter;  // SimStep afterwards
};

class SwingTest : public testing::TestWithParam<Swing> {};

TEST_P(SwingTest, TurnsOneStepPastTheEdge) {
    const Swing& s = GetParam();
    const bool across = s.Direction == Motion::Waagerecht;
    SimState state{across ? s.Start : 0, across ? 0 : s.Start, s.Step};
    int extreme = s.Start;
    for (int i = 0; i < s.Ticks; ++i) {
        state = *SimulationStep(state, s.Direction, 502, 622);
        const int moving = across ? state.PointX : state.PointY;
        extreme = s.Step > 0 ? std::max(extreme, moving) : std::min(extreme, moving);
    }
    EXPECT_EQ(extreme, s.Extreme);
    EXPECT_EQ(state.Step, s.StepAfter);
    EXPECT_EQ(across ? state.PointY : state.PointX, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Motions, SwingTest,
    testing::Values(Swing{"RightEdge", Motion::Waagerecht, 244, 2, 8, 252, -2},
                    Swing{"LeftEdge", Motion::Waagerecht, -244, -2, 8, -252, 2},
                    Swing{"OddStart", Motion::Waagerecht, 245, 2, 8, 251, -2},
                    Swing{"BottomEdge", Motion::Senkrecht, 304, 2, 8, 312, -2},
                    Swing{"TopEdge", Motion::Senkrecht, -304, -2, 8, -312, 2},
                    Swing{"NotYetAtEdge", Motion::Waagerecht, 200, 2, 8, 216, 2}),
    [](const auto& info) { return std::string(info.param.Case); });

TEST(SimulationStep, FullSwingSpansTheView) {
    SimState s;
    int lo = 0, hi = 0;
    for (int i = 0; i < 380; ++i) {
        s = *SimulationStep(s, Motion::Waagerecht, 502, 622);
        lo = std::min(lo, s.PointX);
        hi = std::max(hi, s.PointX);
    }
    EXPECT_EQ(hi, 252);
    EXPECT_EQ(lo, -252);
}

TEST(SimulationStep, CircularMotionTurnsClockwiseOnScreen) {
    EXPECT_EQ(*SimulationStep({0, 0, 2}, Motion::Kreisfoermig, 502, 622), (SimState{0, 0, 2}));  // r = 0
    SimState s = *SimulationStep({100, 0, 2}, Motion::Kreisfoermig, 502, 622);
    EXPECT_EQ(s, (SimState{100, 3, 2}));  // 100 cos 0.03 = 99.955, 100 sin 0.03 = 2.9996 downward
    for (int i = 0; i < 52; ++i) s = *SimulationStep(s, Motion::Kreisfoermig, 502, 622);  // a quarter turn
    EXPECT_NEAR(s.PointX, 0, 6);
    EXPECT_NEAR(s.PointY, 100, 3);
}

TEST(SimulationStep, NoMotionMovesNothing) {
    EXPECT_FALSE(SimulationStep({5, 6, 2}, Motion::None, 502, 622).has_value());
}

}  // namespace

// --- samples on several threads ------------------------------------------------------------

#include "parallelmapper.h"

namespace {

std::vector<ExtComplex> Line(std::size_t n) {
    std::vector<ExtComplex> z(n);
    for (std::size_t i = 0; i < n; ++i) z[i] = {static_cast<long double>(i), -static_cast<long double>(i)};
    return z;
}

// A thread-safe stand-in for the evaluator: fails at the given samples, with a code
// that depends on the sample.
SampleEvaluator FailingAt(std::vector<std::pair<long double, int>> failures) {
    return [failures](const ExtComplex& z) {
        for (const auto& [at, kind] : failures) {
            if (z.Re == at) {
                if (kind == 0) throw EOverflow();
                throw EInvalidOp();
            }
        }
        return SampleValue{{z.Re * 2, z.Im + 1}, static_cast<std::uint8_t>(static_cast<long long>(z.Re) % 3)};
    };
}

TEST(ParallelMapper, GivesWhatOneThreadGivesInOrder) {
    const std::vector<ExtComplex> z = Line(20000);
    for (const unsigned threads : {1u, 2u, 4u}) {
        ParallelMapper mapper(FailingAt({}), nullptr, 1, threads);
        std::vector<SampleValue> out(z.size());
        const MapOutcome outcome = mapper.Map(z, out);
        EXPECT_EQ(outcome.Done, z.size());
        EXPECT_FALSE(outcome.Failure);
        for (std::size_t i = 0; i < z.size(); ++i) {
            ASSERT_EQ(out[i].W.Re, z[i].Re * 2) << i;
            ASSERT_EQ(out[i].W.Im, z[i].Im + 1) << i;
            ASSERT_EQ(out[i].Code, i % 3) << i;
        }
    }
}

// Of several failing samples the first in order is reported, whichever thread met it
// first, with the samples before it mapped.
TEST(ParallelMapper, ReportsTheFirstFailingSampleInOrder) {
    const std::vector<ExtComplex> z = Line(20000);
    for (const unsigned threads : {1u, 2u, 4u}) {
        ParallelMapper mapper(FailingAt({{15000, 0}, {7001, 1}, {19999, 0}}), nullptr, 1, threads);
        std::vector<SampleValue> out(z.size());
        const MapOutcome outcome = mapper.Map(z, out);
        ASSERT_EQ(outcome.Done, 7001u);
        ASSERT_TRUE(outcome.Failure);
        EXPECT_THROW(std::rethrow_exception(outcome.Failure), EInvalidOp);
        for (std::size_t i = 0; i < outcome.Done; ++i) ASSERT_EQ(out[i].W.Re, z[i].Re * 2) << i;
    }
}

// The calling thread paces itself between chunks; a pace that throws abandons the batch
// and the other threads are joined before it leaves.
TEST(ParallelMapper, PacesTheCallingThreadAndCanBeAbandoned) {
    const std::vector<ExtComplex> z = Line(5000);
    std::vector<SampleValue> out(z.size());
    int paces = 0;
    ParallelMapper alone(FailingAt({}), [&] { ++paces; }, 6, 1);  // chunks of 64
    alone.Map(z, out);
    EXPECT_GE(paces, 5000 / 64 + 1);  // before each chunk it takes
    // A pace that throws leaves at once; the other thread is joined before.
    struct Abandon {};
    for (int at : {1, 3}) {
        paces = 0;
        ParallelMapper mapper(FailingAt({}), [&] { if (++paces == at) throw Abandon(); }, 6, 1);
        EXPECT_THROW(mapper.Map(z, out), Abandon);
        EXPECT_EQ(paces, at);
    }
    ParallelMapper crew(FailingAt({}), [] { throw Abandon(); }, 6, 2);
    EXPECT_THROW(crew.Map(z, out), Abandon);
    // A costly formula gets chunks of one sample, so it paces at every sample.
    EXPECT_EQ(ParallelMapper(FailingAt({}), nullptr, 30000, 2).ChunkSize(), 1u);
    EXPECT_EQ(ParallelMapper(FailingAt({}), nullptr, 6, 2).ChunkSize(), 64u);
}

}  // namespace
