// The page's files: lessons opened from a file's bytes, and the views as pictures to
// download (PNG pixels at 1, 2 or 4 times the screen's, SVG text), named as the window
// names them. The rules are the view layer's (lesson.h, exportpicture.h); the page only
// reads the file and makes the download.
#include <emscripten/emscripten.h>

#include <string>
#include <string_view>
#include <vector>

#include "exportpicture.h"
#include "lesson.h"
#include "texts.h"
#include "webapp.h"

namespace {

// The page's texts of lessons and pictures (index.html, files.js), German, in the page's context.
[[maybe_unused]] const char* const PageTexts[] = {
    TrNoop("Seite", "Öffnen …"),
    TrNoop("Seite", "Strg+O"),
    TrNoop("Seite", "Speichern …"),
    TrNoop("Seite", "Strg+S"),
    TrNoop("Seite", "Strg+B"),
    TrNoop("Seite", "Ansicht und Format"),
    TrNoop("Seite", "Speichern"),
    TrNoop("Seite", "Beide Ansichten als PNG"),
    TrNoop("Seite", "Beide Ansichten als SVG"),
    TrNoop("Seite", "Z-Ansicht als PNG"),
    TrNoop("Seite", "Z-Ansicht als SVG"),
    TrNoop("Seite", "W-Ansicht als PNG"),
    TrNoop("Seite", "W-Ansicht als SVG"),
    TrNoop("Seite", "Lektionen"),
    TrNoop("Seite", "SVG-Grafik"),
    TrNoop("Seite", "PNG-Bild"),
    TrNoop("Seite", "Die Datei konnte nicht gespeichert werden: %1"),
    TrNoop("Seite", "Die Datei „%1“ kann nicht gelesen werden: %2"),
};

RgbaImage exported;  // the last PNG picture, until the next export

// With `notes`, the band and the readout as the page shows them (the frame kept by
// KeepFrame), in the canvas font, the page's 13 pixels; else none.
ExportExtras Extras(int notes) {
    if (!notes) return {};
    ExportExtras extras = FrameExtras(app->shown);
    extras.Family = "Verdana";
    extras.Points = 10;
    return extras;
}

ExportPart PartOf(int part) { return part == 1 ? ExportPart::ZView : part == 2 ? ExportPart::WView : ExportPart::Both; }

}  // namespace

extern "C" {

// Opens a lesson file's bytes (`name` its file name, UTF-8): as abb_apply_state, with
// the window's messages. A refused file changes nothing; its message is in abb_message.
EMSCRIPTEN_KEEPALIVE unsigned abb_open_lesson(const char* name, const char* bytes, int length) {
    app->text.clear();
    return Guarded([&] {
        const std::string_view file(bytes, length > 0 ? static_cast<std::size_t>(length) : 0);
        return KeepOpened(app->model.OpenLesson(file, name));
    });
}

// The largest lesson file read; a larger one is read only this far (and then refused).
EMSCRIPTEN_KEEPALIVE int abb_lesson_limit() { return static_cast<int>(MaxLessonBytes); }
// The name a new lesson is saved under, as the window proposes it.
EMSCRIPTEN_KEEPALIVE const char* abb_lesson_name() {
    app->text = NewLessonName();
    return app->text.c_str();
}

// The picture of a part (0 both, 1 Z view, 2 W view) as a PNG's pixels at `scale` (1, 2
// or 4), with the band and the readout when `notes` is not 0: answers 0 and keeps them
// for abb_export_pixels, or 1 with the message in abb_message (a drawing that failed).
EMSCRIPTEN_KEEPALIVE int abb_export_png(int part, int scale, int notes) {
    app->text.clear();
    if (scale != 1 && scale != 2 && scale != 4) scale = 1;
    try {
        // Pictures whose Farbbild is still being refined are drawn anew with it complete.
        const Model& m = app->model;
        const bool asShown = !m.Phase() || m.PhaseComplete();
        exported = ExportRgba(PartOf(part), scale, m.Settings(), asShown ? RgbaImageOf(app->z.get()) : nullptr,
                              asShown ? RgbaImageOf(app->w.get()) : nullptr, m.Phase(), Extras(notes));
        return 0;
    } catch (const std::exception& e) {
        exported = RgbaImage();
        app->text = PictureNotSaved(e.what());
        return 1;
    }
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* abb_export_pixels() { return exported.Bytes(); }
EMSCRIPTEN_KEEPALIVE int abb_export_width() { return exported.Width(); }
EMSCRIPTEN_KEEPALIVE int abb_export_height() { return exported.Height(); }
EMSCRIPTEN_KEEPALIVE void abb_export_done() { exported = RgbaImage(); }

// The SVG text of a part, at the screen's size, with the band and the readout when
// `notes` is not 0; null with the message in abb_message when a drawing failed.
EMSCRIPTEN_KEEPALIVE const char* abb_export_svg(int part, int notes) {
    try {
        const Model& m = app->model;
        const ViewSettings& s = m.Settings();
        app->text = ExportSvg(PartOf(part), s, m.Phase() ? ExportBackground(PhaseView::Z, s, m.PhasePixels(PhaseView::Z, s)) : std::vector<Rgb>(),
                              m.Phase() ? ExportBackground(PhaseView::W, s, m.PhasePixels(PhaseView::W, s)) : std::vector<Rgb>(),
                              Extras(notes));
        return app->text.c_str();
    } catch (const std::exception& e) {
        app->text = PictureNotSaved(e.what());
        return nullptr;
    }
}

// The file name the window proposes for the picture (format 0 PNG, 1 SVG), UTF-8.
EMSCRIPTEN_KEEPALIVE const char* abb_export_name(int format) {
    const ViewSettings& s = app->model.Settings();
    app->text = ProposedPictureName(s.Formula, s.Shape, format == 1 ? "svg" : "png");
    return app->text.c_str();
}

}  // extern "C"
