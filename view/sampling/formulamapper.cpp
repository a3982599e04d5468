#include "formulamapper.h"

#include "compiledformula.h"
#include "parallelmapper.h"

SampleValue EvaluateSample(const CompiledFormula& compiled, const ExtComplex& z) {
    SampleValue v;
    v.W = compiled.Evaluate(z, v.Code);
    // The cause of a guard or range fault, for the feedback: such samples are few.
    if (v.Code >= FormulaGuard) {
        FormulaReport report;
        compiled.Evaluate(z, report);
        v.Cause = report.Last.Cause;
    }
    return v;
}

std::unique_ptr<SampleMapper> MakeFormulaMapper(std::shared_ptr<const CompiledFormula> compiled,
                                                std::size_t cost, std::function<void()> pace) {
    // The compiled form may be evaluated on every thread at once.
    return std::make_unique<ParallelMapper>(
        [compiled = std::move(compiled)](const ExtComplex& z) { return EvaluateSample(*compiled, z); },
        std::move(pace), cost);
}

std::unique_ptr<SampleMapper> MakeFormulaMapper(std::string_view formula, std::function<void()> pace,
                                                const FormulaParameters& parameters) {
    auto compiled = std::make_shared<const CompiledFormula>(formula);
    if (!SameParameters(parameters, FormulaParameters{}))
        compiled = std::make_shared<const CompiledFormula>(compiled->WithParameters(parameters));
    return MakeFormulaMapper(std::move(compiled), formula.size(), std::move(pace));
}
