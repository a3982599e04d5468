// Lesson files: every field back as written, long doubles exactly, the formula's bytes
// through the text, bad files each with its message, the size limits, and saving through
// a temporary file that leaves the old one whole when writing fails.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "lesson.h"

namespace fs = std::filesystem;

namespace {

// Checks that a Document survives the trip through WriteLesson and ReadLesson, and that the reader
// and the file functions answer bad input with a German message. Tests either change a default
// Document and send it through RoundTrip, or build JSON by hand from Head, Required and FileWith
// and read it directly. Both results are tested like an optional: a LessonResult is true when it
// holds a Value and otherwise carries a Message, while WriteLessonFile and LessonProblem return a
// text only when something is wrong. Tests that touch the disk use the LessonFiles fixture, which
// gives each its own folder.
const std::string Head = R"("format": "vudodore-abbildungen-lektion", "version": 1)";
// Head and Required are fragments without the outer braces, so a test can append keys or leave one
// out. The formula and figure given here must equal those of a default Document, because
// MissingOptionalKeysTakeTheStartState compares a file of just these keys with Document{}.
const std::string Required = Head + R"j(, "formula": "SIN(Z)", "figure": {"id": "kreis"})j";

// A file of the required keys and `more` ("key": value, ...).
std::string FileWith(const std::string& more) { return "{" + Required + (more.empty() ? "" : ", " + more) + "}"; }

// Uses EXPECT and not ASSERT because ASSERT returns without a value and so works only in void
// functions. When reading fails, the failure is recorded here with the written text, and the
// caller gets a default Document instead of dereferencing an empty optional.
Document RoundTrip(const Document& lesson) {
    const LessonResult read = ReadLesson(WriteLesson(lesson));
    EXPECT_TRUE(read) << read.Message << "\n" << WriteLesson(lesson);
    return read.Value.value_or(Document{});
}

// A path of each shape, every value away from the dialog's start values.
DocumentPath RunningCircle() {
    DocumentPath path;
    path.Path.Shape = PathShape::Circle;
    // Negative zero shows whether the sign is kept, and 1/3 has no finite binary form, so its text
    // needs enough digits to lead back to the same long double.
    // PathsOfQAndPAreWrittenByShapeAndDefaultWithin looks for this zero as "-0" in the file.
    path.Path.Centre = {-0.0L, 1.0L / 3};
    path.Path.Radius = 2.0L / 7;
    path.Path.Speed = 0.1;
    path.Running = true;
    path.Ticks = 1234;
    return path;
}

// Leaves Running untouched: the default is false, which the path test expects to find written as
// "running": false.
DocumentPath StoppedSegment() {
    DocumentPath path;
    path.Path.Shape = PathShape::Segment;
    path.Path.From = {0.5L, -1e-30L};
    path.Path.To = {-1.0L / 3, 2};
    path.Path.Speed = 3.25;
    path.Ticks = 17;
    return path;
}

// The == alone takes -0.0 and 0.0 for equal, so the sign is compared as well. A NaN is unequal
// even to itself and gives false. Comparing memory instead would also compare padding bytes on
// platforms whose long double has them.
bool SameBitsOfValue(long double a, long double b) { return a == b && std::signbit(a) == std::signbit(b); }

// Reads in binary mode so that comparing two results compares the files byte for byte. A file that
// cannot be opened gives an empty string, the same as an empty file.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

// A fresh folder for the files of one test, removed at its end.
class LessonFiles : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place with characters that make the name unique, so the
        // pattern has to be a writable string; its final content is the folder's name.
        std::string pattern = (fs::temp_directory_path() / "lesson-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    // googletest calls this even when SetUp failed. dir_ is then still the empty path, which names
    // nothing to remove.
    void TearDown() override { fs::remove_all(dir_); }
    // The order of a directory_iterator is unspecified. The tests compare the result with a list
    // of a single name, so it does not matter there; a test expecting several names would have to
    // sort first. Subfolders are listed but not entered.
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir_)) names.push_back(entry.path().filename().string());
        return names;
    }
    fs::path dir_;
};

}  // namespace

// --- every field ------------------------------------------------------------------------

TEST(Lesson, EveryFieldComesBackAsWritten) {
    struct Case {
        const char* name;
        // Changes a Document in place, so the same function can be applied to a fresh lesson and
        // to the one that gathers all the changes.
        std::function<void(Document&)> change;
    };
    const Case cases[] = {
        {"defaults", [](Document&) {}},
        {"formula", [](Document& l) { l.Formula = "(Z-1)/(Z+1)"; }},
        {"empty formula", [](Document& l) { l.Formula.clear(); }},
        {"figure", [](Document& l) { l.Shape = Figure::Figur3; }},
        {"dx 1", [](Document& l) { l.Dx = 1; }},
        {"dx 25", [](Document& l) { l.Dx = 25; }},
        {"shown", [](Document& l) { l.ShowPoint = false, l.ShowAxes = false, l.ShowRays = true; }},
        {"W zoom and pan", [](Document& l) { l.Zoom = 1.0 / 3, l.OffsetX = -0.0, l.OffsetY = 1e300; }},
        {"W zoom smallest", [](Document& l) { l.Zoom = 1e-300; }},
        {"Z zoom and pan", [](Document& l) { l.ZZoom = 2.5, l.ZOffsetX = -17.25, l.ZOffsetY = 0.1; }},
        {"point", [](Document& l) { l.PointX = -MaxLessonPointOffset, l.PointY = MaxLessonPointOffset; }},
        {"exact point", [](Document& l) { l.ExactPoint = ExtComplex{0.25L, -1.0L / 3}; }},
        {"Q and P", [](Document& l) { l.Parameters = {{-0.0L, 2.0L / 3}, {1e-4000L, -1e299L}}; }},
        {"options", [](Document& l) { l.Phase = true, l.Readout = true, l.LineWidth = 3; }},
        {"no motion", [](Document& l) { l.SimulationMotion = Motion::None; }},
        {"vertical, running", [](Document& l) { l.SimulationMotion = Motion::Senkrecht, l.Simulating = true; }},
        {"circular, step back", [](Document& l) { l.SimulationMotion = Motion::Kreisfoermig, l.SimulationStep = -2; }},
        {"Q on a running circle", [](Document& l) { l.QPath = RunningCircle(); }},
        {"P on a stopped segment", [](Document& l) { l.PPath = StoppedSegment(); }},
        {"paths at their limits",
         [](Document& l) {
             // The optional must hold a path before -> may be used. In the gathered lesson this
             // also replaces the running circle that an earlier case put there.
             l.QPath = DocumentPath{};
             // Zero is the smallest radius allowed: a circle shrunk to its centre is read, while
             // "-0.5" is refused among the bad files.
             l.QPath->Path.Radius = 0;
             l.QPath->Path.Speed = parameterpath::MinSpeed;
             // The limit itself must be accepted. The bad files hold the other side: tick
             // 1000000000001 is refused with a message naming 1.000.000.000.000 as the largest.
             l.QPath->Ticks = MaxLessonPathTicks;
             l.PPath = StoppedSegment();
             l.PPath->Path.Speed = parameterpath::MaxSpeed;
             // 1e300 is the largest magnitude the reader takes for a coordinate; 1.0000000001e300
             // is already refused as too large.
             l.PPath->Path.To = {1e300L, -1e300L};
         }},
    };
    // Gathers the changes of all cases, later ones overwriting earlier ones: Dx ends at 25, the
    // formula empty and the W zoom at 1e-300, while OffsetY keeps its 1e300. This finds fields
    // that come back alone but disturb each other when set together.
    Document all;
    for (const Case& c : cases) {
        // Puts the case's name on failures raised inside RoundTrip too, whose own message does not
        // know which case is running.
        SCOPED_TRACE(c.name);
        Document lesson;
        c.change(lesson);
        EXPECT_TRUE(SameLesson(RoundTrip(lesson), lesson)) << WriteLesson(lesson);
        c.change(all);
    }
    EXPECT_TRUE(SameLesson(RoundTrip(all), all)) << WriteLesson(all);
}

// A field that is not written back would still pass the round trip if the reader ignored
// it and both sides held the default; the file itself names each changed value.
TEST(Lesson, TheFileIsReadableJsonOfTheState) {
    Document lesson;
    // The literals are split because a hex escape takes in every hex digit that follows: "\xB72"
    // would be one escape too large for a char. The formula holds Windows-1252 bytes, so B7 and C9
    // must appear in the file as the UTF-8 pairs C2 B7 and C3 89.
    lesson.Formula = "Z\xB7" "2+\xC9";  // middle dot and É
    lesson.Shape = Figure::Quadrat;
    lesson.Dx = 7;
    // 0.5 is exact in binary, so its shortest text is known beforehand, and the negative zero must
    // keep its sign as "-0".
    lesson.Parameters.Q = {0.5L, -0.0L};
    lesson.SimulationMotion = Motion::Kreisfoermig;
    const std::string text = WriteLesson(lesson);
    // Parameters are written as quoted text but dx as a bare number. Quoting keeps long doubles
    // out of the JSON number type, which parsers commonly read into a double; the reader
    // accordingly refuses a bare number for q.re.
    for (const char* part : {R"("format": "vudodore-abbildungen-lektion")", R"("version": 1)",
                             "\"formula\": \"Z\xC2\xB7" "2+\xC3\x89\"", R"("id": "quadrat")", R"("dx": 7)",
                             R"("re": "0.5")", R"("im": "-0")", "\"motion\": \"kreisf\xC3\xB6rmig\""})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
    EXPECT_EQ(text.back(), '\n');
}

TEST(Lesson, MissingOptionalKeysTakeTheStartState) {
    const LessonResult read = ReadLesson(FileWith(""));
    ASSERT_TRUE(read) << read.Message;
    // Holds only while the formula and figure in Required are those of the start state; if the
    // defaults of Document change, Required has to change with them.
    EXPECT_TRUE(SameLesson(*read.Value, Document{}));
    // Within an object too: the panning alone keeps the zoom at 1.
    const LessonResult pan = ReadLesson(FileWith(R"("w_view": {"offset_x": 3})"));
    ASSERT_TRUE(pan) << pan.Message;
    EXPECT_EQ(pan.Value->Zoom, 1.0);
    EXPECT_EQ(pan.Value->OffsetX, 3.0);
}

// Unknown keys are tried at the top level and inside "show", and a name that merely begins like a
// known one ("figure2") must not be taken for it. Ignored does not mean unchecked: the bad files
// show that invalid UTF-8 or deep nesting under an unknown key still refuses the whole file.
TEST(Lesson, UnknownKeysAreIgnored) {
    const LessonResult read = ReadLesson(FileWith(
        R"("dx": 9, "teacher": "Frau K.", "figure2": {"pieces": [1, 2]}, "show": {"point": false, "grid": true})"));
    ASSERT_TRUE(read) << read.Message;
    EXPECT_EQ(read.Value->Dx, 9);
    EXPECT_FALSE(read.Value->ShowPoint);
}

// A path holds its shape's own values only; the other shape's keys are neither written nor
// read, and a path's missing keys take the dialog's start values, stopped at tick 0.
TEST(Lesson, PathsOfQAndPAreWrittenByShapeAndDefaultWithin) {
    Document lesson;
    lesson.QPath = RunningCircle();
    lesson.PPath = StoppedSegment();
    const std::string text = WriteLesson(lesson);
    const auto q = text.find("\"q_path\"");
    const auto p = text.find("\"p_path\"");
    ASSERT_NE(q, std::string::npos) << text;
    ASSERT_NE(p, std::string::npos) << text;
    // Relies on the writer putting q_path before p_path. In the other order p - q would wrap round
    // to a huge count, and the slice would run from q_path to the end of the text.
    const std::string qText = text.substr(q, p - q);
    const std::string pText = text.substr(p);
    for (const char* part : {R"("shape": "kreis")", R"("centre")", R"("re": "-0")", R"("radius")", R"("speed": 0.1)",
                             R"("running": true)", R"("tick": 1234)"})
        EXPECT_NE(qText.find(part), std::string::npos) << part << "\n" << qText;
    // The other shape's keys must be absent, not merely written with default values.
    for (const char* part : {R"("from")", R"("to")"}) EXPECT_EQ(qText.find(part), std::string::npos) << part;
    for (const char* part : {R"("shape": "strecke")", R"("from")", R"("to")", R"("running": false)", R"("tick": 17)"})
        EXPECT_NE(pText.find(part), std::string::npos) << part << "\n" << pText;
    for (const char* part : {R"("centre")", R"("radius")"}) EXPECT_EQ(pText.find(part), std::string::npos) << part;
    // A parameter without a path leaves no key at all in the file, not an empty object or null.
    EXPECT_EQ(WriteLesson(Document{}).find("_path"), std::string::npos);

    // Each path carries values that would be refused if they belonged to its shape: a radius of
    // "-1" is an error in a circle, and "from" as a text is an error in a segment. That the file
    // is read shows that the foreign keys are not even checked.
    const LessonResult read = ReadLesson(FileWith(
        R"("q_path": {"shape": "strecke", "centre": {"re": "5", "im": "5"}, "radius": "-1", "to": {"re": "2", "im": "0"}},)"
        R"( "p_path": {"shape": "kreis", "from": "nichts"})"));
    ASSERT_TRUE(read) << read.Message;
    // Must be an ASSERT, because the lines below dereference both paths.
    ASSERT_TRUE(read.Value->QPath && read.Value->PPath);
    const DocumentPath& segment = *read.Value->QPath;
    EXPECT_EQ(segment.Path.Shape, PathShape::Segment);
    // From is missing in the file and takes its start value -1, while To comes from the file. One
    // end may thus be given without the other.
    EXPECT_EQ(segment.Path.From.Re, -1.0L);
    EXPECT_EQ(segment.Path.To.Re, 2.0L);
    EXPECT_EQ(segment.Path.Speed, ParameterPath{}.Speed);
    EXPECT_FALSE(segment.Running);
    EXPECT_EQ(segment.Ticks, 0);
    EXPECT_EQ(read.Value->PPath->Path.Shape, PathShape::Circle);
    EXPECT_EQ(read.Value->PPath->Path.Radius, 1.0L);
}

// A number counts as whole by its value, not by how it is written: 5.0 is read as 5, while 2.5 is
// refused among the bad files. The reverse holds too, as the zoom is given without a point. The
// text is spelled out because Head has the version without a point.
TEST(Lesson, WholeNumbersMayBeWrittenWithAPoint) {
    const LessonResult read = ReadLesson(
        "{" + std::string(R"("format": "vudodore-abbildungen-lektion", "version": 1.0, "formula": "Z",)") +
        R"( "figure": {"id": "figur"}, "dx": 5.0, "w_view": {"zoom": 2}})");
    ASSERT_TRUE(read) << read.Message;
    EXPECT_EQ(read.Value->Dx, 5);
    EXPECT_EQ(read.Value->Zoom, 2.0);
}

// --- numbers ----------------------------------------------------------------------------

TEST(Lesson, LongDoublesComeBackExactly) {
    // The values sit at the edges of the type: the smallest subnormal, the smallest normal number,
    // one last-bit step above 1, and the largest value below the limit of 1e300. Those near
    // 1e-4000 are far below the range of double, so a detour through double anywhere would turn
    // them into 0.
    const long double values[] = {
        1.0L / 3,       -1.0L / 3,     2.0L / 3 * 1e-10L,  0.1L,          -0.0L,          0.0L,
        LDBL_TRUE_MIN,  -LDBL_TRUE_MIN, LDBL_MIN,          LDBL_MIN / 3,  1e-4000L / 3,   1.0L + LDBL_EPSILON,
        std::nextafter(1e300L, 0.0L), -1e300L,           1e300L / 7,    3.14159265358979323846264338327950288L,
    };
    for (const long double v : values) {
        Document lesson;
        // Each value goes through with both signs, so 0.0 and -0.0 are each tried in Re and in Im.
        lesson.Parameters.Q = {v, -v};
        // Doubling may pass the reader's limit of 1e300, and then v itself is used: -1e300 would
        // become -2e300 and be refused, while 1e300 / 7 doubles to about 2.9e299 and stays
        // allowed.
        lesson.Parameters.P = {v / 2, std::fabs(v * 2) > 1e300L ? v : v * 2};
        lesson.ExactPoint = ExtComplex{v, v};
        const Document back = RoundTrip(lesson);
        SCOPED_TRACE(WriteLesson(lesson));
        EXPECT_TRUE(SameBitsOfValue(back.Parameters.Q.Re, lesson.Parameters.Q.Re));
        EXPECT_TRUE(SameBitsOfValue(back.Parameters.Q.Im, lesson.Parameters.Q.Im));
        EXPECT_TRUE(SameBitsOfValue(back.Parameters.P.Re, lesson.Parameters.P.Re));
        EXPECT_TRUE(SameBitsOfValue(back.Parameters.P.Im, lesson.Parameters.P.Im));
        // Has to stop the test if the point is missing, since the next line dereferences it.
        ASSERT_TRUE(back.ExactPoint);
        EXPECT_TRUE(SameBitsOfValue(back.ExactPoint->Re, v));
    }
}

TEST(Lesson, DoublesComeBackExactly) {
    for (const double v : {1.0 / 3, -0.0, 0.1, 1e300, -1e300, DBL_TRUE_MIN, std::nextafter(1.0, 2.0)}) {
        Document lesson;
        lesson.OffsetX = v;
        lesson.ZOffsetY = v;
        // A zoom must be positive and at least 1e-300, unlike an offset, which may be zero,
        // negative or tiny. So -1e300 is used as 1e300, and for -0.0 and DBL_TRUE_MIN (about
        // 4.9e-324) the zoom falls back to 1.
        lesson.Zoom = std::fabs(v) >= 1e-300 ? std::fabs(v) : 1.0;
        const Document back = RoundTrip(lesson);
        EXPECT_TRUE(SameBitsOfValue(back.OffsetX, v)) << v;
        EXPECT_TRUE(SameBitsOfValue(back.ZOffsetY, v)) << v;
        EXPECT_EQ(back.Zoom, lesson.Zoom);
    }
}

// The window sets the C library's locale to the user's; a German one reads "0,5" and
// writes a comma. The file must not follow it.
TEST(Lesson, NumbersIgnoreTheProgramsLocale) {
    // With a null pointer setlocale only reports the current locale. The text is copied because
    // later calls of setlocale may overwrite the storage it points to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    const char* german = nullptr;
    // Takes the first locale that is installed; any with a decimal comma will do, hence the French
    // one at the end. A failed setlocale changes nothing, so skipping the test below needs no
    // restoring.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE", "de_AT.UTF-8", "fr_FR.UTF-8"})
        if (std::setlocale(LC_ALL, name)) {
            german = name;
            break;
        }
    if (!german) GTEST_SKIP() << "no locale with a decimal comma is installed";
    Document lesson;
    lesson.Parameters.Q = {0.5L, -1.0L / 3};
    lesson.Zoom = 1.5, lesson.OffsetX = -2.25, lesson.OffsetY = 0.125;
    const std::string text = WriteLesson(lesson);
    const LessonResult read = ReadLesson(text);
    // Text with decimal points that did not come from the writer. A round trip alone would also
    // succeed if writer and reader both followed the locale and agreed on the comma.
    const LessonResult typed = ReadLesson(FileWith(R"("p": {"re": "2.5", "im": "1e-3"})"));
    // The locale belongs to the whole process, so it is restored before the first ASSERT: a
    // failing one leaves the function at once, and the tests after this one would run with the
    // comma.
    std::setlocale(LC_ALL, before.c_str());
    ASSERT_TRUE(read) << read.Message;
    EXPECT_TRUE(SameLesson(*read.Value, lesson)) << german << "\n" << text;
    EXPECT_NE(text.find(R"("re": "0.5")"), std::string::npos) << text;
    ASSERT_TRUE(typed) << typed.Message;
    EXPECT_EQ(typed.Value->Parameters.P.Re, 2.5L);
    EXPECT_EQ(typed.Value->Parameters.P.Im, 1e-3L);
}

// --- the formula's bytes ----------------------------------------------------------------

TEST(Lesson, EveryByteOfTheFormulaComesBack) {
    Document lesson;
    // A default Document already has a formula, which would otherwise stand before the 256 bytes.
    lesson.Formula.clear();
    // The counter is an int because a char could never reach 256 and the loop would not end. The
    // bytes include 0, the quotation mark, the backslash and the control characters, which JSON
    // has to escape; std::string compares by length, so the 0 does not cut the comparison short.
    for (int b = 0; b < 256; ++b) lesson.Formula += static_cast<char>(b);
    EXPECT_EQ(RoundTrip(lesson).Formula, lesson.Formula);
}

TEST(Lesson, TheFormulaIsReadAsWindows1252) {
    struct Case {
        const char* text;  // the JSON string's content, UTF-8
        std::string bytes;
    };
    // The last case and the bad file with U+0080 belong together. Byte 81 stands for no character
    // in Windows-1252, so U+0081 can stand for it and every byte keeps a way back. Byte 80 is the
    // euro sign, so U+0080 has no byte left and is refused.
    const Case cases[] = {
        {"Z\xC2\xB7Z", "Z\xB7Z"},           // middle dot: product
        {"\xC3\x89^Z", "\xC9^Z"},           // É: Euler's number
        {"1\xC3\xA9" "5", "1\xE9" "5"},     // é continues a number
        {"\xE2\x82\xAC", "\x80"},           // the euro sign is byte 80 in Windows-1252
        {"\xE2\x80\x9ES\xE2\x80\x9C", "\x84S\x93"},
        {"\\u00c9", "\xC9"},                // written as an escape
        {"\xC2\x81", "\x81"},               // a byte Windows-1252 leaves free
    };
    for (const Case& c : cases) {
        // The text is put between the quotation marks unchanged, so the case written with a double
        // backslash reaches the parser as a JSON escape and not as a finished character.
        const LessonResult read = ReadLesson(
            "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": ")" + c.text + "\"}");
        ASSERT_TRUE(read) << c.text << ": " << read.Message;
        EXPECT_EQ(read.Value->Formula, c.bytes) << c.text;
    }
}

// --- bad files --------------------------------------------------------------------------

TEST(Lesson, BadFilesAreRefusedWithAMessage) {
    struct Case {
        const char* name;
        std::string text;
        const char* message;  // part of the German message
    };
    // Comes to about 60,000 bytes, three for each entry, well below the limit for the whole file.
    // So it is the length of the list that is refused and not the size.
    const std::string figureOf20000 = [] {
        std::string pieces = "[";
        for (int i = 0; i < 20000; ++i) pieces += i ? ",{}" : "{}";
        return "{" + Head + R"(, "formula": "Z", "figure": {"id": "kreis", "pieces": )" + pieces + "]}}";
    }();
    // The brackets are balanced, so this is valid JSON whose one fault is its depth: 100 lists
    // inside the outer object against 32 allowed levels.
    const std::string deep = FileWith("\"x\": " + std::string(100, '[') + std::string(100, ']'));
    // Each text should have one fault, or the one expected to be found first. In "broken" the
    // brace stands on the third line after a blank, "dx", a colon and a blank, which makes it
    // column 8. A million characters fit into 1,048,576 bytes and fail as a formula; two million
    // fail on the size before the formula is looked at. 18446744073709551615 must appear in its
    // message unchanged, not wrapped to a negative number.
    const Case cases[] = {
        {"empty", "", "leer"},
        {"blanks", " \n\t ", "leer"},
        {"not JSON", "Kreis mit SIN(Z)", "kein gültiges JSON (Zeile 1, Spalte 1)"},
        {"broken", "{\n" + Required + ",\n \"dx\": }", "kein gültiges JSON (Zeile 3, Spalte 8)"},
        {"trailing", FileWith("") + " {}", "kein gültiges JSON"},
        {"NaN", FileWith(R"("dx": NaN)"), "kein gültiges JSON"},
        {"bad UTF-8", FileWith("\"teacher\": \"\xFF\""), "kein gültiges JSON"},
        {"lone surrogate", FileWith(R"("teacher": "\ud800")"), "kein gültiges JSON"},
        {"number too large for JSON", FileWith(R"("dx": 1e400)"), "Zahl, die zu groß ist"},
        {"a list", "[" + FileWith("") + "]", "kein JSON-Objekt"},
        {"a string", "\"Lektion\"", "kein JSON-Objekt"},
        {"no format", R"({"version": 1, "formula": "Z", "figure": {"id": "kreis"}})", "keine Lektion"},
        {"wrong format",
         R"({"format": "bild", "version": 1, "formula": "Z", "figure": {"id": "kreis"}})", "keine Lektion"},
        {"no version", R"({"format": "vudodore-abbildungen-lektion", "formula": "Z", "figure": {"id": "kreis"}})",
         "fehlt „version“"},
        {"version as text",
         R"({"format": "vudodore-abbildungen-lektion", "version": "1", "formula": "Z", "figure": {"id": "kreis"}})",
         "„version“ muss eine ganze Zahl sein"},
        {"version 0",
         R"({"format": "vudodore-abbildungen-lektion", "version": 0, "formula": "Z", "figure": {"id": "kreis"}})",
         "Unbekannte Version „0“"},
        {"version 1.5",
         R"({"format": "vudodore-abbildungen-lektion", "version": 1.5, "formula": "Z", "figure": {"id": "kreis"}})",
         "Unbekannte Version"},
        {"version 3",
         R"({"format": "vudodore-abbildungen-lektion", "version": 3, "formula": "Z", "figure": {"id": "kreis"}})",
         "neueren Version des Programms (Format 3)"},
        {"no formula", "{" + Head + R"(, "figure": {"id": "kreis"}})", "fehlt „formula“"},
        {"formula a number", "{" + Head + R"(, "formula": 5, "figure": {"id": "kreis"}})", "„formula“ muss ein Text"},
        {"no figure", "{" + Head + R"(, "formula": "Z"})", "fehlt „figure“"},
        {"figure a string", "{" + Head + R"(, "formula": "Z", "figure": "kreis"})", "„figure“ muss ein Objekt"},
        {"no figure id", "{" + Head + R"(, "formula": "Z", "figure": {}})", "fehlt „figure.id“"},
        {"unknown figure", "{" + Head + R"(, "formula": "Z", "figure": {"id": "stern"}})",
         "Unbekannte Figur „stern“; bekannt sind"},
        {"figure of 20000 pieces", figureOf20000, "Liste mit mehr als 10.000 Einträgen"},
        {"nested 100 deep", deep, "tiefer als 32 Ebenen"},
        {"key twice", FileWith(R"("dx": 5, "dx": 6)"), "„dx“ steht zweimal"},
        {"dx 0", FileWith(R"("dx": 0)"), "„dx“ muss zwischen 1 und 25 liegen (ist 0)"},
        {"dx 26", FileWith(R"("dx": 26)"), "(ist 26)"},
        {"dx huge", FileWith(R"("dx": 1e30)"), "„dx“ muss zwischen 1 und 25 liegen (ist 1e+30)"},
        {"dx beyond 64 bits", FileWith(R"("dx": 18446744073709551615)"), "(ist 18446744073709551615)"},
        {"dx 2.5", FileWith(R"("dx": 2.5)"), "„dx“ muss eine ganze Zahl sein"},
        {"dx as text", FileWith(R"("dx": "5")"), "„dx“ muss eine ganze Zahl sein"},
        {"show a number", FileWith(R"("show": {"rays": 1})"), "„show.rays“ muss true oder false sein"},
        {"show a list", FileWith(R"("show": [true])"), "„show“ muss ein Objekt sein"},
        {"zoom 0", FileWith(R"("w_view": {"zoom": 0})"), "„w_view.zoom“ muss positiv"},
        {"zoom negative", FileWith(R"("z_view": {"zoom": -2})"), "„z_view.zoom“ muss positiv"},
        {"zoom tiny", FileWith(R"("w_view": {"zoom": 1e-301})"), "„w_view.zoom“ muss positiv"},
        {"zoom huge", FileWith(R"("w_view": {"zoom": 2e300})"), "„w_view.zoom“ ist zu groß"},
        {"pan huge", FileWith(R"("w_view": {"offset_y": -1.5e300})"), "„w_view.offset_y“ ist zu groß"},
        {"pan as text", FileWith(R"("w_view": {"offset_x": "1"})"), "„w_view.offset_x“ muss eine Zahl sein"},
        {"point far", FileWith(R"("point": {"x": 1000001})"), "„point.x“ muss zwischen −1.000.000 und 1.000.000"},
        {"point huge", FileWith(R"("point": {"y": -99999999999999999999})"), "„point.y“ muss zwischen −1.000.000 und 1.000.000 liegen (ist -1e+20)"},
        {"exact point half", FileWith(R"("point": {"exact": {"re": "1"}})"), "fehlt „point.exact.im“"},
        {"Q a number", FileWith(R"("q": {"re": 0.5, "im": "0"})"), "„q.re“ muss ein Text sein"},
        {"Q nan", FileWith(R"("q": {"re": "nan", "im": "0"})"), "„q.re“ muss eine Dezimalzahl"},
        {"Q inf", FileWith(R"("q": {"re": "0", "im": "-inf"})"), "„q.im“ muss eine Dezimalzahl"},
        {"Q hexadecimal", FileWith(R"("q": {"re": "0x1p3", "im": "0"})"), "„q.re“ muss eine Dezimalzahl"},
        {"Q comma", FileWith(R"("q": {"re": "0,5", "im": "0"})"), "„q.re“ muss eine Dezimalzahl"},
        {"Q blank", FileWith(R"("q": {"re": " 1", "im": "0"})"), "„q.re“ muss eine Dezimalzahl"},
        {"Q empty", FileWith(R"("q": {"re": "", "im": "0"})"), "„q.re“ muss eine Dezimalzahl"},
        {"P huge", FileWith(R"("p": {"re": "0", "im": "1.0000000001e300"})"), "„p.im“ ist zu groß (Betrag über 1E300)"},
        {"P beyond long double", FileWith(R"("p": {"re": "-1e99999", "im": "0"})"), "„p.re“ ist keine endliche Zahl"},
        {"line width 4", FileWith(R"("options": {"line_width": 4})"), "„options.line_width“ muss zwischen 1 und 3"},
        {"step 0", FileWith(R"("simulation": {"step": 0})"), "darf nicht 0 sein"},
        {"step too far", FileWith(R"("simulation": {"step": 5000})"), "„simulation.step“ muss zwischen"},
        {"unknown motion", FileWith(R"("simulation": {"motion": "diagonal"})"),
         "Unbekannte Simulationsrichtung „diagonal“"},
        {"running as text", FileWith(R"("simulation": {"running": "ja"})"), "„simulation.running“ muss true oder false"},
        {"path a list", FileWith(R"("q_path": [])"), "„q_path“ muss ein Objekt sein"},
        {"path without shape", FileWith(R"("p_path": {"speed": 1})"), "fehlt „p_path.shape“"},
        {"path of unknown shape", FileWith(R"("q_path": {"shape": "spirale"})"),
         "Unbekannte Form der Bahn „spirale“ in „q_path.shape“"},
        {"path shape a number", FileWith(R"("q_path": {"shape": 1})"), "„q_path.shape“ muss ein Text sein"},
        {"path speed 0", FileWith(R"("q_path": {"shape": "kreis", "speed": 0})"), "„q_path.speed“ muss zwischen 0,01 und 10"},
        {"path speed 11", FileWith(R"("p_path": {"shape": "strecke", "speed": 11})"), "„p_path.speed“ muss zwischen"},
        {"path speed as text", FileWith(R"("q_path": {"shape": "kreis", "speed": "1"})"), "„q_path.speed“ muss eine Zahl"},
        {"radius negative", FileWith(R"("q_path": {"shape": "kreis", "radius": "-0.5"})"),
         "„q_path.radius“ darf nicht negativ sein"},
        {"radius a number", FileWith(R"("q_path": {"shape": "kreis", "radius": 2})"), "„q_path.radius“ muss ein Text"},
        {"radius huge", FileWith(R"("q_path": {"shape": "kreis", "radius": "1e301"})"), "„q_path.radius“ ist zu groß"},
        {"centre half", FileWith(R"("q_path": {"shape": "kreis", "centre": {"re": "1"}})"), "fehlt „q_path.centre.im“"},
        {"segment end inf", FileWith(R"("p_path": {"shape": "strecke", "to": {"re": "inf", "im": "0"}})"),
         "„p_path.to.re“ muss eine Dezimalzahl"},
        {"segment end huge", FileWith(R"("p_path": {"shape": "strecke", "from": {"re": "0", "im": "-2e300"}})"),
         "„p_path.from.im“ ist zu groß"},
        {"tick negative", FileWith(R"("q_path": {"shape": "kreis", "tick": -1})"), "„q_path.tick“ muss zwischen 0 und"},
        {"tick too far", FileWith(R"("p_path": {"shape": "kreis", "tick": 1000000000001})"),
         "„p_path.tick“ muss zwischen 0 und 1.000.000.000.000"},
        {"tick 1.5", FileWith(R"("q_path": {"shape": "kreis", "tick": 1.5})"), "„q_path.tick“ muss eine ganze Zahl"},
        {"path running as text", FileWith(R"("q_path": {"shape": "kreis", "running": 1})"),
         "„q_path.running“ muss true oder false"},
        {"formula not Windows-1252", "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": "Z+)" "\xE2\x9C\x93\"}",
         "an Stelle 3 das Zeichen „✓“ (U+2713), das es in Windows-1252 nicht gibt"},
        {"formula with a C1 control", "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": "\u0080"})",
         "an Stelle 1 das Zeichen U+0080"},
        {"formula too long",
         "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": ")" + std::string(MaxFormulaBytes + 1, 'Z') + "\"}",
         "länger als 32.767 Zeichen"},
        {"formula of a million characters",
         "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": ")" + std::string(1000000, 'Z') + "\"}",
         "länger als 32.767 Zeichen"},
        {"two megabytes", "{" + Head + R"(, "figure": {"id": "kreis"}, "formula": ")" + std::string(2000000, 'Z') + "\"}",
         "größer als 1.048.576 Bytes"},
    };
    for (const Case& c : cases) {
        const LessonResult read = ReadLesson(c.text);
        EXPECT_FALSE(read) << c.name;
        // Looks for a fragment, so the wording around it may change; the name of the offending key
        // and the limits inside the fragment may not.
        EXPECT_NE(read.Message.find(c.message), std::string::npos) << c.name << ": " << read.Message;
    }
}

TEST(Lesson, LimitsOfTheSizeAndTheFormulaAreInclusive) {
    Document lesson;
    // The limit counts the formula's own bytes and not those in the file: 32,767 of these take
    // 65,534 bytes as UTF-8 and must still be accepted.
    lesson.Formula = std::string(MaxFormulaBytes, '\xC9');  // two bytes each in the file
    std::string text = WriteLesson(lesson);
    // Makes sure that the resize below lengthens the text. A longer text would be cut instead, and
    // the test would then read broken JSON.
    ASSERT_LT(text.size(), MaxLessonBytes);
    // Blanks after the closing brace are allowed in JSON, so the file grows to exactly the limit
    // without changing its content. The one blank added further down then makes it too large.
    text.resize(MaxLessonBytes, ' ');
    const LessonResult read = ReadLesson(text);
    ASSERT_TRUE(read) << read.Message;
    EXPECT_EQ(read.Value->Formula, lesson.Formula);
    text += ' ';
    EXPECT_NE(ReadLesson(text).Message.find("größer als"), std::string::npos);
}

// What the reader refuses cannot be saved either.
TEST(Lesson, ALessonOutOfRangeIsNotSaved) {
    // Each change breaks a single rule. The casts to Motion and PathShape make values that no
    // enumerator has, and the figure "stern" is a definition whose id the reader does not know, so
    // LessonProblem has to check these as well as the numbers.
    const std::function<void(Document&)> changes[] = {
        [](Document& l) { l.Dx = 0; },
        [](Document& l) { l.Shape = Figure(std::make_shared<const FigureDefinition>("stern", "Stern", std::vector<PiecePtr>{})); },
        [](Document& l) { l.LineWidth = 4; },
        [](Document& l) { l.SimulationStep = 0; },
        [](Document& l) { l.PointY = MaxLessonPointOffset + 1; },
        [](Document& l) { l.Zoom = 0; },
        [](Document& l) { l.ZOffsetX = std::numeric_limits<double>::quiet_NaN(); },
        [](Document& l) { l.Parameters.Q.Im = std::numeric_limits<long double>::infinity(); },
        [](Document& l) { l.Parameters.P.Re = -2e300L; },
        [](Document& l) { l.ExactPoint = ExtComplex{0, 1e301L}; },
        [](Document& l) { l.Formula = std::string(MaxFormulaBytes + 1, 'Z'); },
        [](Document& l) { l.SimulationMotion = static_cast<Motion>(7); },
        [](Document& l) { l.QPath = RunningCircle(), l.QPath->Path.Radius = -1; },
        [](Document& l) { l.QPath = RunningCircle(), l.QPath->Path.Speed = 0; },
        [](Document& l) { l.QPath = RunningCircle(), l.QPath->Path.Centre.Im = std::numeric_limits<long double>::quiet_NaN(); },
        [](Document& l) { l.PPath = StoppedSegment(), l.PPath->Ticks = -1; },
        [](Document& l) { l.PPath = StoppedSegment(), l.PPath->Path.From.Re = 2e300L; },
        [](Document& l) { l.PPath = StoppedSegment(), l.PPath->Path.Shape = static_cast<PathShape>(5); },
    };
    for (const auto& change : changes) {
        // A fresh lesson for each change; otherwise the first fault would stay in and hide a later
        // one that goes unnoticed.
        Document lesson;
        change(lesson);
        const auto problem = LessonProblem(lesson);
        ASSERT_TRUE(problem) << WriteLesson(lesson);
        // WriteLesson itself refuses nothing and produces a text even for such a lesson. The
        // reader must reject that text, which ties its rules to those of LessonProblem: a limit
        // changed on one side alone fails here or in the round trips.
        const LessonResult read = ReadLesson(WriteLesson(lesson));
        EXPECT_FALSE(read) << *problem;
    }
}

// --- files ------------------------------------------------------------------------------

TEST_F(LessonFiles, SavedAndOpened) {
    const fs::path path = dir_ / "stunde1.vabb";
    Document lesson;
    lesson.Formula = "LN(Z)";
    lesson.Parameters.Q = {1.0L / 3, 0};
    // An empty result means success; a text would be the error message.
    ASSERT_FALSE(WriteLessonFile(path, lesson));
    lesson.Dx = 12;  // saving again replaces the file
    ASSERT_FALSE(WriteLessonFile(path, lesson));
    const LessonResult read = ReadLessonFile(path);
    ASSERT_TRUE(read) << read.Message;
    EXPECT_TRUE(SameLesson(*read.Value, lesson));
    EXPECT_EQ(Names(), std::vector<std::string>{"stunde1.vabb"});  // no temporary file left
}

TEST_F(LessonFiles, FilesThatAreNoLessonAreRefusedWithoutReadingThem) {
    const fs::path big = dir_ / "gross.vabb";
    {
        // Sparse: 100 MB that take no room; reading it whole would be the fault.
        const int fd = ::open(big.c_str(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        // 100 times the largest size allowed. ftruncate sets the length without writing any data.
        ASSERT_EQ(::ftruncate(fd, 100LL << 20), 0);
        ::close(fd);
    }
    const fs::path pipe = dir_ / "rohr.vabb";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0644), 0);  // opening it must not wait for a writer
    const fs::path unreadable = dir_ / "kaputt.vabb";
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before it is read below.
    std::ofstream(unreadable) << "{\"format\": ";

    struct Case {
        fs::path path;
        const char* message;
    };
    // The reader has to look at the kind and size of a file before reading it: /dev/zero never
    // ends, and the pipe has no writer, so an ordinary blocking open would wait for ever. The last
    // file can be opened and fails only as JSON.
    const Case cases[] = {
        {big, "„gross.vabb“ ist größer als 1.048.576 Bytes"},
        {pipe, "„rohr.vabb“ ist keine gewöhnliche Datei"},
        {"/dev/zero", "„zero“ ist keine gewöhnliche Datei"},
        {dir_, "ist ein Ordner"},
        {dir_ / "fehlt.vabb", "Die Datei „fehlt.vabb“ gibt es nicht"},
        {dir_ / "fehlt" / "a.vabb", "gibt es nicht"},
        {unreadable, "kein gültiges JSON"},
    };
    for (const Case& c : cases) {
        const LessonResult read = ReadLessonFile(c.path);
        EXPECT_FALSE(read) << c.path;
        EXPECT_NE(read.Message.find(c.message), std::string::npos) << c.path << ": " << read.Message;
    }
}

TEST_F(LessonFiles, AFailedSaveLeavesTheOldFileWhole) {
    const fs::path path = dir_ / "stunde.vabb";
    Document old;
    ASSERT_FALSE(WriteLessonFile(path, old));
    // Kept as bytes and not as a lesson, so that any change to the old file shows, even one that
    // would still read the same.
    const std::string before = Slurp(path);

    // A file size limit below the new text makes its writing fail half-way (EFBIG; the
    // signal that would end the process is ignored meanwhile).
    Document longer;
    // 4000 characters are sure to pass the limit of 1024 bytes set below, whatever the other keys
    // take up.
    longer.Formula = std::string(4000, 'Z');
    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays, because a process without privileges
    // may raise its soft limit again only as far as that.
    small.rlim_cur = 1024;
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The limit holds for every file this process writes, so nothing but the save happens under
    // it; limit and handler are put back before the result is checked, as a failed ASSERT would
    // leave them in place for later tests.
    const auto failure = WriteLessonFile(path, longer);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);

    ASSERT_TRUE(failure);
    EXPECT_NE(failure->find("kein Platz mehr"), std::string::npos) << *failure;
    // The new text must not have touched the file of that name, and the list of names below shows
    // that the half-written temporary file is gone too.
    EXPECT_EQ(Slurp(path), before);
    EXPECT_EQ(Names(), std::vector<std::string>{"stunde.vabb"});
}

TEST_F(LessonFiles, SavingFailsWithAMessage) {
    fs::create_directory(dir_ / "ordner.vabb");
    // Something inside the folder makes it possible to see afterwards that the refused save
    // neither emptied nor replaced it.
    std::ofstream(dir_ / "ordner.vabb" / "drin") << "x";
    struct Case {
        fs::path path;
        Document lesson;
        const char* message;
    };
    Document outOfRange;
    outOfRange.Dx = 30;
    // Joining dir_ with an empty name adds only a separator, so that path has no file name. The
    // third case has a good path and a lesson out of range, and its message must carry the reason
    // given for the field.
    const Case cases[] = {
        {dir_ / "fehlt" / "a.vabb", Document{}, "Den Ordner"},
        {dir_ / "ordner.vabb", Document{}, "„ordner.vabb“ ist ein Ordner"},
        {dir_ / "a.vabb", outOfRange, "kann so nicht gespeichert werden: Der Eintrag „dx“"},
        {dir_ / "", Document{}, "braucht einen Dateinamen"},
    };
    for (const Case& c : cases) {
        const auto failure = WriteLessonFile(c.path, c.lesson);
        ASSERT_TRUE(failure) << c.path;
        EXPECT_NE(failure->find(c.message), std::string::npos) << c.path << ": " << *failure;
    }
    EXPECT_TRUE(fs::exists(dir_ / "ordner.vabb" / "drin"));
    // None of the failed saves may leave anything behind: no a.vabb, no temporary file, and no
    // folder "fehlt" created along the way.
    EXPECT_EQ(Names(), std::vector<std::string>{"ordner.vabb"});
}
