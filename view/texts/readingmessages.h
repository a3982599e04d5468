// What the reading of a formula text found: syntax faults, a rest never read, the guard
// and range faults at the point. Plain C++ without Qt; UTF-8, formula texts quoted as
// short excerpts (formulaquote.h).
#pragma once

#include <string_view>

#include "faulttexts.h"
#include "fktkomplex.h"

// What the reading of `text` found, from the report of one evaluation of it (at the point;
// the report's syntax faults and its stop do not depend on the point). In this order:
//  1. a syntax fault: the report's first fault if it has code 1, else its last one. When
//     it is an unexpected character that ended the whole formula, the message is about the
//     unread rest (kind UnreadRest) instead;
//  2. a rest that is never read (report.StopPos), with the reason;
//  3. a last character that is never read: the reader never reads the last character as
//     an operator, so in "2Z" the "Z" and in "Z+" the "+" are dropped without a fault
//     (a final closer or blank is harmless and not mentioned). This reads the text once
//     more with one character appended;
//  4. the guard or range fault at the point: the first fault, and the last one when it
//     differs (each with its substitute value);
//  5. nothing (kind None).
FormulaMessage DescribeReading(std::string_view text, const FormulaReport& report);
