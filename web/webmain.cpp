// The program's model in the browser: plain C functions the page calls (web/app.js),
// over one Model whose pictures are RGBA buffers. Each operation answers the views to
// draw anew (RedrawViews); Draw makes the frame and keeps it, the page then reads the
// pictures' pixels and the frame's texts (band, tint, readout, box) as JSON.
// Nothing throws out of these functions: a failure of a drawing is the model's to
// report in its frame, anything else is caught here and answered as a box.
#include <emscripten/emscripten.h>

#include <cstdint>
#include <exception>
#include <memory>
#include <string>

#include "figure.h"
#include "lesson.h"
#include "model.h"
#include "rgbacanvas.h"
#include "texts.h"
#include "utf8.h"
#include "webapp.h"

App* app = nullptr;

void AppendJsonString(std::string& out, const std::string& s) {
    out += '"';
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    out += '"';
}

void AppendLines(std::string& out, const std::vector<std::string>& lines) {
    out += '[';
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i) out += ',';
        AppendJsonString(out, lines[i]);
    }
    out += ']';
}

namespace {

// The frame's texts; band, tint and readout only when the W view was tried.
std::string JsonOf(const Frame& f) {
    std::string out = "{\"z\":";
    out += f.Z ? "true" : "false";
    out += ",\"w\":";
    out += f.W ? "true" : "false";
    out += ",\"wTried\":";
    out += f.WTried ? "true" : "false";
    out += ",\"band\":";
    AppendLines(out, f.Band);
    out += ",\"failureTone\":";
    out += f.Tone == BandTone::Failure ? "true" : "false";
    out += ",\"formulaFault\":";
    out += f.FormulaFault ? "true" : "false";
    if (f.Readout) {
        out += ",\"readout\":{\"lines\":";
        AppendLines(out, f.Readout->Lines);
        out += ",\"left\":";
        out += f.Readout->Left ? "true" : "false";
        out += ",\"top\":";
        out += f.Readout->Top ? "true" : "false";
        out += '}';
    }
    if (f.Box) {
        out += ",\"box\":";
        AppendJsonString(out, *f.Box);
    }
    return out + '}';
}

const RgbaImage* ImageOf(const std::shared_ptr<const Picture>& p) { return RgbaImageOf(p.get()); }

}  // namespace

void KeepFrame(const Frame& f) {
    if (f.Z) app->z = f.Z;
    if (f.W) app->w = f.W;
    if (f.WTried) {
        app->shown.Band = f.Band;
        app->shown.Tone = f.Tone;
        app->shown.Readout = f.Readout;
    }
    app->frameJson = JsonOf(f);
}

extern "C" {

EMSCRIPTEN_KEEPALIVE unsigned abb_start(int width, int height) {
    if (!app) app = new App;
    return Guarded([&] { return app->model.SetViewSize(width, height) | RedrawBoth; });
}

// Draws the views and keeps the frame; answers 1 when it has a box to show.
EMSCRIPTEN_KEEPALIVE int abb_draw(unsigned views) {
    return static_cast<int>(Guarded([&]() -> unsigned {
        const Frame f = app->model.Draw(views);
        KeepFrame(f);
        return f.Box ? 1 : 0;
    }));
}

EMSCRIPTEN_KEEPALIVE const char* abb_frame() { return app->frameJson.c_str(); }

// Pixels of a view (0 Z, 1 W) as RGBA bytes, width * height * 4; null before a drawing.
EMSCRIPTEN_KEEPALIVE const std::uint8_t* abb_pixels(int view) {
    const RgbaImage* image = ImageOf(view == 0 ? app->z : app->w);
    return image ? image->Bytes() : nullptr;
}
EMSCRIPTEN_KEEPALIVE int abb_picture_width(int view) {
    const RgbaImage* image = ImageOf(view == 0 ? app->z : app->w);
    return image ? image->Width() : 0;
}
EMSCRIPTEN_KEEPALIVE int abb_picture_height(int view) {
    const RgbaImage* image = ImageOf(view == 0 ? app->z : app->w);
    return image ? image->Height() : 0;
}

// The formula as typed, Latin-1 bytes (the model makes its letters capitals); Enter or
// „Darstellung" draws it (abb_redraw).
EMSCRIPTEN_KEEPALIVE unsigned abb_set_formula(const char* latin1) {
    return Guarded([&] { return app->model.SetFormula(latin1); });
}
// Up (1) or Down (0) in the formula field: 1 when the formula as typed became an older or
// newer one drawn (abb_formula), 0 when it stays.
EMSCRIPTEN_KEEPALIVE int abb_formula_walk(int up) {
    return static_cast<int>(Guarded([&]() -> unsigned {
        return (up ? app->model.FormulaUp() : app->model.FormulaDown()).has_value() ? 1 : 0;
    }));
}
EMSCRIPTEN_KEEPALIVE unsigned abb_redraw() { return Guarded([] { return app->model.Redraw(); }); }
// The formula as the model holds it, as UTF-8 for the page.
EMSCRIPTEN_KEEPALIVE const char* abb_formula() {
    app->text.clear();
    for (unsigned char c : app->model.Settings().Formula) AppendUtf8(app->text, c);
    return app->text.c_str();
}

// The figures in the window's order: Halbkreis, Kreis, Quadrat, Figur, Figur 2, Figur 3.
EMSCRIPTEN_KEEPALIVE int abb_figure_count() { return static_cast<int>(BuiltinFigures().size()); }
// A figure's name in the page's language (asked before abb_start, so not in app->text).
EMSCRIPTEN_KEEPALIVE const char* abb_figure_name(int i) {
    static std::string name;
    name = BuiltinFigures().at(static_cast<std::size_t>(i)).ShownName();
    return name.c_str();
}
EMSCRIPTEN_KEEPALIVE const char* abb_figure_id(int i) { return BuiltinFigures().at(static_cast<std::size_t>(i)).Id().c_str(); }
EMSCRIPTEN_KEEPALIVE unsigned abb_set_figure(int i) {
    return Guarded([&] { return app->model.SetFigure(BuiltinFigures().at(static_cast<std::size_t>(i))); });
}
EMSCRIPTEN_KEEPALIVE int abb_figure() {
    const auto& all = BuiltinFigures();
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i].Id() == app->model.Settings().Shape.Id()) return static_cast<int>(i);
    return -1;
}

EMSCRIPTEN_KEEPALIVE unsigned abb_set_dx(int dx) { return Guarded([&] { return app->model.SetDx(dx); }); }
// The bounds of dx: 0 the least, 1 the greatest.
EMSCRIPTEN_KEEPALIVE int abb_dx_bound(int which) { return which == 0 ? MinDx : MaxDx; }
EMSCRIPTEN_KEEPALIVE int abb_dx() { return app->model.Settings().Dx; }
EMSCRIPTEN_KEEPALIVE unsigned abb_set_option(int which, int on) {
    return Guarded([&] {
        switch (which) {
        case 0: return app->model.SetShowPoint(on != 0);
        case 1: return app->model.SetShowAxes(on != 0);
        case 2: return app->model.SetShowRays(on != 0);
        default: return app->model.SetReadout(on != 0);
        }
    });
}
EMSCRIPTEN_KEEPALIVE int abb_option(int which) {
    const ViewSettings& s = app->model.Settings();
    switch (which) {
    case 0: return s.ShowPoint;
    case 1: return s.ShowAxes;
    case 2: return s.ShowRays;
    default: return app->model.ReadoutShown();
    }
}

// „Einpassen": the W view's scale and offset so that the figure's image fills it.
EMSCRIPTEN_KEEPALIVE unsigned abb_fit() { return Guarded([] { return app->model.Fit(); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_zoom(int how) {
    return Guarded([&] {
        return how > 0 ? app->model.ZoomIn() : how < 0 ? app->model.ZoomOut() : app->model.ZoomReset();
    });
}
// The whole state as a lesson's text (the page keeps it in the URL's fragment), with the
// simulation's direction the page holds.
EMSCRIPTEN_KEEPALIVE const char* abb_state(int motion) {
    app->text = WriteLesson(app->model.LessonOf(static_cast<Motion>(motion)));
    return app->text.c_str();
}
// Opens a lesson's text (Model::OpenLesson): answers the views to draw anew and leaves
// the direction of the simulation in abb_state_motion; a refused text changes nothing and
// its message is in abb_message.
EMSCRIPTEN_KEEPALIVE unsigned abb_apply_state(const char* utf8) {
    app->text.clear();
    return Guarded([&] { return KeepOpened(app->model.OpenLesson(utf8)); });
}
EMSCRIPTEN_KEEPALIVE int abb_state_motion() { return app->motion; }
EMSCRIPTEN_KEEPALIVE const char* abb_message() { return app->text.c_str(); }

// The Z view's mouse.
EMSCRIPTEN_KEEPALIVE int abb_hits_point(int x, int y) { return app->model.HitsPoint(x, y); }
EMSCRIPTEN_KEEPALIVE unsigned abb_press(int x, int y) { return Guarded([&] { return app->model.Press(x, y); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_drag(int x, int y) { return Guarded([&] { return app->model.Drag(x, y); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_release(int x, int y) { return Guarded([&] { return app->model.Release(x, y); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_double_click(int x, int y) {
    return Guarded([&] { return app->model.DoubleClick(x, y); });
}
EMSCRIPTEN_KEEPALIVE unsigned abb_centre() { return Guarded([] { return app->model.Centre(); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_set_point(int x, int y) { return Guarded([&] { return app->model.SetPoint(x, y); }); }
EMSCRIPTEN_KEEPALIVE int abb_point(int axis) { return axis == 0 ? app->model.Settings().PointX : app->model.Settings().PointY; }
EMSCRIPTEN_KEEPALIVE int abb_dragging() { return app->model.Dragging(); }

// The W view's mouse: the left button pans, the wheel zooms (eighths of a degree); a burst
// of the wheel over either view is one step of undo, ended by abb_end_wheel_burst once the
// wheel rested abb_wheel_pause milliseconds.
EMSCRIPTEN_KEEPALIVE unsigned abb_pan_press(int x, int y) { return Guarded([&] { return app->model.PanPress(x, y); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_pan_move(int x, int y) { return Guarded([&] { return app->model.PanMove(x, y); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_pan_release(int x, int y) {
    return Guarded([&] { return app->model.PanRelease(x, y); });
}
EMSCRIPTEN_KEEPALIVE unsigned abb_wheel(int angle, int x, int y) {
    return Guarded([&] { return app->model.Wheel(angle, x, y); });
}
EMSCRIPTEN_KEEPALIVE int abb_wheel_pause() { return Model::WheelPauseMilliseconds; }
EMSCRIPTEN_KEEPALIVE void abb_end_wheel_burst() { app->model.EndWheelBurst(); }

// The simulation: on or off, and one tick of the page's timer in the chosen direction (0
// waagerecht, 1 senkrecht, 2 kreisförmig), which the point takes unless only Q or P moves.
EMSCRIPTEN_KEEPALIVE void abb_set_simulating(int on) { app->model.SetSimulating(on != 0); }
EMSCRIPTEN_KEEPALIVE int abb_simulating() { return app->model.Simulating(); }
EMSCRIPTEN_KEEPALIVE int abb_tick_interval() { return Model::TickMilliseconds; }
EMSCRIPTEN_KEEPALIVE unsigned abb_tick(int motion) {
    return Guarded([&] { return app->model.TimerTick(static_cast<Motion>(motion)); });
}
EMSCRIPTEN_KEEPALIVE void abb_box_closed() { app->model.Boxes().Closed(); }

EMSCRIPTEN_KEEPALIVE unsigned abb_undo() { return Guarded([] { return app->model.Undo(); }); }
EMSCRIPTEN_KEEPALIVE unsigned abb_redo() { return Guarded([] { return app->model.Redo(); }); }

}  // extern "C"
