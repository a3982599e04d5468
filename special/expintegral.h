// The plain cartesian pair and the small routines on it that the exponential
// integral works with.
#pragma once

struct PlainComplex {
    double Re = 0;
    double Im = 0;
};

// Each routine copies its inputs first, so an output may be one of its inputs.
double PlainAbs(const PlainComplex& z);
void PlainDiv(const PlainComplex& a, const PlainComplex& b, PlainComplex& q);
void PlainMul(const PlainComplex& a, const PlainComplex& b, PlainComplex& p);
void PlainExp(const PlainComplex& z, PlainComplex& e);
void PlainLn(const PlainComplex& z, PlainComplex& l, int& flag);
