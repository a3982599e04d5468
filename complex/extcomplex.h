// The evaluator's value type, shared by the evaluator, the special functions and the window.
#pragma once

struct ExtComplex {
    long double Re = 0;
    long double Im = 0;
};
