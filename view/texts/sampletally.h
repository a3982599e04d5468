// The guard and range faults among the samples of one drawing, counted and told.
// Plain C++ without Qt; UTF-8.
#pragma once

#include <cstddef>
#include <map>

#include "faulttexts.h"
#include "fktkomplex.h"

// The faults of the samples of one drawing.
struct SampleTally {
    std::size_t Samples = 0;
    // For each sample whose last fault has code 2 or 4: that fault's cause, counted.
    std::map<FaultCause, std::size_t> Faults;
};

// Counts one sample with its report (Samples + 1, and its last fault if code 2 or 4).
void TallySample(SampleTally& tally, const FormulaReport& report);

// The guard and range faults of a drawing: the most frequent cause first, with its count
// among the samples and its substitute value ("Division durch null an 12 von 3.492
// Punkten: Ersatzwert 1E10"), then the others by falling count after "; ". Kind Guard or
// Range after the most frequent cause's code; None (empty) without such faults. Causes of
// other codes are not counted.
FormulaMessage DescribeSamples(const SampleTally& tally);
