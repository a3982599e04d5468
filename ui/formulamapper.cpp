#include "formulamapper.h"

#include "fktkomplex.h"
#include "parallelmapper.h"

std::unique_ptr<SampleMapper> MakeFormulaMapper(std::string_view formula, std::function<void()> pace) {
    // The re-reading evaluator keeps its state per module: one thread only.
    return std::make_unique<ParallelMapper>(
        [formula](const ExtComplex& z) {
            const ExtComplex w = EvaluateFormula(formula, z);
            return SampleValue{w, FormulaError};
        },
        std::move(pace), formula.size(), 1);
}
