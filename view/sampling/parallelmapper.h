// Maps the samples of a drawing on several threads, joined in sample order, so that the
// picture and the failure reported are those of one thread working in order.
#pragma once

#include <cstddef>
#include <functional>

#include "samplemapper.h"

class ParallelMapper : public SampleMapper {
public:
    // `evaluate` must be safe to call from several threads at once. `pace` runs on the
    // calling thread between chunks of its own work (it may throw to abandon the
    // batch; the other threads then stop and are joined first). `cost` is a rough
    // cost of one evaluation (the formula's length, say): the costlier, the smaller
    // the chunks, so that the calling thread paces often enough.
    ParallelMapper(SampleEvaluator evaluate, std::function<void()> pace, std::size_t cost,
                   unsigned threads = 0);

    SampleValue Evaluate(const ExtComplex& z) override;
    MapOutcome Map(std::span<const ExtComplex> z, std::span<SampleValue> out) override;

    std::size_t ChunkSize() const { return chunk_; }

private:
    SampleEvaluator evaluate_;
    std::function<void()> pace_;
    std::size_t chunk_;
    unsigned threads_;
};
