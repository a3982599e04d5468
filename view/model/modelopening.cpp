// Opening a lesson or an example, typing Q or P and starting a path: what the window and
// the page both do, decided here once. Each answers all a front end shows: the views to
// draw anew and the controls to set, or the message of a refusal that changed nothing.
#include "model.h"

#include "examples.h"
#include "texts.h"

namespace {

const char* Letter(Parameter which) { return which == Parameter::Q ? "Q" : "P"; }

}  // namespace

LessonOpened Model::OpenLesson(std::string_view text, std::string_view name) {
    return OpenLesson(ReadLesson(text), name);
}

LessonOpened Model::OpenLesson(const LessonResult& read, std::string_view name) {
    LessonOpened out;
    if (!read) {
        out.Message = read.Message;
        return out;
    }
    std::string refused;
    out.Redraw = ApplyLesson(*read.Value, &refused);
    if (!refused.empty()) {
        out.Redraw = RedrawNone;
        out.Message = name.empty() ? refused
                                   : Fill(Tr("Tfsortier", "Die Lektion „%1“ kann nicht geöffnet werden: %2"), {name, refused});
        return out;
    }
    out.Opened = true;
    out.SimulationMotion = read.Value->SimulationMotion;
    out.Simulating = Simulating();
    return out;
}

LessonOpened Model::OpenExample(std::string_view id, const ExampleFiles& files) {
    LessonOpened out;
    const Example* example = FindExample(id);
    if (!example) {
        out.Message = Fill(Tr("Tfsortier", "Ein Beispiel „%1“ gibt es nicht."), {id});
        return out;
    }
    const std::optional<std::string> bytes = files ? files(example->File) : std::nullopt;
    if (!bytes) {
        out.Message = Fill(Tr("Tfsortier", "Das Beispiel „%1“ fehlt im Programm."), {id});
        return out;
    }
    return OpenLesson(*bytes);
}

ParameterAnswer Model::TypeParameter(Parameter which, std::string_view text) {
    ParameterAnswer out;
    const ParameterInput input = ReadParameterValue(Letter(which), std::string(text));
    if (!input.Value) {
        out.Message = input.Message;
        return out;
    }
    StopAnimation(which);
    out.Redraw = SetParameter(which, *input.Value);
    out.Taken = true;
    return out;
}

ParameterAnswer Model::StartPath(Parameter which, const PathFields& fields) {
    ParameterAnswer out;
    const PathInput input = ReadPathFields(fields);
    if (!input.Path) {
        out.Message = input.Message;
        return out;
    }
    out.Redraw = StartAnimation(which, *input.Path, out.Message);
    out.Taken = out.Message.empty();
    return out;
}
