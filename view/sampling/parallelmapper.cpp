#include "parallelmapper.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "vectorstate.h"

namespace {

constexpr std::size_t MaxChunk = 64;          // samples; small enough to share out evenly
constexpr std::size_t WorkPerChunk = 4096;    // cost units (characters of the formula) per chunk

// The batch being mapped: chunks are taken in order by whichever thread is free; the
// failure of the lowest sample wins.
struct Batch {
    std::span<const ExtComplex> z;
    std::span<SampleValue> out;
    const SampleEvaluator& evaluate;
    std::size_t chunk;
    std::atomic<std::size_t> next{0};
    std::atomic<bool> stop{false};
    std::mutex failureLock;
    std::size_t failedAt;
    std::exception_ptr failure;

    Batch(std::span<const ExtComplex> zs, std::span<SampleValue> outs, const SampleEvaluator& f, std::size_t c)
        : z(zs), out(outs), evaluate(f), chunk(c), failedAt(zs.size()) {}

    std::size_t FailedAt() {
        const std::lock_guard lock(failureLock);
        return failedAt;
    }

    // Maps the next chunk; false when there is none left worth mapping.
    bool MapChunk() {
        if (stop.load(std::memory_order_relaxed)) return false;
        const std::size_t begin = next.fetch_add(chunk, std::memory_order_relaxed);
        if (begin >= z.size() || begin > FailedAt()) return false;
        const std::size_t end = std::min(z.size(), begin + chunk);
        for (std::size_t i = begin; i < end; ++i) {
            try {
                out[i] = evaluate(z[i]);
            } catch (...) {
                const std::lock_guard lock(failureLock);
                if (i < failedAt) {
                    failedAt = i;
                    failure = std::current_exception();
                }
                break;  // nothing after a failure counts
            }
        }
        return true;
    }
};

// Joins the helper threads however the calling thread leaves.
struct Crew {
    Batch& batch;
    std::vector<std::thread> threads;
    ~Crew() {
        batch.stop = true;
        for (std::thread& t : threads) t.join();
    }
};

}  // namespace

ParallelMapper::ParallelMapper(SampleEvaluator evaluate, std::function<void()> pace, std::size_t cost,
                               unsigned threads)
    : evaluate_(std::move(evaluate)),
      pace_(std::move(pace)),
      chunk_(std::clamp<std::size_t>(WorkPerChunk / (cost + 1), 1, MaxChunk)),
      threads_(threads != 0 ? threads : std::max(1u, std::thread::hardware_concurrency())) {}

SampleValue ParallelMapper::Evaluate(const ExtComplex& z) {
    if (pace_) pace_();
    ClearVectorState();
    return evaluate_(z);
}

MapOutcome ParallelMapper::Map(std::span<const ExtComplex> z, std::span<SampleValue> out) {
    Batch batch(z, out, evaluate_, chunk_);
    {
        Crew crew{batch, {}};
        const std::size_t chunks = (z.size() + chunk_ - 1) / chunk_;
        const unsigned helpers = static_cast<unsigned>(std::min<std::size_t>(threads_ - 1, chunks > 0 ? chunks - 1 : 0));
        for (unsigned t = 0; t < helpers; ++t) {
            crew.threads.emplace_back([&batch] {
                while (batch.MapChunk()) {
                }
            });
        }
        do {
            if (pace_) pace_();
            ClearVectorState();
        } while (batch.MapChunk());
    }
    return {batch.failedAt, batch.failure};
}
