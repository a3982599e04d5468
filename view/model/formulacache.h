// The compiled formula as the drawings use it: compiled once per text, and with the values
// of Q and P put in once per text and values.
#pragma once

#include <memory>
#include <string>

#include "compiledformula.h"

class FormulaCache {
public:
    // The formula of this text, compiled anew only when the text changed.
    const std::shared_ptr<const CompiledFormula>& Compiled(const std::string& formula);
    // The formula with these values of Q and P: the text's own object for zero values.
    std::shared_ptr<const CompiledFormula> WithParameters(const std::string& formula,
                                                          const FormulaParameters& parameters);
    // Whether the formula reads Q or P; a text other than the cached one is compiled for
    // the question alone and not kept.
    bool ReadsParameters(const std::string& formula) const;

private:
    std::shared_ptr<const CompiledFormula> compiled_;  // of compiledText_
    std::string compiledText_;
    std::shared_ptr<const CompiledFormula> withParameters_;  // withBase_ with parameters_
    std::shared_ptr<const CompiledFormula> withBase_;
    FormulaParameters parameters_;
};
