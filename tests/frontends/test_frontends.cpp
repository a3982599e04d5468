// One table of user operations over both front ends: each row is done in the window
// (offscreen, through its controls, actions and mouse) and on the page (through the module
// functions web/app.js and the page's other scripts call for the same operation, built
// natively), each starting fresh. After every step the documents must be the same, as the
// lesson text each front end writes of it (the page's abb_state, the window's LessonOf
// with its direction of the simulation).
//
// Besides the table: the keys the page matches are the keys the window's actions take.
//
// A row marked Known differs today for a reason named there; it is run and its difference
// printed, but does not fail. When a known difference is gone the run says so: then the
// mark goes.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QFile>
#include <QKeySequence>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "commands.h"
#include "lesson.h"
#include "parameterdialog.h"
#include "webapp.h"
#include "windowtest.h"
#include "zedivuro.h"

// The page's module functions this test calls (web/web*.cpp).
extern "C" {
unsigned abb_start(int width, int height);
int abb_draw(unsigned views);
unsigned abb_set_formula(const char* latin1);
unsigned abb_redraw();
unsigned abb_set_figure(int i);
unsigned abb_set_dx(int dx);
int abb_dx();
unsigned abb_set_option(int which, int on);
int abb_option(int which);
unsigned abb_fit();
unsigned abb_zoom(int how);
const char* abb_state(int motion);
unsigned abb_centre();
unsigned abb_pan_press(int x, int y);
unsigned abb_pan_move(int x, int y);
unsigned abb_pan_release(int x, int y);
unsigned abb_wheel(int angle, int x, int y);
unsigned abb_tick(int motion);
unsigned abb_undo();
unsigned abb_redo();
unsigned abb_z_press(int x, int y, int button, int modifiers);
unsigned abb_z_move(int x, int y);
unsigned abb_z_release(int x, int y, int button);
unsigned abb_z_double_click(int x, int y, int button, int modifiers);
unsigned abb_z_key(int key);
unsigned abb_z_wheel(int angle, int x, int y);
unsigned abb_set_parameter(int which, const char* latin1);
unsigned abb_set_phase(int on);
unsigned abb_run_command(const char* id);
unsigned abb_open_lesson(const char* name, const char* bytes, int length);
int abb_state_motion();
const char* abb_message();
}

namespace {

constexpr int ViewWidth = 502;  // both views, in the window and on the page (index.html)
constexpr int ViewHeight = 622;
constexpr int Cx = ViewWidth / 2;
constexpr int Cy = ViewHeight / 2;

// ----------------------------------------------------------------------------------
// The page: what its scripts call for each operation.

struct Page {
    int Motion = 0;  // the checked radio of the simulation's direction (app.js motion())

    // app.js draw(views) and zAnswer(answer): the views the model named, drawn and shown.
    static void Draw(unsigned views) {
        if (views & RedrawBoth) abb_draw(views & RedrawBoth);
    }
    // The formula field's input event after each key, then Enter ("function.draw").
    static void TypeAndEnter(const std::string& typed) {
        for (std::size_t n = 1; n <= typed.size(); ++n) abb_set_formula(typed.substr(0, n).c_str());
        Draw(abb_z_key(0));
    }
    // The dx field's change event: the number clamped to the field's range.
    static void SetDx(int dx) { Draw(abb_set_dx(std::min(25, std::max(1, dx)))); }
    // A left click in the Z view as the browser sends it; a double click is two of them and
    // the dblclick event.
    static void ZClick(int x, int y) {
        Draw(abb_z_press(x, y, 0, 0));
        Draw(abb_z_release(x, y, 0));
    }
    // "edit.undo" and "edit.redo": undoRedo(views).
    static void Undo() { Draw(abb_undo()); }
    static void Redo() { Draw(abb_redo()); }
    std::string Document() const { return abb_state(Motion); }
};

// ----------------------------------------------------------------------------------
// The window: its controls, actions and mouse.

void Wheel(QWidget* view, QPoint at, int angle) {
    QWheelEvent event(at, view->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(view, &event);
}

void TypeAndEnter(Tfsortier& w, const QString& typed) {
    w.E18->setFocus();
    w.E18->selectAll();
    QTest::keyClicks(w.E18, typed);
    QTest::keyClick(w.E18, Qt::Key_Return);
}

// The check list's box `item` ("Punkt", "Koordinatensystem", "Punktstrahlen").
void Tick(Tfsortier& w, int item, bool on) { w.CL1->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked); }

QRadioButton* FigureButton(Tfsortier& w, int i) {
    QRadioButton* const buttons[] = {w.RB3, w.RB4, w.RB5, w.RB6, w.Rb7, w.rb8};
    return buttons[i];
}

// Q typed in the dialog „Parameter" and Enter there.
void TypeQ(Tfsortier& w, const QString& typed) {
    w.Actions().Parameters->trigger();
    ParameterDialog* dialog = w.Dialogs().ParameterWindow();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog));
    dialog->Q.Value->setFocus();
    dialog->Q.Value->clear();
    QTest::keyClicks(dialog->Q.Value, typed);
    QTest::keyClick(dialog->Q.Value, Qt::Key_Return);
    dialog->close();
}


// ----------------------------------------------------------------------------------
// The table

struct Step {
    const char* What;
    std::function<void(Tfsortier&)> Window;
    std::function<void(Page&)> OnPage;
};

struct Row {
    const char* Name;
    std::vector<Step> Steps;
    const char* Known = nullptr;  // why the two differ today; null: they must not
};

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        {"FormulaInCapitalsAndEnter",
         {{"Z^2 and Enter", [](Tfsortier& w) { TypeAndEnter(w, QStringLiteral("Z^2")); },
           [](Page&) { Page::TypeAndEnter("Z^2"); }},
          {"Darstellung", [](Tfsortier& w) { QTest::mouseClick(w.D24, Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_redraw()); }}}},
        {"FormulaTypedSmallAndEnter",
         {{"sin(z) and Enter", [](Tfsortier& w) { TypeAndEnter(w, QStringLiteral("sin(z)")); },
           [](Page&) { Page::TypeAndEnter("sin(z)"); }}}},
        {"EachFigure",
         {{"Halbkreis", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 0), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(0)); }},
          {"Quadrat", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 2), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(2)); }},
          {"Figur", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 3), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(3)); }},
          {"Figur 2", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 4), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(4)); }},
          {"Figur 3", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 5), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(5)); }},
          {"Kreis", [](Tfsortier& w) { QTest::mouseClick(FigureButton(w, 1), Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(1)); }}}},
        {"DxUpAndDown",
         {{"up", [](Tfsortier& w) { QTest::keyClick(w.Rx13, Qt::Key_Up); }, [](Page&) { Page::SetDx(abb_dx() + 1); }},
          {"down twice",
           [](Tfsortier& w) {
               QTest::keyClick(w.Rx13, Qt::Key_Down);
               QTest::keyClick(w.Rx13, Qt::Key_Down);
           },
           [](Page&) {
               Page::SetDx(abb_dx() - 1);
               Page::SetDx(abb_dx() - 1);
           }}}},
        {"DxBeyondItsBounds",
         {{"up at 25",
           [](Tfsortier& w) {
               w.Rx13->setValue(25);
               QTest::keyClick(w.Rx13, Qt::Key_Up);
           },
           [](Page&) {
               Page::SetDx(25);
               Page::Draw(abb_set_dx(26));  // the model keeps dx within its bounds
           }}}},
        {"OptionsOffAndOn",
         {{"Punkt off", [](Tfsortier& w) { Tick(w, 0, false); }, [](Page&) { Page::Draw(abb_set_option(0, 0)); }},
          {"Koordinatensystem off", [](Tfsortier& w) { Tick(w, 1, false); },
           [](Page&) { Page::Draw(abb_set_option(1, 0)); }},
          {"Punktstrahlen on", [](Tfsortier& w) { Tick(w, 2, true); }, [](Page&) { Page::Draw(abb_set_option(2, 1)); }},
          {"Punkt on", [](Tfsortier& w) { Tick(w, 0, true); }, [](Page&) { Page::Draw(abb_set_option(0, 1)); }},
          {"readout on (F2)", [](Tfsortier& w) { w.Actions().Readout->trigger(); },
           [](Page&) { Page::Draw(abb_set_option(3, abb_option(3) ? 0 : 1)); }}}},
        {"ZoomButtons",
         {{"in", [](Tfsortier& w) { QTest::mouseClick(w.S46, Qt::LeftButton); }, [](Page&) { Page::Draw(abb_zoom(1)); }},
          {"in", [](Tfsortier& w) { QTest::mouseClick(w.S46, Qt::LeftButton); }, [](Page&) { Page::Draw(abb_zoom(1)); }},
          {"out", [](Tfsortier& w) { QTest::mouseClick(w.S48, Qt::LeftButton); }, [](Page&) { Page::Draw(abb_zoom(-1)); }},
          {"reset", [](Tfsortier& w) { QTest::mouseClick(w.S47, Qt::LeftButton); }, [](Page&) { Page::Draw(abb_zoom(0)); }},
          {"fit", [](Tfsortier& w) { w.Actions().Fit->trigger(); }, [](Page&) { Page::Draw(abb_fit()); }}}},
        {"WheelNotchAndUndo",
         {{"a notch over the W view", [](Tfsortier& w) { Wheel(w.PB13, QPoint(400, 150), 120); },
           [](Page&) { Page::Draw(abb_wheel(120, 400, 150)); }},
          {"a notch over the Z view", [](Tfsortier& w) { Wheel(w.PB12, QPoint(100, 500), -120); },
           [](Page&) { Page::Draw(abb_z_wheel(-120, 100, 500)); }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }}}},
        {"WheelBurstAndUndo",
         {{"three notches at once",
           [](Tfsortier& w) {
               for (int i = 0; i < 3; ++i) Wheel(w.PB13, QPoint(400, 150), 120);
           },
           [](Page&) {
               for (int i = 0; i < 3; ++i) Page::Draw(abb_wheel(120, 400, 150));
           }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }}}},
        {"PanTheWView",
         {{"drag in the W view",
           [](Tfsortier& w) {
               QTest::mousePress(w.PB13, Qt::LeftButton, {}, QPoint(300, 300));
               QTest::mouseMove(w.PB13, QPoint(320, 290));
               QTest::mouseRelease(w.PB13, Qt::LeftButton, {}, QPoint(350, 280));
           },
           [](Page&) {
               Page::Draw(abb_pan_press(300, 300));
               Page::Draw(abb_pan_move(320, 290));
               Page::Draw(abb_pan_release(350, 280));
           }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }},
          {"redo", [](Tfsortier& w) { w.Actions().Redo->trigger(); }, [](Page&) { Page::Redo(); }}}},
        {"DragThePointAndDoubleClick",
         {{"drag the point",
           [](Tfsortier& w) {
               QTest::mousePress(w.PB12, Qt::LeftButton, {}, QPoint(Cx + 2, Cy - 1));
               QTest::mouseMove(w.PB12, QPoint(Cx + 100, Cy + 50));
               QTest::mouseRelease(w.PB12, Qt::LeftButton, {}, QPoint(Cx + 120, Cy + 40));
           },
           [](Page&) {
               Page::Draw(abb_z_press(Cx + 2, Cy - 1, 0, 0));
               Page::Draw(abb_z_move(Cx + 100, Cy + 50));
               Page::Draw(abb_z_release(Cx + 120, Cy + 40, 0));
           }},
          {"double click", [](Tfsortier& w) { QTest::mouseDClick(w.PB12, Qt::LeftButton, {}, QPoint(Cx - 30, Cy + 40)); },
           [](Page&) {
               Page::ZClick(Cx - 30, Cy + 40);
               Page::ZClick(Cx - 30, Cy + 40);
               Page::Draw(abb_z_double_click(Cx - 30, Cy + 40, 0, 0));
           }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }},
          {"centre (Ctrl+M)", [](Tfsortier& w) { w.Actions().Centre->trigger(); }, [](Page&) { Page::Draw(abb_centre()); }}}},
        {"PanTheZView",
         {{"middle button in the Z view",
           [](Tfsortier& w) {
               QTest::mousePress(w.PB12, Qt::MiddleButton, {}, QPoint(100, 100));
               QTest::mouseMove(w.PB12, QPoint(130, 90));
               QTest::mouseRelease(w.PB12, Qt::MiddleButton, {}, QPoint(130, 90));
           },
           [](Page&) {
               Page::Draw(abb_z_press(100, 100, 1, 0));
               Page::Draw(abb_z_move(130, 90));
               Page::Draw(abb_z_release(130, 90, 1));
           }},
          {"Ctrl and the left button",
           [](Tfsortier& w) {
               QTest::mousePress(w.PB12, Qt::LeftButton, Qt::ControlModifier, QPoint(200, 400));
               QTest::mouseMove(w.PB12, QPoint(180, 420));
               QTest::mouseRelease(w.PB12, Qt::LeftButton, Qt::ControlModifier, QPoint(170, 430));
           },
           [](Page&) {
               Page::Draw(abb_z_press(200, 400, 0, 2));
               Page::Draw(abb_z_move(180, 420));
               Page::Draw(abb_z_release(170, 430, 0));
           }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }}}},
        {"TicksOfTheSimulation",
         {{"three ticks across",
           [](Tfsortier& w) {
               for (int i = 0; i < 3; ++i) w.Timer5Timer();
           },
           [](Page& p) {
               for (int i = 0; i < 3; ++i) Page::Draw(abb_tick(p.Motion));
           }},
          {"senkrecht, two ticks",
           [](Tfsortier& w) {
               QTest::mouseClick(w.RG2Items->button(1), Qt::LeftButton);
               for (int i = 0; i < 2; ++i) w.Timer5Timer();
           },
           [](Page& p) {
               p.Motion = 1;
               for (int i = 0; i < 2; ++i) Page::Draw(abb_tick(p.Motion));
           }},
          {"kreisförmig", [](Tfsortier& w) { QTest::mouseClick(w.RG2Items->button(2), Qt::LeftButton); },
           [](Page& p) { p.Motion = 2; }}}},
        {"QTyped",
         {{"Z+Q and Enter", [](Tfsortier& w) { TypeAndEnter(w, QStringLiteral("Z+Q")); },
           [](Page&) { Page::TypeAndEnter("Z+Q"); }},
          {"Q = 0,25-I", [](Tfsortier& w) { TypeQ(w, QStringLiteral("0,25-I")); },
           [](Page&) { Page::Draw(abb_set_parameter(0, "0,25-I")); }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }}}},
        {"QTypedWithSmallLetters",
         {{"Q = -0,5+2i", [](Tfsortier& w) { TypeQ(w, QStringLiteral("-0,5+2i")); },
           [](Page&) { Page::Draw(abb_set_parameter(0, "-0,5+2i")); }},
          {"Q = 1e-3", [](Tfsortier& w) { TypeQ(w, QStringLiteral("1e-3")); },
           [](Page&) { Page::Draw(abb_set_parameter(0, "1e-3")); }},
          {"Q = pi", [](Tfsortier& w) { TypeQ(w, QStringLiteral("pi")); },
           [](Page&) { Page::Draw(abb_set_parameter(0, "pi")); }}}},
        {"UndoAndRedoOfTheControls",
         {{"Quadrat", [](Tfsortier& w) { QTest::mouseClick(w.RB5, Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(2)); }},
          {"dx up", [](Tfsortier& w) { QTest::keyClick(w.Rx13, Qt::Key_Up); }, [](Page&) { Page::SetDx(abb_dx() + 1); }},
          {"rays on", [](Tfsortier& w) { Tick(w, 2, true); }, [](Page&) { Page::Draw(abb_set_option(2, 1)); }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }},
          {"redo", [](Tfsortier& w) { w.Actions().Redo->trigger(); }, [](Page&) { Page::Redo(); }},
          {"Halbkreis forgets the redo", [](Tfsortier& w) { QTest::mouseClick(w.RB3, Qt::LeftButton); },
           [](Page&) { Page::Draw(abb_set_figure(0)); }},
          {"redo does nothing", [](Tfsortier& w) { w.Actions().Redo->trigger(); }, [](Page&) { Page::Redo(); }}}},
        {"Farbbild",
         {{"on", [](Tfsortier& w) { w.Actions().Phase->trigger(); }, [](Page&) { Page::Draw(abb_set_phase(1)); }},
          {"off", [](Tfsortier& w) { w.Actions().Phase->trigger(); }, [](Page&) { Page::Draw(abb_set_phase(0)); }}}},
        {"LineOptions",
         {{"Farben zuordnen", [](Tfsortier& w) { w.Actions().CommandAction("view.pieceColours")->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("view.pieceColours")); }},
          {"Glatte Linien", [](Tfsortier& w) { w.Actions().CommandAction("view.smoothLines")->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("view.smoothLines")); }},
          {"Linienbreite 2 px", [](Tfsortier& w) { w.Actions().CommandAction("view.lineWidth2")->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("view.lineWidth2")); }},
          {"Sprünge trennen", [](Tfsortier& w) { w.Actions().CommandAction("view.splitJumps")->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("view.splitJumps")); }},
          {"Werte am Punkt", [](Tfsortier& w) { w.Actions().CommandAction("view.readout")->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("view.readout")); }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); },
           [](Page&) { Page::Draw(abb_run_command("edit.undo")); }}}},
        {"LessonOpened",
         {{"moebius.vabb",
           [](Tfsortier& w) { EXPECT_TRUE(windowtest::OpenLesson(w, windowtest::ExamplePath("moebius.vabb"))); },
           [](Page& p) {
               const std::string bytes = windowtest::ExampleBytes("moebius.vabb");
               const unsigned views = abb_open_lesson("moebius.vabb", bytes.data(), static_cast<int>(bytes.size()));
               ASSERT_STREQ(abb_message(), "");
               p.Motion = abb_state_motion();
               Page::Draw(views | RedrawBoth);
           }},
          {"undo", [](Tfsortier& w) { w.Actions().Undo->trigger(); }, [](Page&) { Page::Undo(); }}}},
    };
    return rows;
}

// ----------------------------------------------------------------------------------

class BothFrontEnds : public ::testing::TestWithParam<std::size_t> {
protected:
    void SetUp() override {
        window = windowtest::ShownWindow(true);
        // A fresh page: its module's model made anew, as a page loaded without a fragment.
        delete app;
        app = nullptr;
        Page::Draw(abb_start(ViewWidth, ViewHeight));
    }
    void TearDown() override { window.reset(); }

    void Settle() const { windowtest::Settle(*window); }
    std::string WindowDocument() const { return WriteLesson(windowtest::DocumentOf(*window)); }

    std::unique_ptr<Tfsortier> window;
    Page page;
};

TEST_P(BothFrontEnds, EndWithTheSameDocument) {
    const Row& row = Rows()[GetParam()];
    ASSERT_EQ(WindowDocument(), page.Document()) << "at the start";
    bool differed = false;
    for (const Step& step : row.Steps) {
        step.Window(*window);
        Settle();
        step.OnPage(page);
        const std::string inWindow = WindowDocument(), onPage = page.Document();
        if (!row.Known) {
            EXPECT_EQ(inWindow, onPage) << "after " << step.What;
        } else if (inWindow != onPage && !differed) {
            differed = true;
            std::printf("[ known    ] %s: %s differs after \"%s\"\n", row.Name, row.Known, step.What);
        }
    }
    if (row.Known && !differed)
        std::printf("[ same now ] %s: the known difference (%s) is gone; drop its mark\n", row.Name, row.Known);
}

INSTANTIATE_TEST_SUITE_P(Table, BothFrontEnds, ::testing::Range<std::size_t>(0, Rows().size()),
                         [](const auto& info) { return std::string(Rows()[info.param].Name); });

// The keys the page matches, the table's keys taken apart (as abb_commands hands them
// over), are the keys the window's actions take from the same text through QKeySequence.
TEST(BothFrontEndsKeys, ThePagesShortcutsAreTheWindowsKeys) {
    Tfsortier window;
    int checked = 0;
    for (const commands::Command& c : commands::All()) {
        QAction* action = window.Actions().CommandAction(c.Id);
        if (!action || c.KeyList().empty()) continue;
        QList<QKeySequence> parts;
        for (const commands::Shortcut& s : c.Shortcuts()) {
            Qt::KeyboardModifiers held;
            if (s.Ctrl) held |= Qt::ControlModifier;
            if (s.Alt) held |= Qt::AltModifier;
            if (s.Shift) held |= Qt::ShiftModifier;
            const QKeySequence key = QKeySequence::fromString(QString::fromUtf8(s.Key.data(), static_cast<qsizetype>(s.Key.size())),
                                                              QKeySequence::PortableText);
            ASSERT_EQ(key.count(), 1) << c.Id << ": " << s.Key;
            parts << QKeySequence(QKeyCombination(held, key[0].key()));
        }
        EXPECT_EQ(action->shortcuts(), parts) << c.Id;
        ++checked;
    }
    EXPECT_GE(checked, 30);
}

}  // namespace

int main(int argc, char** argv) { return windowtest::RunWindowTests(argc, argv); }
