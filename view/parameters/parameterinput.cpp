#include "parameterinput.h"

#include "complexinput.h"
#include "texts.h"

namespace {

// One field: its value, or the message "name: why" in `message`.
std::optional<ExtComplex> ReadField(const std::string& name, const std::string& text, std::string& message) {
    ComplexInput input = ReadComplexValue(text);
    if (input.Ok) return input.Value;
    message = Fill(Tr("ParameterDialog", "%1: %2"), {name, input.Message});
    return std::nullopt;
}

}  // namespace

PathInput ReadPathFields(const PathFields& fields) {
    PathInput out;
    ParameterPath path;
    path.Shape = fields.Shape;
    path.Speed = fields.Speed;
    if (fields.Shape == PathShape::Circle) {
        const auto centre = ReadField(Tr("ParameterDialog", "Mitte"), fields.Centre, out.Message);
        if (!centre) return out;
        const auto radius = ReadField(Tr("ParameterDialog", "Radius"), fields.Radius, out.Message);
        if (!radius) return out;
        if (radius->Im != 0) {
            out.Message = Tr("ParameterDialog", "Radius: eine reelle Zahl ab 0 wird gebraucht.");
            return out;
        }
        path.Centre = *centre;
        path.Radius = radius->Re;
    } else {
        const auto from = ReadField(Tr("ParameterDialog", "von"), fields.From, out.Message);
        if (!from) return out;
        const auto to = ReadField(Tr("ParameterDialog", "bis"), fields.To, out.Message);
        if (!to) return out;
        path.From = *from;
        path.To = *to;
    }
    out.Message = CheckPath(path);
    if (out.Message.empty()) out.Path = path;
    return out;
}

ParameterInput ReadParameterValue(const std::string& name, const std::string& text) {
    ParameterInput out;
    out.Value = ReadField(name, text, out.Message);
    return out;
}

std::string ParameterValueText(const ExtComplex& value) { return FormatAsValue(value, 6); }
