/*
 * Counts faults over many samples and puts the counts into one sentence. TallySample is called
 * once per evaluated sample, and DescribeSamples reads the finished tally without changing it.
 */
#include "sampletally.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "numberformat.h"
#include "texts.h"

void TallySample(SampleTally& tally, const FormulaReport& report) {
    ++tally.Samples;
    // A sample adds to at most one cause, so the counts together do not exceed Samples.
    if (IsGuardOrRange(report.Last.Code)) ++tally.Faults[report.Last.Cause];
}

FormulaMessage DescribeSamples(const SampleTally& tally) {
    std::vector<std::pair<FaultCause, std::size_t>> causes;
    for (const auto& [cause, count] : tally.Faults)
        if (count > 0 && IsGuardOrRange(FaultCode(cause))) causes.emplace_back(cause, count);
    if (causes.empty()) return {};
    // Stable, so causes with equal counts keep the key order of the map and the same tally gives
    // the same text.
    std::stable_sort(causes.begin(), causes.end(),
                     [](const auto& a, const auto& b) { return a.second > b.second; });
    // Keeps a count from exceeding its total, even in a tally whose Samples was set too low.
    const std::size_t total = std::max(tally.Samples, causes.front().second);
    std::string s;
    for (const auto& [cause, count] : causes) {
        if (!s.empty()) s += "; ";
        const std::string what = FaultCauseText(cause), substitute = SubstituteText(cause);
        // A single sample is left to the next branch, which has the singular wording.
        if (count == total && total > 1)
            s += Fill(Tr("Faults", "%1 an allen %2 Punkten: Ersatzwert %3"), {what, FormatCount(total), substitute});
        else if (total == 1)
            s += Fill(Tr("Faults", "%1 an %2 von %3 Punkt: Ersatzwert %4"),
                      {what, FormatCount(count), FormatCount(total), substitute});
        else
            s += Fill(Tr("Faults", "%1 an %2 von %3 Punkten: Ersatzwert %4"),
                      {what, FormatCount(count), FormatCount(total), substitute});
    }
    return {KindOf(FaultCode(causes.front().first)), 0, s};
}

