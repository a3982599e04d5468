#include "formulamapper.h"

#include "compiledformula.h"
#include "parallelmapper.h"

std::unique_ptr<SampleMapper> MakeFormulaMapper(std::string_view formula, std::function<void()> pace) {
    // Read once; the compiled form may be evaluated on every thread at once.
    auto compiled = std::make_shared<const CompiledFormula>(formula);
    return std::make_unique<ParallelMapper>(
        [compiled](const ExtComplex& z) {
            SampleValue v;
            v.W = compiled->Evaluate(z, v.Code);
            // The cause of a guard or range fault, for the feedback: such samples are few.
            if (v.Code >= FormulaGuard) {
                FormulaReport report;
                compiled->Evaluate(z, report);
                v.Cause = report.Last.Cause;
            }
            return v;
        },
        std::move(pace), formula.size());
}
