/*
 * Keeps one compiled formula and one variant with parameter values, each replaced when its key
 * changes.
 */
#include "formulacache.h"

const std::shared_ptr<const CompiledFormula>& FormulaCache::Compiled(const std::string& formula) {
    if (!compiled_ || compiledText_ != formula) {
        // Dropped before compiling: if the constructor throws, the next call finds null and
        // compiles again, instead of returning the old formula under the new text.
        compiled_.reset();
        compiledText_ = formula;
        compiled_ = std::make_shared<const CompiledFormula>(formula);
    }
    return compiled_;
}

std::shared_ptr<const CompiledFormula> FormulaCache::WithParameters(const std::string& formula,
                                                                    const FormulaParameters& parameters) {
    const std::shared_ptr<const CompiledFormula>& text = Compiled(formula);
    if (SameParameters(parameters, FormulaParameters{})) return text;
    // The base is compared by pointer, so a recompiled text also renews the variant; holding the
    // base keeps its address from being reused.
    if (!withParameters_ || withBase_ != text || !SameParameters(parameters_, parameters)) {
        withParameters_.reset();
        withParameters_ = std::make_shared<const CompiledFormula>(text->WithParameters(parameters));
        withBase_ = text;
        parameters_ = parameters;
    }
    return withParameters_;
}

bool FormulaCache::ReadsParameters(const std::string& formula) const {
    return compiled_ && compiledText_ == formula ? compiled_->ReadsParameters()
                                                 : CompiledFormula(formula).ReadsParameters();
}
