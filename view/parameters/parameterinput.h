// The fields of a path of Q or P as typed (centre and radius of a circle, the ends of a
// segment, the speed) read into a path, with the first refusal as the user sees it, so
// that every front end reads them by the same rules: each number as ReadComplexValue
// reads a typed value, a radius real and not negative, the path then as CheckPath wants it.
// Plain C++ without Qt; texts 8-bit Windows-1252 in, UTF-8 in the text language out.
#pragma once

#include <optional>
#include <string>

#include "extcomplex.h"
#include "parameterpath.h"

struct PathFields {
    PathShape Shape = PathShape::Circle;
    std::string Centre = "0";  // circle
    std::string Radius = "1";
    std::string From = "-1";   // segment
    std::string To = "1";
    double Speed = ParameterPath{}.Speed;
};

struct PathInput {
    std::optional<ParameterPath> Path;  // when every field was read and the path can run
    std::string Message;                // why not: "Radius: …", or CheckPath's message
};

// Reads the fields the shape uses (the others are not looked at).
PathInput ReadPathFields(const PathFields& fields);

// A typed value of Q or P ("Q" or "P" as `name`): the value, or the message "Q: …".
struct ParameterInput {
    std::optional<ExtComplex> Value;
    std::string Message;
};
ParameterInput ReadParameterValue(const std::string& name, const std::string& text);

// A value as the fields of Q, P and their paths show it, to be typed over: six significant
// digits with a decimal comma, within 1E-4 .. 1E6 in magnitude without a power, beyond as
// m*10^k (the language has no exponent notation): "0,5-0,25*I", "1,5*10^(-7)", "2*10^8".
// Each part is rounded from its double, half away from zero. The one formatter of these
// fields for every front end.
std::string ParameterValueText(const ExtComplex& value);
