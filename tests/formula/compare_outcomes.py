#!/usr/bin/env python3
"""Compares two outputs of corpus_outcomes (say native x86-64 and WebAssembly).

Prints how many pairs agree in failure kind and fault code, and of the pairs where both
give code 0 without failure, how many values agree to a relative 1e-15 (both parts,
relative to the larger magnitude of the pair; NaN with NaN, an infinity with the same
one). Exits 1 when fewer than MIN percent (default 99) agree in kind and code.
  compare_outcomes.py A B [MIN]
"""
import math
import sys


def close(a, b):
    if math.isnan(a) or math.isnan(b):
        return math.isnan(a) and math.isnan(b)
    if math.isinf(a) or math.isinf(b):
        return a == b
    scale = max(abs(a), abs(b))
    return scale == 0 or abs(a - b) <= 1e-15 * scale


def main():
    a_path, b_path = sys.argv[1], sys.argv[2]
    minimum = float(sys.argv[3]) if len(sys.argv) > 3 else 99.0
    total = same_kind = same_code = both_zero = values_close = 0
    with open(a_path) as fa, open(b_path) as fb:
        for la, lb in zip(fa, fb):
            ia, ka, ca, rea, ima = la.split()
            ib, kb, cb, reb, imb = lb.split()
            if ia != ib:
                sys.exit(f"line {total + 1}: index {ia} against {ib}")
            total += 1
            same_kind += ka == kb
            same_code += ka == kb and ca == cb
            if ka == kb == "0" and ca == cb == "0":
                both_zero += 1
                values_close += close(float(rea), float(reb)) and close(float(ima), float(imb))
    if total == 0:
        sys.exit("no pairs")
    agree = 100.0 * same_code / total
    print(f"{total} pairs: failure kind agrees on {100.0 * same_kind / total:.3f} %, kind and code on {agree:.3f} %; "
          f"of {both_zero} with code 0 on both, {values_close} ({100.0 * values_close / max(both_zero, 1):.3f} %) "
          f"agree to 1e-15 relative")
    sys.exit(0 if agree >= minimum else 1)


if __name__ == "__main__":
    main()
