#include "samplemapper.h"

#include <exception>

// One sample after the other; a failure ends the mapping at its sample.
MapOutcome SampleMapper::Map(std::span<const ExtComplex> z, std::span<SampleValue> out) {
    for (std::size_t i = 0; i < z.size(); ++i) {
        try {
            out[i] = Evaluate(z[i]);
        } catch (...) {
            return {i, std::current_exception()};
        }
    }
    return {z.size(), nullptr};
}
