// What the window tells the user about the formula and the point, one topic a header:
// numbers in the text language's notation (numberformat.h), quoted pieces of the formula
// (formulaquote.h), names of faults and failures (faulttexts.h), the reading of the
// formula (readingmessages.h), the faults among a drawing's samples (sampletally.h) and
// the values at the point (pointreadout.h).
//
// Everything here is plain C++ without Qt: pure functions of their arguments. Every
// returned string is UTF-8; formula texts come in as 8-bit Windows-1252 bytes and are
// quoted only as short excerpts.
#pragma once

#include "faulttexts.h"
#include "formulaquote.h"
#include "numberformat.h"
#include "pointreadout.h"
#include "readingmessages.h"
#include "sampletally.h"
