// A formula read once and then evaluated at many points.
//
// The constructor reads the text the way EvaluateFormula does, in the same order, and
// keeps what the reading would do as a short program: the operations with their
// operands, the faults the reading itself finds, and where the reading ends. Evaluating
// runs that program. For every text and every point the result is the one EvaluateFormula
// gives, bit for bit, with the same fault code, the same fault report and the same
// floating-point failure (EInvalidOp, EZeroDivide, EOverflow).
//
// Q and P read the object's parameters: zero for an object built from text, other values
// for one made by WithParameters, which shares the program.
//
// The object does not change after construction: one object may be evaluated on several
// threads at once. An evaluation allocates nothing on the heap (a program with more than
// a few dozen values waiting at once keeps them in a buffer of its thread that grows
// once), copies no text and looks up no name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>

#include "fktkomplex.h"

struct CompiledProgram;  // the program the reading left (internal)

class CompiledFormula {
public:
    // Reads the formula (8-bit Windows-1252 text). Time and memory are linear in its
    // length; nothing of the arithmetic runs yet, except what does not depend on Z and
    // can neither fail nor fault. Only std::bad_alloc or, for texts of 2^29 characters
    // or more, std::length_error leave it.
    explicit CompiledFormula(std::string_view text);

    // Every evaluation reads Q and P as Parameters().

    // The value at z; code receives the fault code (what FormulaError would hold), also
    // when a floating-point failure leaves. FormulaError is not touched.
    ExtComplex Evaluate(const ExtComplex& z, std::uint8_t& code) const;

    // The value at z with the report of EvaluateFormula(text, z, report). FormulaError is
    // not touched.
    ExtComplex Evaluate(const ExtComplex& z, FormulaReport& report) const;

    // The value at z, setting this thread's FormulaError as EvaluateFormula does.
    ExtComplex Evaluate(const ExtComplex& z) const;

    // This formula with other values of Q and P; shares the program (cheap, no re-reading).
    CompiledFormula WithParameters(const FormulaParameters& parameters) const;
    const FormulaParameters& Parameters() const { return parameters_; }
    // Whether the text reads Q or P at all (a P that is not the last character does not
    // count): when false, no value of Q or P changes any result, and a front end need not
    // redraw.
    bool ReadsParameters() const;

    // Number of steps of the program (for tests and figures).
    std::size_t Steps() const;

private:
    std::shared_ptr<const CompiledProgram> program_;
    FormulaParameters parameters_;
};
