// What the model answers a front end that opens a lesson or an example, types Q or P or
// starts a path: the views, the simulation's direction and whether it runs, or the
// message of a refusal that changed nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>

#include "examples.h"
#include "lesson.h"
#include "model.h"
#include "recordedpicture.h"

namespace {

Model RecordingModel() {
    return Model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
}

// The example files as the program ships them.
std::optional<std::string> ShippedFile(std::string_view name) {
    std::ifstream in(std::filesystem::path(EXAMPLES_DIR) / std::string(name), std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A state of its own, a running path of Q and the simulation on: what a refusal must
// leave exactly as it is.
void MakeBusy(Model& m) {
    m.SetFormula("Z+Q");
    m.Redraw();
    m.SetDx(7);
    m.SetSimulating(true);
    ParameterPath circle;
    circle.Radius = 0.5L;
    std::string refused;
    m.StartAnimation(Parameter::Q, circle, refused);
    m.Tick(Motion::Waagerecht);
}

void ExpectUnchanged(const Model& m, const Document& before, const char* what) {
    EXPECT_TRUE(SameLesson(m.LessonOf(Motion::Senkrecht), before)) << what;
    EXPECT_TRUE(m.Simulating()) << what;
    EXPECT_TRUE(m.Animation(Parameter::Q).Running()) << what;
}

// An opened lesson answers both views, its direction (none too) and whether the
// simulation runs, which the model now holds.
TEST(OpenLesson, AnswersTheViewsTheDirectionAndWhetherTheSimulationRuns) {
    const struct {
        Motion Direction;
        bool Running;
    } cases[] = {{Motion::Senkrecht, true}, {Motion::Kreisfoermig, false}, {Motion::None, false}, {Motion::Waagerecht, true}};
    for (const auto& c : cases) {
        Document lesson;
        lesson.Formula = "EXP(Z)";
        lesson.Dx = 9;
        lesson.SimulationMotion = c.Direction;
        lesson.Simulating = c.Running;
        Model m = RecordingModel();
        MakeBusy(m);
        const LessonOpened opened = m.OpenLesson(WriteLesson(lesson), "name.vabb");
        SCOPED_TRACE(static_cast<int>(c.Direction));
        EXPECT_TRUE(opened.Opened);
        EXPECT_EQ(opened.Message, "");
        EXPECT_EQ(opened.Redraw, RedrawBoth);
        EXPECT_EQ(opened.SimulationMotion, c.Direction);
        EXPECT_EQ(opened.Simulating, c.Running);
        EXPECT_EQ(m.Simulating(), c.Running);
        EXPECT_FALSE(m.Animating());  // the lesson has no path
        EXPECT_EQ(m.Settings().Formula, "EXP(Z)");
        EXPECT_EQ(m.Settings().Dx, 9);
    }
}

// A text that is no lesson says ReadLesson's message; a lesson the model cannot show says
// its refusal, under the file's name when there is one. Nothing changes, not even undo.
TEST(OpenLesson, ARefusedOneSaysWhyAndChangesNothing) {
    Document far;
    far.ZZoom = 1e9;  // beyond the Z view's zoom
    const std::string why = *Model::LessonRefusal(far);
    const struct {
        std::string Text;
        std::string_view Name;
        std::string Says;
    } cases[] = {
        {"kein JSON", "", ReadLesson("kein JSON").Message},
        {"kein JSON", "x.vabb", ReadLesson("kein JSON").Message},
        {WriteLesson(far), "", why},
        {WriteLesson(far), "weit.vabb", "Die Lektion „weit.vabb“ kann nicht geöffnet werden: " + why},
    };
    for (const auto& c : cases) {
        Model m = RecordingModel();
        MakeBusy(m);
        const Document before = m.LessonOf(Motion::Senkrecht);
        const bool couldUndo = m.CanUndo();
        const LessonOpened opened = m.OpenLesson(c.Text, c.Name);
        EXPECT_FALSE(opened.Opened) << c.Says;
        EXPECT_EQ(opened.Redraw, RedrawNone) << c.Says;
        EXPECT_FALSE(c.Says.empty());
        EXPECT_EQ(opened.Message, c.Says);
        ExpectUnchanged(m, before, c.Says.c_str());
        EXPECT_EQ(m.CanUndo(), couldUndo);
    }
    // What ReadLessonFile read is answered the same.
    Model m = RecordingModel();
    MakeBusy(m);
    const Document before = m.LessonOf(Motion::Senkrecht);
    LessonResult unread;
    unread.Message = "Die Datei fehlt.";
    const LessonOpened opened = m.OpenLesson(unread, "x.vabb");
    EXPECT_FALSE(opened.Opened);
    EXPECT_EQ(opened.Message, "Die Datei fehlt.");
    ExpectUnchanged(m, before, "unread");
}

// An example by its id, its bytes from the front end's files: opened as its lesson file
// is; an unknown id, a file the front end lacks and bytes that are no lesson refused.
TEST(OpenExample, OpensByIdAndRefusesWhatItCannotOpen) {
    Model m = RecordingModel();
    MakeBusy(m);
    const LessonOpened opened = m.OpenExample("moebius", ShippedFile);
    ASSERT_TRUE(opened.Opened) << opened.Message;
    EXPECT_EQ(opened.Redraw, RedrawBoth);
    const LessonResult file = ReadLesson(*ShippedFile("moebius.vabb"));
    ASSERT_TRUE(file);
    EXPECT_TRUE(SameLesson(m.LessonOf(file.Value->SimulationMotion), *file.Value));
    EXPECT_EQ(opened.SimulationMotion, file.Value->SimulationMotion);
    EXPECT_EQ(opened.Simulating, file.Value->Simulating);

    const ExampleFiles none = [](std::string_view) { return std::nullopt; };
    const ExampleFiles garbled = [](std::string_view) { return std::optional<std::string>("{"); };
    const struct {
        std::string_view Id;
        ExampleFiles Files;
        std::string Says;
    } refused[] = {
        {"nichts", ShippedFile, "Ein Beispiel „nichts“ gibt es nicht."},
        {"moebius", none, "Das Beispiel „moebius“ fehlt im Programm."},
        {"moebius", {}, "Das Beispiel „moebius“ fehlt im Programm."},
        {"moebius", garbled, ReadLesson("{").Message},
    };
    for (const auto& r : refused) {
        Model busy = RecordingModel();
        MakeBusy(busy);
        const Document before = busy.LessonOf(Motion::Senkrecht);
        const LessonOpened answer = busy.OpenExample(r.Id, r.Files);
        EXPECT_FALSE(answer.Opened) << r.Says;
        EXPECT_EQ(answer.Redraw, RedrawNone);
        EXPECT_EQ(answer.Message, r.Says);
        ExpectUnchanged(busy, before, r.Says.c_str());
    }
}

// A typed value is read as the field's text (comma, small i), stops the letter's path and
// is one step of undo; a refused one names its letter and leaves value and path alone.
TEST(TypeParameter, TakesAGoodValueAndRefusesABadOneWithItsLetter) {
    Model m = RecordingModel();
    MakeBusy(m);  // Q runs on its path; the formula reads Q
    const ParameterAnswer taken = m.TypeParameter(Parameter::Q, " 0,5-i/4 ");
    EXPECT_TRUE(taken.Taken);
    EXPECT_EQ(taken.Message, "");
    EXPECT_EQ(taken.Redraw, RedrawW);
    EXPECT_EQ(m.Parameters().Q.Re, 0.5L);
    EXPECT_EQ(m.Parameters().Q.Im, -0.25L);
    EXPECT_FALSE(m.Animation(Parameter::Q).Running());
    m.Undo();
    EXPECT_NE(m.Parameters().Q.Re, 0.5L);

    // The same value again changes nothing to draw.
    EXPECT_TRUE(m.TypeParameter(Parameter::P, "2").Taken);
    EXPECT_EQ(m.Parameters().P.Re, 2);
    EXPECT_EQ(m.TypeParameter(Parameter::P, "2,0").Redraw, RedrawNone);

    for (const auto& [which, text, starts] : {std::tuple{Parameter::Q, "Z", "Q: "}, std::tuple{Parameter::Q, "", "Q: "},
                                              std::tuple{Parameter::P, "1,5,2", "P: "}}) {
        Model busy = RecordingModel();
        MakeBusy(busy);
        const Document before = busy.LessonOf(Motion::Senkrecht);
        const ParameterAnswer refused = busy.TypeParameter(which, text);
        EXPECT_FALSE(refused.Taken) << text;
        EXPECT_EQ(refused.Redraw, RedrawNone) << text;
        EXPECT_EQ(refused.Message.rfind(starts, 0), 0u) << refused.Message;
        ExpectUnchanged(busy, before, text);
    }
}

// A path from the fields as typed starts at its beginning; one whose fields are refused
// says so by the field and changes nothing.
TEST(StartPath, StartsFromTheFieldsOrSaysWhichFieldIsWrong) {
    Model m = RecordingModel();
    m.SetFormula("Z+P");
    m.Redraw();
    PathFields segment;
    segment.Shape = PathShape::Segment;
    segment.From = "-1+i";
    segment.To = "2";
    const ParameterAnswer started = m.StartPath(Parameter::P, segment);
    EXPECT_TRUE(started.Taken);
    EXPECT_EQ(started.Message, "");
    EXPECT_EQ(started.Redraw, RedrawW);
    EXPECT_TRUE(m.Animation(Parameter::P).Running());
    EXPECT_EQ(m.Parameters().P.Re, -1);
    EXPECT_EQ(m.Parameters().P.Im, 1);
    EXPECT_EQ(m.Animation(Parameter::P).Path().To.Re, 2);

    PathFields badRadius;
    badRadius.Radius = "I";
    PathFields badSpeed;
    badSpeed.Speed = 0;
    for (const auto& [fields, starts] : {std::pair{badRadius, "Radius: "}, std::pair{badSpeed, "Die Geschwindigkeit"}}) {
        Model busy = RecordingModel();
        MakeBusy(busy);
        const Document before = busy.LessonOf(Motion::Senkrecht);
        const ParameterAnswer refused = busy.StartPath(Parameter::P, fields);
        EXPECT_FALSE(refused.Taken) << starts;
        EXPECT_EQ(refused.Redraw, RedrawNone);
        EXPECT_EQ(refused.Message.rfind(starts, 0), 0u) << refused.Message;
        EXPECT_FALSE(busy.Animation(Parameter::P).HasPath());
        ExpectUnchanged(busy, before, starts);
    }
}

}  // namespace
