// The seam between the W drawing and the formula: maps Z-plane samples to W values.
#pragma once

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <span>

#include "extcomplex.h"
#include "fktkomplex.h"

// One sample's image, the evaluator's fault code for it and, for a code of 2 or 4, the
// cause of its last fault.
struct SampleValue {
    ExtComplex W;
    std::uint8_t Code = 0;
    FaultCause Cause = FaultCause::None;
};

// How far a batch got: samples [0, Done) are evaluated; when Failure is set, sample Done
// raised it and nothing after it counts.
struct MapOutcome {
    std::size_t Done = 0;
    std::exception_ptr Failure;
};

class SampleMapper {
public:
    virtual ~SampleMapper() = default;
    virtual SampleValue Evaluate(const ExtComplex& z) = 0;
    // All samples in order; by default one after another.
    virtual MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out);
};

using SampleEvaluator = std::function<SampleValue(const ExtComplex& z)>;

// A mapper over a plain callable, one sample at a time.
class CallableMapper : public SampleMapper {
public:
    explicit CallableMapper(SampleEvaluator evaluate) : evaluate_(std::move(evaluate)) {}
    SampleValue Evaluate(const ExtComplex& z) override { return evaluate_(z); }

private:
    SampleEvaluator evaluate_;
};
