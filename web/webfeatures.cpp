// The page's functions for the parameters Q and P and their paths, the Farbbild, the
// examples and the help's links to them. The rules are the model's and the view layer's
// (TypeParameter, StartPath, StepPhase, OpenExample); a refusal leaves the model as it was
// and its message, in the text language, in abb_message.
#include <emscripten/emscripten.h>

#include <exception>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>

#include "examples.h"
#include "parameterinput.h"
#include "parameterplane.h"
#include "rgbacanvas.h"
#include "webapp.h"

namespace {

Parameter Which(int which) { return which == 0 ? Parameter::Q : Parameter::P; }
std::string Letter(int which) { return which == 0 ? "Q" : "P"; }

void AppendField(std::string& out, const char* name, const std::string& value) {
    out += out.size() > 1 ? ",\"" : "\"";
    out += name;
    out += "\":";
    AppendJsonString(out, value);
}

// The small planes of Q and P as the dialog has them, and their last pictures.
const ParameterPlane Plane;
RgbaImage PlanePictures[2];

// The example lessons are built into the module (web/CMakeLists.txt) under this folder.
constexpr const char* ExamplesFolder = "/examples/";

}  // namespace

extern "C" {

// The value of Q (0) or P (1) as its field shows it.
EMSCRIPTEN_KEEPALIVE const char* abb_parameter_text(int which) {
    const FormulaParameters& p = app->model.Parameters();
    app->text = ParameterValueText(which == 0 ? p.Q : p.P);
    return app->text.c_str();
}

// A typed value (Latin-1 bytes), taken as the dialog's Enter takes it (Model::TypeParameter):
// its path stops. Refused: nothing changes and abb_message says why ("Q: …"); taken:
// abb_message is empty.
EMSCRIPTEN_KEEPALIVE unsigned abb_set_parameter(int which, const char* latin1) {
    app->text.clear();
    return Guarded([&] { return KeepAnswer(app->model.TypeParameter(Which(which), latin1)); });
}

// Starts the path of Q or P from the fields (segment 0: circle with centre and radius,
// 1: segment from .. to; speed in passes a second); refused like abb_set_parameter.
EMSCRIPTEN_KEEPALIVE unsigned abb_start_path(int which, int segment, const char* centre, const char* radius,
                                             const char* from, const char* to, double speed) {
    app->text.clear();
    return Guarded([&] {
        PathFields fields;
        fields.Shape = segment ? PathShape::Segment : PathShape::Circle;
        fields.Centre = centre;
        fields.Radius = radius;
        fields.From = from;
        fields.To = to;
        fields.Speed = speed;
        return KeepAnswer(app->model.StartPath(Which(which), fields));
    });
}
EMSCRIPTEN_KEEPALIVE void abb_stop_path(int which) { app->model.StopAnimation(Which(which)); }
EMSCRIPTEN_KEEPALIVE int abb_path_running(int which) { return app->model.Animation(Which(which)).Running(); }
EMSCRIPTEN_KEEPALIVE int abb_animating() { return app->model.Animating(); }
// The path the model holds for Q or P (an opened lesson's, or one started before) as the
// fields show it: {"segment", "centre", "radius", "from", "to", "speed"}; {} without one.
EMSCRIPTEN_KEEPALIVE const char* abb_path(int which) {
    const ParameterAnimation& motion = app->model.Animation(Which(which));
    app->text = "{";
    if (motion.HasPath()) {
        const ParameterPath& path = motion.Path();
        app->text += "\"segment\":";
        app->text += path.Shape == PathShape::Segment ? "true" : "false";
        AppendField(app->text, "centre", ParameterValueText(path.Centre));
        AppendField(app->text, "radius", ParameterValueText({path.Radius, 0}));
        AppendField(app->text, "from", ParameterValueText(path.From));
        AppendField(app->text, "to", ParameterValueText(path.To));
        app->text += ",\"speed\":" + std::to_string(path.Speed);
    }
    app->text += '}';
    return app->text.c_str();
}
// The small plane of Q or P (value, running path): drawn anew, its pixels as RGBA bytes
// of abb_plane_size() squared.
EMSCRIPTEN_KEEPALIVE int abb_plane_size() { return Plane.Size; }
EMSCRIPTEN_KEEPALIVE const std::uint8_t* abb_plane_pixels(int which) {
    RgbaImage& image = PlanePictures[which == 0 ? 0 : 1];
    image = RgbaImage(Plane.Size, Plane.Size);
    RgbaCanvas canvas(image);
    const FormulaParameters& p = app->model.Parameters();
    const ParameterAnimation& motion = app->model.Animation(Which(which));
    DrawParameterPlane(canvas, Plane, Letter(which), which == 0 ? p.Q : p.P,
                       motion.Running() ? &motion.Path() : nullptr);
    return image.Bytes();
}
// A press or a move of the button in the plane: the value there, its path stopped; a whole
// drag is one step of undo, ended by abb_plane_release.
EMSCRIPTEN_KEEPALIVE unsigned abb_plane_at(int which, int x, int y) {
    return Guarded([&] { return app->model.ParameterPlanePress(Which(which), x, y, Plane).Redraw; });
}
EMSCRIPTEN_KEEPALIVE void abb_plane_release() {
    Guarded([] { return app->model.ParameterPlaneRelease().Redraw; });
}

// P = Q = 0 and both paths stopped.
EMSCRIPTEN_KEEPALIVE unsigned abb_reset_parameters() {
    return Guarded([] { return app->model.ResetParameters(); });
}
EMSCRIPTEN_KEEPALIVE int abb_reads_parameters() {
    try {
        return app->model.FormulaReadsParameters();
    } catch (const std::exception&) {
        return 0;
    }
}

// The Farbbild: on or off, and one batch of its refinement. A step answers the views
// whose picture changed; a failure of the colouring drops its images (nothing is pending
// until the next drawing), answers 4 and leaves its message in abb_message.
EMSCRIPTEN_KEEPALIVE unsigned abb_set_phase(int on) { return Guarded([&] { return app->model.SetPhase(on != 0); }); }
EMSCRIPTEN_KEEPALIVE int abb_phase() { return app->model.Phase(); }
EMSCRIPTEN_KEEPALIVE int abb_phase_pending() { return app->model.PhasePending(); }
EMSCRIPTEN_KEEPALIVE unsigned abb_phase_step() {
    app->text.clear();
    try {
        return app->model.StepPhase();
    } catch (const std::exception& e) {
        app->model.AbandonPhase();
        app->text = e.what();
        return 4;
    }
}

// The examples in the menu's order: id and caption (UTF-8, text language).
EMSCRIPTEN_KEEPALIVE int abb_example_count() { return static_cast<int>(Examples().size()); }
EMSCRIPTEN_KEEPALIVE const char* abb_example_id(int i) {
    app->text = std::string(Examples()[static_cast<std::size_t>(i)].Id);
    return app->text.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* abb_example_caption(int i) {
    app->text = ExampleCaption(Examples()[static_cast<std::size_t>(i)]);
    return app->text.c_str();
}
// Opens the example of this id as the window does (Model::OpenExample): its lesson applied
// at once. Answers the views to draw anew and leaves the direction of the simulation in
// abb_state_motion; an unknown id or a lesson refused changes nothing and its message is
// in abb_message.
EMSCRIPTEN_KEEPALIVE unsigned abb_open_example(const char* id) {
    app->text.clear();
    return Guarded([&] {
        return KeepOpened(app->model.OpenExample(id, [](std::string_view name) -> std::optional<std::string> {
            std::ifstream file(ExamplesFolder + std::string(name), std::ios::binary);
            std::string bytes = file.is_open() ? std::string(std::istreambuf_iterator<char>(file), {}) : std::string();
            if (bytes.empty()) return std::nullopt;
            return bytes;
        }));
    });
}

}  // extern "C"
