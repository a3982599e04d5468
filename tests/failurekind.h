// The floating-point failure a call ends with, as a value tests can compare.
#pragma once

#include "fpmath.h"

// Numbered as the tests print them: 0 none, 1 invalid, 2 zero divide, 3 overflow, 4 other.
enum class FailureKind { None, Invalid, ZeroDivide, Overflow, Other };

template <class F>
FailureKind FailureOf(F&& f) {
    try {
        f();
    } catch (const EInvalidOp&) {
        return FailureKind::Invalid;
    } catch (const EZeroDivide&) {
        return FailureKind::ZeroDivide;
    } catch (const EOverflow&) {
        return FailureKind::Overflow;
    } catch (...) {
        return FailureKind::Other;
    }
    return FailureKind::None;
}
