#!/usr/bin/env python3
"""Compares two outputs of corpus_outcomes (say native x86-64 and WebAssembly).

Prints how many pairs agree in failure kind and fault code, and of the pairs where both
give code 0 without failure, how many values agree to a relative 1e-15 (both parts,
relative to the larger magnitude of the pair; NaN with NaN, an infinity with the same
one): over the whole corpus, and over the pairs whose input (point, Q and P rounded to
doubles) is the same in both (points of arbitrary bits are other values in another long
double format). Exits 1 when, of the pairs with the same input, fewer than KIND percent
(default 99) agree in failure kind, fewer than CODE percent (default 98) in kind and
code, or (when VALUE is given) fewer than VALUE percent of those with code 0 on both in
value. The formats carry 64 (x87) and 113 (binary128) significant bits, so results
differ in their last bits, and values near a guard's bound, a pole or the edge of a
range can fall on its other side in one of them.
  compare_outcomes.py A B [KIND [CODE [VALUE]]]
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


class Tally:
    def __init__(self):
        self.total = self.same_kind = self.same_code = self.both_zero = self.values_close = 0

    def add(self, a, b):
        self.total += 1
        self.same_kind += a[1] == b[1]
        self.same_code += a[1] == b[1] and a[2] == b[2]
        if a[1] == b[1] == "0" and a[2] == b[2] == "0":
            self.both_zero += 1
            self.values_close += close(float(a[3]), float(b[3])) and close(float(a[4]), float(b[4]))

    def report(self, what):
        print(f"{what}: {self.total} pairs; failure kind agrees on {100.0 * self.same_kind / max(self.total, 1):.3f} %, "
              f"kind and code on {100.0 * self.same_code / max(self.total, 1):.3f} %; of {self.both_zero} with code 0 "
              f"on both, {100.0 * self.values_close / max(self.both_zero, 1):.3f} % agree to 1e-15 relative")


def main():
    a_path, b_path = sys.argv[1], sys.argv[2]
    kind_minimum = float(sys.argv[3]) if len(sys.argv) > 3 else 99.0
    code_minimum = float(sys.argv[4]) if len(sys.argv) > 4 else 98.0
    value_minimum = float(sys.argv[5]) if len(sys.argv) > 5 else 0.0
    everything = Tally()
    same_input = Tally()
    with open(a_path) as fa, open(b_path) as fb:
        for la, lb in zip(fa, fb):
            a = la.split()
            b = lb.split()
            if a[0] != b[0]:
                sys.exit(f"line {everything.total + 1}: index {a[0]} against {b[0]}")
            everything.add(a, b)
            if a[5] == b[5]:
                same_input.add(a, b)
    if everything.total == 0:
        sys.exit("no pairs")
    everything.report("whole corpus")
    same_input.report("same input")
    kind = 100.0 * same_input.same_kind / max(same_input.total, 1)
    code = 100.0 * same_input.same_code / max(same_input.total, 1)
    value = 100.0 * same_input.values_close / max(same_input.both_zero, 1)
    sys.exit(0 if kind >= kind_minimum and code >= code_minimum and value >= value_minimum else 1)


if __name__ == "__main__":
    main()
