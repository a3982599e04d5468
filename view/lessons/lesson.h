// Lesson files: the whole state of the window as a small JSON text, to save and open.
// Plain C++ without Qt; the messages, in the text language, go to the user as they are.
//
// The file, format 1 (every key but the first four may be left out; see Defaults below):
//
//   {
//     "format": "vudodore-abbildungen-lektion",
//     "version": 1,
//     "formula": "SIN(Z)",
//     "figure": {"id": "kreis"},
//     "dx": 5,
//     "show": {"point": true, "axes": true, "rays": false},
//     "w_view": {"zoom": 1.0, "offset_x": 0.0, "offset_y": 0.0},
//     "z_view": {"zoom": 1.0, "offset_x": 0.0, "offset_y": 0.0},
//     "point": {"x": 0, "y": 0, "exact": {"re": "0.25", "im": "-1"}},
//     "q": {"re": "0", "im": "0"},
//     "p": {"re": "0", "im": "0"},
//     "options": {"phase": false, "readout": false, "line_width": 1,
//                 "piece_colours": true, "split_jumps": true, "smooth_lines": true},
//     "simulation": {"motion": "waagerecht", "running": false, "step": 2},
//     "q_path": {"shape": "kreis", "centre": {"re": "0", "im": "0"}, "radius": "1",
//                "speed": 0.25, "running": true, "tick": 120},
//     "p_path": {"shape": "strecke", "from": {"re": "-1", "im": "0"}, "to": {"re": "1", "im": "0"},
//                "speed": 0.25, "running": false, "tick": 0}
//   }
//
// The paths of Q and P came later within version 1: a file without "q_path" or "p_path"
// means no path for that letter (an older program reads the file the same but leaves the
// value still). Within a path "shape" is required ("kreis" with "centre" and "radius",
// "strecke" with "from" and "to"; the other shape's keys are not written and ignored);
// the rest defaults to the parameter dialog's start values, not running, at tick 0. The
// value of the letter is "q" or "p" as written, the path's value at "tick" when saved.
//
// Versions: a reader of version 1 ignores keys it does not know, so a later program may
// add keys without a new version as long as a file without them still means the same.
// A change that an older reader would misread (a key with a new meaning, a figure of
// one's own that the six ids cannot name) raises the version, and a file of a higher
// version is refused with a message.
//
// Required: "format", "version", "formula", "figure" with "id". Defaults: everything else
// may be missing, and a missing key takes the value the window starts with (the fields'
// initialisers of Document). That is safe because every default is a state the window shows at
// start. Within a complex value both "re" and "im" are required.
//
// Numbers: doubles (zoom and panning) are JSON numbers, which read back to the same
// double. Every long double (Q, P, the exact point) is a decimal string, the shortest
// that reads back to the same value on the machine that wrote it (80-bit on x86, 128-bit
// on arm64), read with the C locale whatever locale the program runs in. A file written
// on x86 reads on arm64 as the 128-bit value nearest to those digits, which gives the
// same digits and thus the x86 value again when saved there and opened on x86.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "document.h"
#include "ownfigure.h"

// The file name a new lesson is proposed under, in the text language.
std::string NewLessonName();

// Limits of a lesson file; a file beyond them is refused before its values are read.
inline constexpr std::size_t MaxLessonBytes = 1 << 20;  // the whole file, checked first
inline constexpr std::size_t MaxLessonArray = 10000;    // entries of any list in the file
inline constexpr int MaxLessonDepth = 32;               // nesting of objects and lists
// The formula field's own limit (the line edit's default maximum length), so every text
// the field holds can be saved; bytes, one per character in Windows-1252.
inline constexpr std::size_t MaxFormulaBytes = 32767;
// Limits of the values: real parts, zoom and panning within 1E300 in magnitude (the zoom
// divisor at least 1E-300), the point's lattice offset within a million pixels and the
// simulation's step within a thousand (both so that a tick cannot overflow).
inline constexpr long double MaxLessonMagnitude = 1E300L;
inline constexpr double MinLessonZoom = 1E-300;
inline constexpr std::int32_t MaxLessonPointOffset = 1000000;
inline constexpr std::int32_t MaxLessonSimulationStep = 1000;
// Ticks of a path of Q or P since its start: about 634 years of 20 ms ticks.
inline constexpr std::int64_t MaxLessonPathTicks = 1'000'000'000'000;

inline constexpr std::string_view LessonFormatName = "vudodore-abbildungen-lektion";
inline constexpr int LessonVersion = 1;
// The version of a file whose figure is one of one's own; a reader takes both.
inline constexpr int LessonVersionOwnFigure = 2;
inline constexpr std::string_view LessonFileSuffix = ".vabb";

// The figure of a lesson: one of the six built-in figures by its id ("kreis", ...), or
// a figure of one's own (id OwnFigureId) with its pieces. A file with pieces is written
// as version 2 (a reader of version 1 could not show it); one without stays version 1:
//
//   "figure": {"id": "eigene", "pieces": [
//       {"kind": "polygon", "hidden": false, "texts": {"vertices": "0; 1; I", "closed": "1"}},
//       {"kind": "drawn", "points": [{"re": "0.25", "im": "-1"}, ...]}]}
//
// Texts are stored as the formula is (Windows-1252 bytes as UTF-8 text), points as decimal
// strings like every long double. At most MaxOwnPieces pieces and MaxOwnDrawnPoints points
// per piece; every piece must be one MakeOwnFigure accepts. The figure read is made
// without the bound on its samples, which depends on the view: the model applies it when
// it opens the lesson.
//
// A lesson is a Document (document.h): the file holds every field of it, and its
// initialisers are the defaults of missing keys. The line options ("piece_colours",
// "split_jumps", "smooth_lines") are written only when on.

// Same state as a file holds it (the same text): the figure by its id and pieces, every
// long double by value and the sign of each zero.
bool SameLesson(const Document& a, const Document& b);

// Either a lesson or the message why there is none; never a half-read lesson.
struct LessonResult {
    std::optional<Document> Value;
    std::string Message;  // empty when Value holds a lesson
    explicit operator bool() const { return Value.has_value(); }
};

// Why this lesson cannot be saved (a value out of range, a figure id that is not one of
// the six); nothing when it can. ReadLesson refuses the same.
std::optional<std::string> LessonProblem(const Document& lesson);

// The file's text, UTF-8, ending with a newline. For a lesson that LessonProblem accepts;
// any other is written as it is and refused on reading.
std::string WriteLesson(const Document& lesson);

// Reads a file's text: the lesson, or a message for text that is not a lesson of a
// version this program reads.
LessonResult ReadLesson(std::string_view bytes);

// Reads a lesson file from disk; a file over MaxLessonBytes, or one that is not a plain
// file, is refused from its size and kind alone, without reading it.
LessonResult ReadLessonFile(const std::filesystem::path& path);

// Saves a lesson: writes a temporary file in the same folder, flushes it to the disk and
// renames it over `path`, so a failure leaves any old file whole. Answers the
// message of a failure, nothing on success.
std::optional<std::string> WriteLessonFile(const std::filesystem::path& path, const Document& lesson);
