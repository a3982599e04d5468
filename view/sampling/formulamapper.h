// The W view's formula: read once per drawing, its samples spread over every core.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "fktkomplex.h"
#include "samplemapper.h"

class CompiledFormula;

// A mapper for the formula text with these values of Q and P; `pace` runs on the calling
// thread as the samples go.
std::unique_ptr<SampleMapper> MakeFormulaMapper(std::string_view formula, std::function<void()> pace,
                                                const FormulaParameters& parameters = {});
// The same for a formula compiled already.
std::unique_ptr<SampleMapper> MakeFormulaMapper(std::shared_ptr<const CompiledFormula> compiled,
                                                std::size_t cost, std::function<void()> pace);
// One evaluation with its code and, for a guard or range fault, its cause.
SampleValue EvaluateSample(const CompiledFormula& compiled, const ExtComplex& z);
