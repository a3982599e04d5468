/*
 * Counts samples and their guard or range faults by cause, then words the counts as one German
 * message, most frequent cause first.
 */
#include "sampletally.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "numberformat.h"

void TallySample(SampleTally& tally, const FormulaReport& report) {
    ++tally.Samples;
    if (IsGuardOrRange(report.Last.Code)) ++tally.Faults[report.Last.Cause];
}

FormulaMessage DescribeSamples(const SampleTally& tally) {
    std::vector<std::pair<FaultCause, std::size_t>> causes;
    for (const auto& [cause, count] : tally.Faults)
        if (count > 0 && IsGuardOrRange(FaultCode(cause))) causes.emplace_back(cause, count);
    if (causes.empty()) return {};
    // Equal counts keep the order of Faults. The largest must come first: the total and the
    // message's kind are read from the front.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // No count can exceed the total: 0 samples with 3 faults gives 3.
    const std::size_t total = std::max(tally.Samples, causes.front().second);
    std::string s;
    for (const auto& [cause, count] : causes) {
        if (!s.empty()) s += "; ";
        s += FaultCauseText(cause) + " an ";
        // A total of 1 goes to the other branch, which has the singular.
        if (count == total && total > 1)
            s += "allen " + FormatCount(total) + " Punkten";
        else
            s += FormatCount(count) + " von " + FormatCount(total) + (total == 1 ? " Punkt" : " Punkten");
        s += ": Ersatzwert " + SubstituteText(cause);
    }
    return {KindOf(FaultCode(causes.front().first)), 0, s};
}

