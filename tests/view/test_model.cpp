// The model below the window, without widgets: what each operation changes and asks to
// redraw, what a drawing tells (band, readout, failure boxes), and that a drawing made
// in slices is the drawing made at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <functional>
#include <memory>
#include <numbers>
#include <string>

#include "compiledformula.h"
#include "complexinput.h"
#include "formulamapper.h"
#include "fpmath.h"
#include "model.h"
#include "phasecolour.h"
#include "recordedpicture.h"
#include "recordingcanvas.h"

namespace {

class ModelTest : public ::testing::Test {
protected:
    Model m{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    static constexpr int Cx = 251;  // centre of the 502 x 622 views
    static constexpr int Cy = 311;
};

TEST_F(ModelTest, StartsWithTheStartPicturesState) {
    const ViewSettings& s = m.Settings();
    EXPECT_EQ(s.Formula, "SIN(Z)");
    EXPECT_EQ(s.Shape, Figure::Kreis);
    EXPECT_EQ(s.Dx, 5);
    EXPECT_TRUE(s.ShowPoint);
    EXPECT_TRUE(s.ShowAxes);
    EXPECT_FALSE(s.ShowRays);
    EXPECT_EQ(s.Zoom, 1.0);
    EXPECT_EQ(s.PointX, 0);
    EXPECT_EQ(s.PointY, 0);
    EXPECT_EQ(m.Simulation().Step, 2);
    EXPECT_FALSE(m.Dragging());
    EXPECT_FALSE(m.ReadoutShown());
}

TEST_F(ModelTest, EachOperationAsksForTheViewsItChanges) {
    struct Case {
        const char* Name;
        unsigned (*Op)(Model&);
        unsigned Redraw;
    };
    const Case cases[] = {
        {"typing", [](Model& m) { return m.SetFormula("Z"); }, RedrawNone},
        {"Darstellung", [](Model& m) { return m.Redraw(); }, RedrawBoth},
        {"figure", [](Model& m) { return m.SetFigure(Figure::Quadrat); }, RedrawBoth},
        {"dx", [](Model& m) { return m.SetDx(7); }, RedrawBoth},
        {"rays", [](Model& m) { return m.SetShowRays(true); }, RedrawBoth},
        {"zoom", [](Model& m) { return m.ZoomIn(); }, RedrawW},
        {"reset", [](Model& m) { return m.ZoomReset(); }, RedrawW},
        {"readout", [](Model& m) { return m.SetReadout(true); }, RedrawW},
        {"centre", [](Model& m) { return m.Centre(); }, RedrawBoth},
        {"press off the point", [](Model& m) { return m.Press(0, 0); }, RedrawNone},
        {"move without drag", [](Model& m) { return m.Drag(10, 10); }, RedrawNone},
        {"release without drag", [](Model& m) { return m.Release(10, 10); }, RedrawNone},
        {"tick without motion", [](Model& m) { return m.Tick(Motion::None); }, RedrawNone},
        {"tick", [](Model& m) { return m.Tick(Motion::Senkrecht); }, RedrawBoth},
        {"same size", [](Model& m) { return m.SetViewSize(502, 622); }, RedrawNone},
        {"new size", [](Model& m) { return m.SetViewSize(503, 622); }, RedrawBoth},
    };
    for (const Case& c : cases) EXPECT_EQ(c.Op(m), c.Redraw) << c.Name;
}

TEST_F(ModelTest, PressWithinTheSquareDragsThePointAndTheReleasePlacesIt) {
    m.SetPoint(30, -20);
    for (const auto& [dx, dy, hits] : {std::tuple{0, 0, true}, {4, 0, true}, {-4, 4, true}, {5, 0, false},
                                       {0, -5, false}, {5, 5, false}}) {
        Model fresh{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
        fresh.SetPoint(30, -20);
        fresh.Press(Cx + 30 + dx, Cy - 20 + dy);
        EXPECT_EQ(fresh.Dragging(), hits) << dx << "," << dy;
        EXPECT_EQ(fresh.HitsPoint(Cx + 30 + dx, Cy - 20 + dy), hits);
    }
    m.Press(Cx + 31, Cy - 21);
    EXPECT_EQ(m.Drag(Cx + 100, Cy + 50), RedrawBoth);
    EXPECT_EQ(m.Settings().PointX, 100);
    EXPECT_EQ(m.Settings().PointY, 50);
    EXPECT_EQ(m.Release(-20, Cy), RedrawBoth);  // outside the view, if the mouse is there
    EXPECT_FALSE(m.Dragging());
    EXPECT_EQ(m.Settings().PointX, -20 - Cx);
    EXPECT_EQ(m.Drag(Cx, Cy), RedrawNone);
    EXPECT_EQ(m.DoubleClick(Cx + 30, Cy + 40), RedrawBoth);
    EXPECT_EQ(m.Settings().PointX, 30);
    EXPECT_EQ(m.Settings().PointY, 40);
}

TEST_F(ModelTest, ZoomButtonsStepByAnExtendedTenthAndAnOverflowKeepsTheDivisor) {
    m.ZoomIn();
    EXPECT_EQ(m.Settings().Zoom, static_cast<double>(1.0L / 1.1L));
    m.ZoomOut();
    m.ZoomOut();
    EXPECT_NEAR(m.Settings().Zoom, 1.1, 1e-15);
    m.ZoomReset();
    EXPECT_EQ(m.Settings().Zoom, 1.0);
    m.SetZoom(1.7e308);
    EXPECT_THROW(m.ZoomOut(), EOverflow);
    EXPECT_EQ(m.Settings().Zoom, 1.7e308);
}

TEST_F(ModelTest, WheelZoomsAboutTheCursorWithinItsBoundsAndPanningMovesTheOrigin) {
    const PlaneMapping before = m.Settings().WMapping();
    EXPECT_EQ(m.Wheel(120, 400, 150), RedrawW);
    EXPECT_NEAR(m.Settings().Zoom, 1 / 1.1, 1e-15);
    EXPECT_NEAR(static_cast<double>(m.Settings().WMapping().PlaneX(400)), static_cast<double>(before.PlaneX(400)), 1e-12);
    EXPECT_NEAR(static_cast<double>(m.Settings().WMapping().PlaneY(150)), static_cast<double>(before.PlaneY(150)), 1e-12);
    EXPECT_EQ(m.Wheel(-60, 400, 150), RedrawW);  // half a notch back, as a fine wheel sends it
    EXPECT_NEAR(m.Settings().Zoom, std::pow(1.1, -0.5), 1e-15);
    EXPECT_NEAR(static_cast<double>(m.Settings().WMapping().PlaneX(400)), static_cast<double>(before.PlaneX(400)), 1e-12);
    EXPECT_EQ(m.Wheel(0, 400, 150), RedrawNone);
    for (const int angle : {120, -120}) {
        for (int i = 0; i < 3000; ++i) m.Wheel(angle, 10 + i % 400, 20 + i % 500);
        EXPECT_GE(m.Settings().Zoom, Model::WheelZoomMin);
        EXPECT_LE(m.Settings().Zoom, Model::WheelZoomMax);
        EXPECT_TRUE(std::isfinite(m.Settings().OffsetX) && std::isfinite(m.Settings().OffsetY));
        EXPECT_FALSE(m.Draw(RedrawBoth).Box);
    }
    m.ZoomReset();
    m.PanPress(300, 300);
    EXPECT_EQ(m.PanMove(320, 290), RedrawW);
    m.PanRelease(350, 280);
    EXPECT_EQ(m.Settings().OffsetX, 50.0);
    EXPECT_EQ(m.Settings().OffsetY, -20.0);
    EXPECT_EQ(m.PanMove(400, 400), RedrawNone);  // released
}

TEST_F(ModelTest, TicksSwingAcrossTheViewAndFitBringsTheImageIntoView) {
    int lo = 0, hi = 0;
    for (int i = 0; i < 380; ++i) {
        m.Tick(Motion::Waagerecht);
        lo = std::min(lo, m.Settings().PointX);
        hi = std::max(hi, m.Settings().PointX);
    }
    EXPECT_EQ(hi, 252);
    EXPECT_EQ(lo, -252);

    EXPECT_EQ(m.Fit(), RedrawNone);  // nothing mapped yet
    m.SetFormula("RIEMANN(Z)");
    m.Draw(RedrawBoth);
    EXPECT_EQ(m.Fit(), RedrawW);
    EXPECT_NE(m.Settings().Zoom, 1.0);
    // The image's centre, near Re 47.8, is now within the view.
    EXPECT_GT(m.Settings().WMapping().PlaneX(Cx), 40);
}

TEST_F(ModelTest, TheBandTellsFaultsOfTheTextAndOfTheSamples) {
    Frame frame = m.Draw(RedrawBoth);
    EXPECT_TRUE(frame.Z && frame.W && frame.WTried);
    EXPECT_TRUE(frame.Band.empty());
    EXPECT_FALSE(frame.FormulaFault);
    m.SetFormula("Z + 1");
    frame = m.Draw(RedrawW);
    ASSERT_FALSE(frame.Band.empty());
    EXPECT_NE(frame.Band.front().find("+ 1"), std::string::npos) << frame.Band.front();
    EXPECT_TRUE(frame.FormulaFault);
    m.SetFormula("1/Z");
    frame = m.Draw(RedrawW);
    ASSERT_EQ(frame.Band.size(), 1u);
    EXPECT_NE(frame.Band.front().find("Division durch null"), std::string::npos) << frame.Band.front();
    EXPECT_FALSE(frame.FormulaFault);
    EXPECT_FALSE(frame.Z);  // only the W view was asked for
}

TEST_F(ModelTest, TheReadoutGivesTheValuesAtThePoint) {
    EXPECT_FALSE(m.Draw(RedrawW).Readout);
    m.SetReadout(true);
    m.SetFormula("Z^2");
    Frame frame = m.Draw(RedrawW);
    ASSERT_TRUE(frame.Readout);
    std::string text;
    for (const std::string& line : frame.Readout->Lines) text += line + "\n";
    EXPECT_NE(text.find("Kritisch"), std::string::npos) << text;
    EXPECT_TRUE(frame.Readout->InView);
    m.SetPoint(105, 0);  // z = 0.5: the stretch of Z^2 is 1
    frame = m.Draw(RedrawW);
    text.clear();
    for (const std::string& line : frame.Readout->Lines) text += line + "\n";
    EXPECT_NE(text.find("Streckung |F′(z)| = 1"), std::string::npos) << text;
}

// A failure keeps the last picture, says where and why in the band, and is boxed once
// while the simulation repeats it; asked for again without the simulation, it is boxed
// again once its box is closed.
TEST_F(ModelTest, FailuresAreBoxedByTheRuleAndLeaveAStaleLine) {
    m.SetFormula("10^400");
    Frame frame = m.Draw(RedrawBoth);
    EXPECT_TRUE(frame.Z);
    EXPECT_FALSE(frame.W);
    ASSERT_TRUE(frame.Box);
    EXPECT_EQ(*frame.Box, "Floating point overflow");
    ASSERT_EQ(frame.Band.size(), 1u);
    EXPECT_EQ(frame.Band.front().rfind("Zeichnung abgebrochen bei z = ", 0), 0u) << frame.Band.front();
    EXPECT_EQ(frame.Tone, BandTone::Failure);
    EXPECT_FALSE(m.Draw(RedrawW).Box);  // one box at a time
    m.Boxes().Closed();
    EXPECT_TRUE(m.Draw(RedrawW).Box);  // asked for again: boxed again
    m.Boxes().Closed();

    m.SetSimulating(true);
    m.Tick(Motion::Waagerecht);
    EXPECT_FALSE(m.Draw(RedrawW).Box);  // the failure whose box was closed, repeated by the simulation
    m.SetFormula("10^401");
    EXPECT_TRUE(m.Draw(RedrawW).Box);  // another one
    m.Boxes().Closed();

    m.SetFormula("Z");
    frame = m.Draw(RedrawW);
    EXPECT_TRUE(frame.W);
    EXPECT_TRUE(frame.Band.empty());
    EXPECT_EQ(frame.Tone, BandTone::Note);
}

std::string LongSum(std::size_t length) {
    std::string f = "Z";
    while (f.size() + 2 <= length) f += "+Z";
    return f;
}

// Slices of a few samples each give the very picture, band and failure of the drawing
// made in one go: for a sound formula, with the figure kept or mapped anew, and for one
// that fails part of the way through.
TEST_F(ModelTest, ADrawingInSlicesIsTheDrawingInOneGo) {
    for (const std::string& formula : {LongSum(3001), std::string("(Z*3)^1000"), std::string("1/(Z-0.5)")}) {
        for (const bool rays : {false, true}) {
            Model whole{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
            Model sliced{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
            for (Model* model : {&whole, &sliced}) {
                model->SetFormula(formula);
                model->SetShowRays(rays);
                model->SetDx(3);
                model->SetPoint(40, -30);
            }
            for (int round = 0; round < 2; ++round) {  // mapped anew, then kept
                const Frame a = whole.Draw(RedrawW);
                const std::unique_ptr<WDrawing> drawing = sliced.BeginW();
                int steps = 1;
                while (!drawing->Step()) ++steps;
                const Frame b = sliced.FinishW(*drawing);
                if (round == 0 && formula.size() > 100) {
                    EXPECT_GT(steps, 2) << formula;
                }
                EXPECT_EQ(bool(a.W), bool(b.W)) << formula;
                EXPECT_TRUE(SameCalls(CallsOf(a.W), CallsOf(b.W))) << formula << " rays " << rays;
                EXPECT_EQ(a.Band, b.Band) << formula;
                EXPECT_EQ(a.Box, b.Box) << formula;
                EXPECT_EQ(whole.WSamplesMapped(), sliced.WSamplesMapped());
                whole.Tick(Motion::Waagerecht);
                sliced.Tick(Motion::Waagerecht);
            }
        }
    }
}

// --- the point typed exactly --------------------------------------------------------

// "a + bi" or "a − bi" as FormatComplex writes finite values, read back.
ExtComplex ReadBack(std::string s) {
    const auto replace = [&s](const std::string& from, const std::string& to) {
        for (std::size_t at; (at = s.find(from)) != std::string::npos;) s.replace(at, from.size(), to);
    };
    replace(",", ".");
    replace(" \u2212 ", " - ");
    replace("\u2212", "-");
    const std::size_t sign = s.find(" + ") != std::string::npos ? s.find(" + ") : s.find(" - ");
    const long double im = std::strtold(s.substr(sign + 3).c_str(), nullptr);
    return {std::strtold(s.substr(0, sign).c_str(), nullptr), s[sign + 1] == '-' ? -im : im};
}

std::string After(const std::string& line, const std::string& head) {
    EXPECT_EQ(line.rfind(head, 0), 0u) << line;
    return line.substr(head.size());
}

// The readout at full precision shows the typed value itself, and F at exactly that value.
TEST_F(ModelTest, ATypedPointIsTheReadoutsZExactly) {
    m.SetReadout(true);
    EXPECT_EQ(m.SetFullPrecision(true), RedrawW);
    m.SetFormula("Z^2+1");
    const ExtComplex v = ReadComplexValue("1/3-I/7").Value;
    EXPECT_EQ(m.SetExactPoint(v), RedrawBoth);
    EXPECT_EQ(m.Settings().PointX, 70);  // the nearest pixel: 1/3 of 210, 1/7 of 210 down
    EXPECT_EQ(m.Settings().PointY, 30);
    const Frame frame = m.Draw(RedrawBoth);
    ASSERT_TRUE(frame.Readout);
    ASSERT_GE(frame.Readout->Lines.size(), 3u);
    const ExtComplex shown = ReadBack(After(frame.Readout->Lines[0], "z = "));
    EXPECT_EQ(shown.Re, v.Re);
    EXPECT_EQ(shown.Im, v.Im);
    // Not the pixel's value, which differs in its last digits.
    const ExtComplex pixel = PointValue(70, 30, m.Settings().ZMapping().Geometry);
    EXPECT_NE(pixel.Re, v.Re);
    const ExtComplex f = EvaluateSample(CompiledFormula("Z^2+1"), v).W;
    EXPECT_EQ(frame.Readout->Lines[1], "F(z) = " + FormatComplex(f, FullDigits));
    const ExtComplex fShown = ReadBack(After(frame.Readout->Lines[1], "F(z) = "));
    EXPECT_EQ(fShown.Re, f.Re);
    EXPECT_EQ(fShown.Im, f.Im);

    // Six digits again, and the copy's text at full precision from the formula drawn.
    m.SetFullPrecision(false);
    EXPECT_EQ(m.Draw(RedrawW).Readout->Lines[0], "z = 0,333333 \u2212 0,142857i");
    m.SetFormula("Z^3");  // typed, not drawn
    const std::string text = m.ValuesText();
    EXPECT_EQ(text, frame.Readout->Lines[0] + "\n" + frame.Readout->Lines[1] + "\n" + frame.Readout->Lines[2] + "\n");
    EXPECT_EQ(frame.Readout->Lines[2].rfind("F\u2032(z) = ", 0), 0u);
}

// The W view's rays are made about the typed value: two values of the same nearest pixel
// draw different rays, and the rays kept are never those of another value.
TEST_F(ModelTest, TheRaysAndThePicturesFollowTheTypedValue) {
    m.SetShowRays(true);
    m.SetFormula("Z");
    const auto rays = [this](const std::optional<ExtComplex>& z) {
        if (z) m.SetExactPoint(*z);
        else m.SetPoint(70, 0);
        EXPECT_EQ(m.Settings().PointX, 70);
        return CallsOf(m.Draw(RedrawBoth).W);
    };
    const auto a = rays(ExtComplex{1.0L / 3, 0});
    const auto b = rays(ExtComplex{1.0L / 3 + 0.002L, 0});
    rays(std::nullopt);  // the pixel's own value in between
    const auto again = rays(ExtComplex{1.0L / 3, 0});
    EXPECT_FALSE(SameCalls(a, b));
    EXPECT_TRUE(SameCalls(a, again));
    EXPECT_FALSE(m.Draw(RedrawBoth).Box);
}

// Whatever moves the point puts it back on the pixel lattice; a tick without a motion
// and a new size of the views keep the typed value (its pixel follows the size).
TEST_F(ModelTest, MovingThePointLeavesTheTypedValue) {
    const ExtComplex v{0.26L, 0.1L};
    struct Case {
        const char* Name;
        void (*Op)(Model&);
        bool Kept;
    };
    const Case cases[] = {
        {"drag", [](Model& m) { m.Press(Cx + 55, Cy - 21); m.Drag(Cx + 60, Cy - 21); }, false},
        {"click", [](Model& m) { m.Press(Cx + 55, Cy - 21); m.Release(Cx + 55, Cy - 21); }, false},
        {"double click", [](Model& m) { m.DoubleClick(Cx + 10, Cy); }, false},
        {"centre", [](Model& m) { m.Centre(); }, false},
        {"tick", [](Model& m) { m.Tick(Motion::Waagerecht); }, false},
        {"circular tick", [](Model& m) { m.Tick(Motion::Kreisfoermig); }, false},
        {"no motion", [](Model& m) { m.Tick(Motion::None); }, true},
        {"press elsewhere", [](Model& m) { m.Press(Cx + 100, Cy); m.Release(Cx + 120, Cy); }, true},
        {"zoom", [](Model& m) { m.ZoomIn(); }, true},
        {"size", [](Model& m) { m.SetViewSize(1004, 1244); }, true},
    };
    for (const Case& c : cases) {
        Model model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
        model.SetExactPoint(v);
        ASSERT_EQ(model.Settings().PointX, 55);  // 0,26 * 210 = 54,6
        c.Op(model);
        const ViewSettings& s = model.Settings();
        EXPECT_EQ(s.ExactPoint.has_value(), c.Kept) << c.Name;
        const ExtComplex z = model.PointZ();
        if (c.Kept) {
            EXPECT_TRUE(z.Re == v.Re && z.Im == v.Im) << c.Name;
            const PointPixel p = NearestPointPixel(v, s.ZMapping().Geometry);
            EXPECT_TRUE(s.PointX == p.X && s.PointY == p.Y) << c.Name;
        } else {
            const ExtComplex lattice = PointValue(s.PointX, s.PointY, s.ZMapping().Geometry);
            EXPECT_TRUE(z.Re == lattice.Re && z.Im == lattice.Im) << c.Name;
        }
    }
}

// A value far outside the Z view (1E14: the evaluator's range check refuses a typed value of
// 1E15 and more): its pixel is held at MaxPointPixel, the Z view shows the
// marker at its edge instead of the disc, and the value is mapped as it is.
TEST_F(ModelTest, ATypedPointOutsideTheZViewIsMappedAndMarkedAtTheEdge) {
    m.SetReadout(true);
    m.SetFormula("1/Z");
    const ExtComplex z{1E14L, -1E12L};
    m.SetExactPoint(z);
    EXPECT_EQ(m.Settings().PointX, MaxPointPixel);
    EXPECT_EQ(m.Settings().PointY, MaxPointPixel);
    const Frame frame = m.Draw(RedrawBoth);
    EXPECT_FALSE(frame.Box) << *frame.Box;
    ASSERT_TRUE(frame.Z && frame.W && frame.Readout);
    const auto count = [](const std::shared_ptr<const Picture>& picture, CanvasOp op) {
        int n = 0;
        for (const CanvasCall& call : CallsOf(picture)) n += call.Op == op;
        return n;
    };
    Model home{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
    const Frame homeFrame = home.Draw(RedrawZ);
    EXPECT_EQ(count(frame.Z, CanvasOp::Polygon), count(homeFrame.Z, CanvasOp::Polygon) + 1);  // the marker
    const std::vector<CanvasCall> discs = [&] {
        std::vector<CanvasCall> v;
        for (const CanvasCall& call : CallsOf(frame.Z))
            if (call.Op == CanvasOp::Ellipse) v.push_back(call);
        return v;
    }();
    ASSERT_FALSE(discs.empty());
    EXPECT_GT(discs.back().Args[0], MaxPointPixel);  // the disc lies far outside the picture
    EXPECT_EQ(frame.Readout->Lines[1], "F(z) = " + FormatComplex(EvaluateSample(CompiledFormula("1/Z"), z).W));
    EXPECT_TRUE(frame.Readout->InView);
}

// --- the phase colouring ---------------------------------------------------------

// The background a picture was painted on: the pixels of its raster, empty without one.
std::vector<Rgb> BackgroundOf(const std::shared_ptr<const Picture>& picture) {
    const std::vector<CanvasCall> calls = CallsOf(picture);
    if (calls.empty() || calls.front().Op != CanvasOp::DrawRaster) return {};
    return calls.front().Pixels;
}

int Rasters(const std::shared_ptr<const Picture>& picture) {
    const std::vector<CanvasCall> calls = CallsOf(picture);
    return static_cast<int>(std::count_if(calls.begin(), calls.end(),
                                          [](const CanvasCall& c) { return c.Op == CanvasOp::DrawRaster; }));
}

// Steps the colouring to its end as a front end would, drawing the views it names.
void CompleteColouring(Model& model) {
    while (model.PhasePending())
        if (const unsigned views = model.StepPhase()) model.Draw(views);
}

// The hue of a colour (HSV), in turns [0, 1).
double HueTurns(Rgb c) {
    const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    const double hi = std::max({r, g, b}), lo = std::min({r, g, b});
    if (hi == lo) return 0;
    double h = hi == r ? (g - b) / (hi - lo) : hi == g ? 2 + (b - r) / (hi - lo) : 4 + (r - g) / (hi - lo);
    h /= 6;
    return h < 0 ? h + 1 : h;
}

// With the option off, which it is at start, nothing of the colouring runs and the
// pictures are those of a model that never had it; switching it on and off again
// changes nothing either.
TEST_F(ModelTest, WithoutTheColouringThePicturesAreAsEver) {
    EXPECT_FALSE(m.Phase());
    const Frame plain = m.Draw(RedrawBoth);
    EXPECT_EQ(m.StepPhase(), RedrawNone);
    EXPECT_FALSE(m.PhasePending());
    EXPECT_EQ(Rasters(plain.Z) + Rasters(plain.W), 0);

    EXPECT_EQ(m.SetPhase(true), RedrawBoth);
    m.Draw(RedrawBoth);
    EXPECT_EQ(m.SetPhase(false), RedrawBoth);
    EXPECT_FALSE(m.PhasePending());
    EXPECT_EQ(m.ZPhase(), nullptr);
    const Frame again = m.Draw(RedrawBoth);
    EXPECT_TRUE(SameCalls(CallsOf(plain.Z), CallsOf(again.Z)));
    EXPECT_TRUE(SameCalls(CallsOf(plain.W), CallsOf(again.W)));
}

// The Z picture's background: around a zero of order n the hue turns n times
// counterclockwise, around a pole of order n as often the other way. The figure, the
// axes and the point are drawn over it.
TEST_F(ModelTest, TheColoursOfTheZPictureWindAroundZerosAndPoles) {
    struct Case {
        const char* Formula;
        double Re, Im;
        int Turns;
    };
    const Case cases[] = {{"Z", 0, 0, 1},      {"Z^2-1", 1, 0, 1}, {"Z^2-1", -1, 0, 1},
                          {"Z^2", 0, 0, 2},    {"1/Z", 0, 0, -1},  {"Z^2-1", 0, 0.5, 0}};
    m.SetPhase(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.Formula) + " at " + std::to_string(c.Re));
        m.SetFormula(c.Formula);
        m.Draw(RedrawBoth);
        CompleteColouring(m);
        const Frame frame = m.Draw(RedrawZ);
        const std::vector<Rgb> pixels = BackgroundOf(frame.Z);
        ASSERT_EQ(pixels.size(), 502u * 622u);
        EXPECT_EQ(Rasters(frame.Z), 1);
        EXPECT_GT(CallsOf(frame.Z).size(), 10u);  // the figure and the rest over it

        const PlaneMapping mapping = m.Settings().ZMapping();
        const double cx = mapping.PixelX(c.Re), cy = mapping.PixelY(c.Im);
        double turns = 0;
        double last = 0;
        constexpr int Steps = 120;
        for (int i = 0; i <= Steps; ++i) {
            const double t = 2 * std::numbers::pi * i / Steps;
            const long x = std::lround(cx + 12 * std::cos(t)), y = std::lround(cy - 12 * std::sin(t));
            const Rgb colour = pixels[static_cast<std::size_t>(y) * 502 + x];
            ASSERT_NE(colour, PhaseGrey);
            const double hue = HueTurns(colour);
            if (i > 0) turns += std::remainder(hue - last, 1.0);
            last = hue;
        }
        EXPECT_NEAR(turns, c.Turns, 1e-9);
    }
}

// A coarse picture first, then finer ones: each step that completes a level asks for
// its view, and the pictures show the levels in turn. The W figure is drawn again over
// each new background from the values it keeps: a phase step maps no figure sample.
TEST_F(ModelTest, TheColouringRefinesLevelByLevelWithoutMappingTheFigureAgain) {
    m.Draw(RedrawBoth);
    m.Draw(RedrawW);
    const std::size_t overlayOnly = m.WSamplesMapped();  // the figure's values are kept

    m.SetPhase(true);
    m.Draw(RedrawBoth);
    ASSERT_NE(m.WPhase(), nullptr);
    EXPECT_EQ(m.WPhase()->FinestComplete(), PhaseImage::CoarsestBlock);  // at once: it evaluates nothing
    EXPECT_EQ(m.ZPhase()->Sampled(), 0u);
    std::vector<int> zLevels, wLevels;
    std::vector<Rgb> lastW;
    while (m.PhasePending()) {
        const unsigned views = m.StepPhase();
        const Frame frame = m.Draw(views);
        if (views & RedrawZ) {
            zLevels.push_back(m.ZPhase()->FinestComplete());
            EXPECT_EQ(BackgroundOf(frame.Z), m.ZPhase()->Pixels());
        }
        if (views & RedrawW) {
            wLevels.push_back(m.WPhase()->FinestComplete());
            EXPECT_EQ(m.WSamplesMapped(), overlayOnly);
            EXPECT_NE(BackgroundOf(frame.W), lastW);
            lastW = BackgroundOf(frame.W);
        }
    }
    EXPECT_EQ(zLevels, (std::vector<int>{8, 4, 2, 1}));
    EXPECT_EQ(wLevels, (std::vector<int>{4, 2, 1}));
    EXPECT_TRUE(m.PhaseComplete());
    EXPECT_EQ(m.StepPhase(), RedrawNone);
    // Nothing changed: the pictures are drawn from the layers as they are.
    const Frame kept = m.Draw(RedrawBoth);
    EXPECT_EQ(BackgroundOf(kept.W), m.WPhase()->Pixels());
    EXPECT_EQ(m.WSamplesMapped(), overlayOnly);
}

// Zoom and panning restart the W background and keep the Z one; the formula restarts
// the Z background and keeps the W one; the point, the figure and ticks keep both.
TEST_F(ModelTest, AChangeRestartsTheBackgroundsThatDependOnIt) {
    m.SetPhase(true);
    m.Draw(RedrawBoth);
    CompleteColouring(m);
    ASSERT_TRUE(m.PhaseComplete());
    const auto restarted = [this](unsigned (Model::*change)(), bool z, bool w) {
        CompleteColouring(m);
        (m.*change)();
        EXPECT_EQ(m.PhaseComplete(), !z && !w);
        m.Draw(RedrawBoth);
        EXPECT_EQ(!m.ZPhase()->Done(), z);
        EXPECT_EQ(!m.WPhase()->Done(), w);
    };
    restarted(&Model::ZoomIn, false, true);
    restarted(&Model::ZoomReset, false, true);
    restarted(&Model::Centre, false, false);
    restarted(&Model::Redraw, false, false);
    m.SetFormula("COS(Z)");
    m.Draw(RedrawBoth);
    EXPECT_FALSE(m.ZPhase()->Done());
    EXPECT_TRUE(m.WPhase()->Done());
    m.PanPress(10, 10);
    m.PanRelease(30, 10);
    m.Draw(RedrawBoth);
    EXPECT_FALSE(m.WPhase()->Done());
    m.SetViewSize(300, 200);
    m.Draw(RedrawBoth);
    EXPECT_EQ(m.ZPhase()->Width(), 300);
    EXPECT_EQ(m.WPhase()->Height(), 200);
}

}  // namespace

// ----------------------------------------------------------------------------------
// The parameters Q and P

Model RecordingModel() {
    return Model{[](int w, int h) { return std::make_unique<RecordedPicture>(w, h); }};
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\n";
    return text;
}

// Only a formula that reads the letter is drawn anew; the same value again draws nothing.
TEST_F(ModelTest, SettingQOrPRedrawsTheWViewOnlyWhenTheFormulaReadsIt) {
    struct Case {
        const char* Formula;
        Parameter Which;
        unsigned Redraw;
    };
    const Case cases[] = {
        {"Z+Q", Parameter::Q, RedrawW}, {"SIN(Z)", Parameter::Q, RedrawNone}, {"Z+P", Parameter::P, RedrawW},
        {"P+Z", Parameter::P, RedrawNone},  // a P before the end is no operand
        {"Z*Q", Parameter::P, RedrawW},     // reads Q, so any change is drawn
    };
    for (const Case& c : cases) {
        Model model = RecordingModel();
        model.SetFormula(c.Formula);
        EXPECT_EQ(model.SetParameter(c.Which, {0.5L, 0}), c.Redraw) << c.Formula;
        EXPECT_EQ(model.SetParameter(c.Which, {0.5L, 0}), RedrawNone) << c.Formula;
        EXPECT_EQ(model.ResetParameters(), c.Redraw) << c.Formula;
    }
}

// Z+Q maps its figure anew with a new Q and draws another picture; SIN(Z) keeps its
// figure and draws the same picture.
TEST_F(ModelTest, QChangesThePictureOfAFormulaThatReadsIt) {
    for (const auto& [formula, changes] : {std::pair{"Z+Q", true}, std::pair{"SIN(Z)", false}}) {
        Model model = RecordingModel();
        model.SetFormula(formula);
        const auto before = CallsOf(model.Draw(RedrawW).W);
        const std::size_t all = model.WSamplesMapped();
        model.SetQ({0.5L, 0});
        EXPECT_EQ(model.BeginW()->Samples() >= all, changes) << formula;  // the samples to map in slices
        const auto after = CallsOf(model.Draw(RedrawW).W);
        EXPECT_EQ(!SameCalls(before, after), changes) << formula;
        EXPECT_EQ(model.WSamplesMapped() == all, changes) << formula;  // figure kept, or mapped anew
    }
}

// After Q and P were set and reset, the pictures, band and readout are those of a model
// that never had them.
TEST_F(ModelTest, ZeroParametersDrawWhatAModelWithoutThemDraws) {
    const char* formula = "LN(Z-Q)+P";  // a guard fault at the point z = 0: a band line, a readout problem
    Model fresh = RecordingModel();
    fresh.SetFormula(formula);
    fresh.SetReadout(true);
    const Frame expected = fresh.Draw(RedrawBoth);

    m.SetFormula(formula);
    m.SetReadout(true);
    m.SetQ({0.5L, -0.25L});
    m.SetP({1, 1});
    const Frame set = m.Draw(RedrawBoth);
    EXPECT_FALSE(SameCalls(CallsOf(set.W), CallsOf(expected.W)));
    EXPECT_EQ(m.ResetParameters(), RedrawW);
    const Frame reset = m.Draw(RedrawBoth);
    const std::uint8_t code = FormulaError;
    fresh.Draw(RedrawW);
    EXPECT_EQ(code, FormulaError);
    EXPECT_TRUE(SameCalls(CallsOf(reset.W), CallsOf(expected.W)));
    EXPECT_TRUE(SameCalls(CallsOf(reset.Z), CallsOf(expected.Z)));
    EXPECT_EQ(reset.Band, expected.Band);
    EXPECT_FALSE(expected.Band.empty());
    ASSERT_TRUE(reset.Readout && expected.Readout);
    EXPECT_EQ(reset.Readout->Lines, expected.Readout->Lines);
}

// With the Farbbild on, Q moves the Z background too when the formula reads it: the
// colouring of Z-Q at Q = 1 is that of Z-1; a formula without Q keeps its background.
TEST_F(ModelTest, TheFarbbildFollowsQWhenTheFormulaReadsIt) {
    const auto complete = [](Model& model) {
        model.Draw(RedrawBoth);
        model.CompletePhase();
        return BackgroundOf(model.Draw(RedrawZ).Z);
    };
    Model shifted = RecordingModel();
    shifted.SetFormula("Z-1");
    shifted.SetPhase(true);
    const std::vector<Rgb> expected = complete(shifted);

    m.SetPhase(true);
    m.SetFormula("Z-Q");
    const std::vector<Rgb> before = complete(m);
    EXPECT_EQ(m.SetQ({1, 0}), RedrawBoth);
    const std::vector<Rgb> after = complete(m);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, expected);

    m.SetFormula("SIN(Z)");
    const std::vector<Rgb> sine = complete(m);
    const PhaseImage* image = m.ZPhase();
    EXPECT_EQ(m.SetQ({2, 0}), RedrawNone);
    EXPECT_EQ(complete(m), sine);
    EXPECT_EQ(m.ZPhase(), image);  // kept, not made anew
}

// The copied values name Q and P as the readout does, at full precision.
TEST_F(ModelTest, TheCopiedValuesNameQAndP) {
    m.SetFormula("Z+Q");
    EXPECT_EQ(m.ValuesText().find("Q ="), std::string::npos);
    m.SetQ({1.0L / 3, 0});
    m.Draw(RedrawBoth);
    const std::string text = m.ValuesText();
    EXPECT_EQ(text.rfind("z = 0 + 0i\nQ = 0,333333333333333333", 0), 0u) << text;
    // F(z) is rounded to double, as every value of the evaluator.
    EXPECT_NE(text.find("\nP = 0 + 0i\nF(z) = 0,33333333333333331"), std::string::npos) << text;
}

// With Q or P not zero the readout tells both after z, in its number format; F(z) reads them.
TEST_F(ModelTest, TheReadoutTellsQAndPWhenNotZero) {
    m.SetFormula("Z+Q");
    m.SetReadout(true);
    const std::vector<std::string> plain = m.Draw(RedrawW).Readout->Lines;
    EXPECT_EQ(Joined(plain).find("Q ="), std::string::npos);
    m.SetQ({0.5L, -1});
    const std::vector<std::string> lines = m.Draw(RedrawW).Readout->Lines;
    ASSERT_GE(lines.size(), 4u);
    EXPECT_EQ(lines[0], "z = 0 + 0i");
    EXPECT_EQ(lines[1], "Q = 0,5 \u2212 1i");
    EXPECT_EQ(lines[2], "P = 0 + 0i");
    EXPECT_EQ(lines[3], "F(z) = 0,5 \u2212 1i");
    EXPECT_EQ(lines.size(), plain.size() + 2);

    // A formula that does not read them shows no such line.
    m.SetFormula("SIN(Z)");
    EXPECT_EQ(Joined(m.Draw(RedrawW).Readout->Lines).find("Q ="), std::string::npos);
}

// The model's tick moves Q along its path, alone or with the point; a refused path
// changes nothing; the reset stops every motion.
TEST_F(ModelTest, TicksMoveQAlongItsPath) {
    m.SetFormula("Z+Q");
    ParameterPath circle;
    circle.Centre = {1, 0};
    circle.Radius = 2;
    circle.Speed = 0.5;  // a quarter turn in 25 ticks
    std::string refused;
    EXPECT_EQ(m.StartAnimation(Parameter::Q, circle, refused), RedrawW);
    EXPECT_TRUE(refused.empty());
    EXPECT_TRUE(m.Animating());
    EXPECT_EQ(m.Parameters().Q.Re, 3);
    for (int i = 0; i < 24; ++i) EXPECT_EQ(m.Tick(Motion::None), RedrawW);
    EXPECT_EQ(m.Tick(Motion::Waagerecht), RedrawBoth);  // the point moves with it
    EXPECT_EQ(m.Parameters().Q.Re, 1);
    EXPECT_EQ(m.Parameters().Q.Im, 2);
    EXPECT_EQ(m.Settings().PointX, 2);

    ParameterPath segment;
    segment.Shape = PathShape::Segment;
    segment.From = {0, 0};
    segment.To = {0, -4};
    segment.Speed = 1;
    m.SetFormula("SIN(Z)");  // P moves, but nothing reads it
    EXPECT_EQ(m.StartAnimation(Parameter::P, segment, refused), RedrawNone);
    for (int i = 0; i < 75; ++i) m.Tick(Motion::None);
    EXPECT_EQ(m.Parameters().P.Im, -2);  // there and half way back
    EXPECT_EQ(m.Tick(Motion::None), RedrawNone);

    ParameterPath fast = circle;
    fast.Speed = 12;
    const FormulaParameters before = m.Parameters();
    EXPECT_EQ(m.StartAnimation(Parameter::Q, fast, refused), RedrawNone);
    EXPECT_EQ(refused, "Die Geschwindigkeit muss zwischen 0,01 und 10 liegen.");
    EXPECT_TRUE(SameParameters(m.Parameters(), before));
    EXPECT_TRUE(m.Animation(Parameter::Q).Running());  // the running motion goes on

    m.ResetParameters();
    EXPECT_FALSE(m.Animating());
    EXPECT_TRUE(SameParameters(m.Parameters(), FormulaParameters{}));
    EXPECT_EQ(m.Tick(Motion::None), RedrawNone);
}

// A failure depends on the values of Q and P: another value is boxed again under the
// simulation; a moving Q repeats its failure and is boxed once.
TEST_F(ModelTest, FailuresAreKeyedByTheParameters) {
    m.SetFormula("Z+Q^400");
    m.SetQ({10, 0});
    EXPECT_TRUE(m.Draw(RedrawW).Box);
    m.Boxes().Closed();
    m.SetSimulating(true);
    m.Tick(Motion::Waagerecht);
    EXPECT_FALSE(m.Draw(RedrawW).Box);  // the same failure
    m.SetQ({11, 0});
    EXPECT_TRUE(m.Draw(RedrawW).Box);  // another value: another failure
    m.Boxes().Closed();
    m.SetSimulating(false);

    ParameterPath path;
    path.Shape = PathShape::Segment;
    path.From = {10, 0};
    path.To = {20, 0};
    std::string refused;
    m.StartAnimation(Parameter::Q, path, refused);
    EXPECT_TRUE(m.Draw(RedrawW).Box);  // the motion's first failure
    m.Boxes().Closed();
    for (int i = 0; i < 3; ++i) {
        m.Tick(Motion::None);
        EXPECT_FALSE(m.Draw(RedrawW).Box) << i;  // repeated at each value it moves through
    }
}

// ----------------------------------------------------------------------------------
// Lessons

// A model with every field of a lesson away from its start value.
void SetEveryField(Model& model, bool exactPoint) {
    model.SetFormula("Z^2+Q*Z-P");
    model.SetFigure(Figure::Figur2);
    model.SetDx(7);
    model.SetShowPoint(false);
    model.SetShowAxes(false);
    model.SetShowRays(true);
    model.SetZoom(0.37);
    model.PanPress(10, 10);
    model.PanRelease(-15, 32);
    model.ZWheel(-240, 100, 80);
    model.ZPanPress(0, 0);
    model.ZPanRelease(7, -4);
    model.SetSimulation({-40, 25, -3});
    if (exactPoint) model.SetExactPoint({0.1L / 3, -1.0L / 7});
    model.SetQ({1.0L / 3, -0.0L});
    model.SetP({-2.5L, 1e-30L});
    model.SetPhase(true);
    model.SetReadout(true);
    model.SetLineWidth(3);
    model.SetSimulating(true);
}

// Every field goes through the file and back into a fresh model, which then holds the
// same lesson and draws the same pictures, band and readout.
TEST_F(ModelTest, ALessonThroughItsFileGivesTheSameStateAndPictures) {
    for (const bool exact : {false, true}) {
        SCOPED_TRACE(exact ? "typed point" : "point on the lattice");
        Model saved = RecordingModel();
        SetEveryField(saved, exact);
        const Document lesson = saved.LessonOf(Motion::Kreisfoermig);
        EXPECT_FALSE(SameLesson(lesson, Document{}));
        EXPECT_EQ(lesson.SimulationMotion, Motion::Kreisfoermig);
        EXPECT_EQ(lesson.ExactPoint.has_value(), exact);

        const LessonResult read = ReadLesson(WriteLesson(lesson));
        ASSERT_TRUE(read) << read.Message;
        Model opened = RecordingModel();
        std::string refused = "stale";
        EXPECT_EQ(opened.ApplyLesson(*read.Value, &refused), RedrawBoth);
        EXPECT_EQ(refused, "");
        EXPECT_TRUE(SameLesson(opened.LessonOf(Motion::Kreisfoermig), lesson));
        EXPECT_TRUE(opened.Simulating());
        EXPECT_TRUE(opened.Phase());
        EXPECT_TRUE(opened.ReadoutShown());

        const Frame a = saved.Draw(RedrawBoth);
        const Frame b = opened.Draw(RedrawBoth);
        ASSERT_TRUE(a.W && b.W);
        EXPECT_TRUE(SameCalls(CallsOf(a.Z), CallsOf(b.Z)));
        EXPECT_TRUE(SameCalls(CallsOf(a.W), CallsOf(b.W)));
        EXPECT_EQ(BackgroundOf(a.Z), BackgroundOf(b.Z));
        EXPECT_EQ(BackgroundOf(a.W), BackgroundOf(b.W));
        EXPECT_EQ(a.Band, b.Band);
        ASSERT_TRUE(a.Readout && b.Readout);
        EXPECT_EQ(a.Readout->Lines, b.Readout->Lines);
        EXPECT_EQ(saved.ValuesText(), opened.ValuesText());
    }
}

// The start state is the default lesson, and opening it brings a changed model back to
// the start pictures.
TEST_F(ModelTest, TheDefaultLessonIsTheStartState) {
    EXPECT_TRUE(SameLesson(m.LessonOf(Motion::Waagerecht), Document{}));
    const Frame start = m.Draw(RedrawBoth);
    Model changed = RecordingModel();
    SetEveryField(changed, true);
    changed.Draw(RedrawBoth);
    EXPECT_EQ(changed.ApplyLesson(Document{}), RedrawBoth);
    EXPECT_FALSE(changed.Phase());
    EXPECT_EQ(changed.ZPhase(), nullptr);  // the colouring's images are dropped with it
    const Frame back = changed.Draw(RedrawBoth);
    EXPECT_TRUE(SameCalls(CallsOf(start.Z), CallsOf(back.Z)));
    EXPECT_TRUE(SameCalls(CallsOf(start.W), CallsOf(back.W)));
    EXPECT_EQ(start.Band, back.Band);
}

// A lesson that cannot be opened changes nothing, not even a running path of Q; one that
// can stops the paths and keeps the view's size and pixel ratio.
TEST_F(ModelTest, ARefusedLessonLeavesTheModelAsItWas) {
    struct Case {
        const char* Name;
        void (*Spoil)(Document&);
        const char* Says;  // a piece of the message
    };
    const Case cases[] = {
        {"Z zoom beyond its range", [](Document& l) { l.ZZoom = 2 * Model::ZZoomMax; }, "Z-Ansicht"},
        {"Z panning beyond its range", [](Document& l) { l.ZOffsetY = -2 * Model::MaxZPan; }, "Z-Ansicht"},
        {"figure", [](Document& l) { l.Shape = Figure(std::make_shared<const FigureDefinition>("stern", "Stern", std::vector<PiecePtr>{})); }, "Unbekannte Figur"},
        {"dx", [](Document& l) { l.Dx = 26; }, "25"},
        {"W zoom", [](Document& l) { l.Zoom = 0; }, "w_view"},
        {"Q", [](Document& l) { l.Parameters.Q.Re = std::numeric_limits<long double>::infinity(); }, "q"},
    };
    Model model = RecordingModel();
    SetEveryField(model, true);
    model.SetViewSize(400, 300);
    model.SetPixelRatio(2);
    ParameterPath path;
    path.Centre = {1, 0};
    path.Radius = 2;
    std::string refused;
    model.StartAnimation(Parameter::Q, path, refused);
    const Document before = model.LessonOf(Motion::Senkrecht);
    Document good;
    good.Formula = "EXP(Z)";
    for (const Case& c : cases) {
        Document bad = good;
        c.Spoil(bad);
        EXPECT_EQ(model.ApplyLesson(bad, &refused), RedrawNone) << c.Name;
        EXPECT_NE(refused.find(c.Says), std::string::npos) << c.Name << ": " << refused;
        EXPECT_EQ(Model::LessonRefusal(bad), refused) << c.Name;
        EXPECT_TRUE(SameLesson(model.LessonOf(Motion::Senkrecht), before)) << c.Name;
        EXPECT_TRUE(model.Animating()) << c.Name;
    }
    EXPECT_EQ(model.ApplyLesson(good), RedrawBoth);
    EXPECT_FALSE(model.Animating());
    EXPECT_EQ(model.Settings().Formula, "EXP(Z)");
    EXPECT_EQ(model.Settings().Width, 400);
    EXPECT_EQ(model.Settings().Height, 300);
    EXPECT_EQ(model.Settings().PixelRatio, 2);
}

// The paths of Q and P go through the file: a running one runs on from its tick in the
// opened model, giving the same values tick by tick; a stopped one stays stopped; a
// lesson without paths leaves none.
TEST_F(ModelTest, PathsOfQAndPGoThroughALessonAndRunOnFromTheirTick) {
    Model saved = RecordingModel();
    saved.SetFormula("Z+Q*Z-P");
    ParameterPath circle;
    circle.Centre = {0.25L, -1.0L / 3};
    circle.Radius = 0.5L;
    circle.Speed = 0.7;
    ParameterPath segment;
    segment.Shape = PathShape::Segment;
    segment.From = {1, 1};
    segment.To = {-1.0L / 7, 0};
    std::string refused;
    saved.StartAnimation(Parameter::Q, circle, refused);
    saved.StartAnimation(Parameter::P, segment, refused);
    for (int i = 0; i < 9; ++i) saved.Tick(Motion::None);
    saved.StopAnimation(Parameter::P);
    for (int i = 0; i < 4; ++i) saved.Tick(Motion::None);

    const Document lesson = saved.LessonOf(Motion::None);
    ASSERT_TRUE(lesson.QPath && lesson.PPath);
    EXPECT_TRUE(lesson.QPath->Running);
    EXPECT_EQ(lesson.QPath->Ticks, 13);
    EXPECT_FALSE(lesson.PPath->Running);
    EXPECT_EQ(lesson.PPath->Ticks, 9);
    const LessonResult read = ReadLesson(WriteLesson(lesson));
    ASSERT_TRUE(read) << read.Message;

    Model opened = RecordingModel();
    ASSERT_EQ(opened.ApplyLesson(*read.Value, &refused), RedrawBoth);
    EXPECT_EQ(refused, "");
    EXPECT_TRUE(SameLesson(opened.LessonOf(Motion::None), lesson));
    EXPECT_TRUE(opened.Animation(Parameter::Q).Running());
    EXPECT_FALSE(opened.Animation(Parameter::P).Running());
    for (int i = 0; i < 5; ++i) {
        saved.Tick(Motion::None);
        opened.Tick(Motion::None);
        EXPECT_TRUE(SameParameters(saved.Parameters(), opened.Parameters())) << "tick " << i;
    }
    EXPECT_TRUE(SameCalls(CallsOf(saved.Draw(RedrawBoth).W), CallsOf(opened.Draw(RedrawBoth).W)));

    EXPECT_EQ(opened.ApplyLesson(Document{}), RedrawBoth);
    EXPECT_FALSE(opened.Animating());
    EXPECT_TRUE(SameLesson(opened.LessonOf(Motion::Waagerecht), Document{}));
}

// Opening a lesson is one step of undo: undone, the state before it comes back.
TEST_F(ModelTest, OpeningALessonIsOneStepOfUndo) {
    m.SetFormula("Z^2");
    m.Draw(RedrawBoth);
    m.SetDx(3);
    const Document before = m.LessonOf(Motion::Waagerecht);
    Document lesson;
    lesson.Formula = "EXP(Z)";
    lesson.Dx = 9;
    lesson.Parameters.Q = {0.5L, 0};
    ASSERT_EQ(m.ApplyLesson(lesson), RedrawBoth);
    ASSERT_TRUE(m.CanUndo());
    m.Undo();
    EXPECT_TRUE(SameLesson(m.LessonOf(Motion::Waagerecht), before));
    m.Redo();
    EXPECT_EQ(m.Settings().Formula, "EXP(Z)");
    EXPECT_EQ(m.Settings().Dx, 9);
}

// A typed point is placed anew in the view it opens in; a lattice point keeps its offset.
TEST_F(ModelTest, ALessonsTypedPointIsPlacedInTheViewItOpensIn) {
    Document lesson;
    lesson.ExactPoint = ExtComplex{1, -1};
    lesson.PointX = 999;  // as another view size left it
    m.SetPixelRatio(2);
    m.ApplyLesson(lesson);
    const ViewGeometry g = m.Settings().ZMapping().Geometry;
    const PointPixel p = NearestPointPixel(*lesson.ExactPoint, g);
    EXPECT_EQ(m.Settings().PointX, p.X);
    EXPECT_EQ(m.Settings().PointY, p.Y);
    EXPECT_TRUE(SameParameters({m.PointZ(), {}}, {*lesson.ExactPoint, {}}));
}

// Undo and redo

namespace {

// The part of the settings that undo takes back, compared by value.
bool SameUndoable(const ViewSettings& a, const ViewSettings& b) {
    return SameForUndo(a, b) && a.PointX == b.PointX && a.PointY == b.PointY;
}

const ExtComplex Third{1.0L / 3, -2.0L / 7};  // a typed point between pixels

}  // namespace

// Each change is one step: undo gives back the state and the pictures before it, and asks
// for the views it changes; redo gives back the state after it.
TEST_F(ModelTest, UndoAndRedoTakeBackEachKindOfChange) {
    struct Case {
        const char* Name;
        std::function<void(Model&)> Setup;  // steps made before
        std::function<void(Model&)> Change;  // one step
        unsigned Redraw;
    };
    const auto none = [](Model&) {};
    const auto readsQ = [](Model& m) {
        m.SetFormula("Z+Q");
        m.Redraw();
    };
    const Case cases[] = {
        {"formula as drawn", none, [](Model& m) { m.SetFormula("Z^2"); m.Redraw(); }, RedrawW},
        {"figure", none, [](Model& m) { m.SetFigure(Figure::Quadrat); }, RedrawBoth},
        {"dx", none, [](Model& m) { m.SetDx(11); }, RedrawBoth},
        {"rays", none, [](Model& m) { m.SetShowRays(true); }, RedrawBoth},
        {"zoom button", none, [](Model& m) { m.ZoomOut(); }, RedrawW},
        {"zoom reset", [](Model& m) { m.Wheel(240, 40, 50); }, [](Model& m) { m.ZoomReset(); }, RedrawW},
        {"a whole pan", none,
         [](Model& m) {
             m.PanPress(100, 100);
             for (int i = 1; i <= 5; ++i) m.PanMove(100 + 7 * i, 100 - 3 * i);
             m.PanRelease(150, 80);
         },
         RedrawW},
        {"a wheel burst", none,
         [](Model& m) {
             for (int i = 0; i < 6; ++i) m.Wheel(i < 4 ? 120 : -60, 300 + i, 200);
         },
         RedrawW},
        {"a whole drag", none,
         [](Model& m) {
             m.Press(Cx, Cy);
             for (int i = 1; i <= 5; ++i) m.Drag(Cx + 9 * i, Cy - 4 * i);
             m.Release(Cx + 50, Cy - 25);
         },
         RedrawBoth},
        {"a drag from a typed point", [](Model& m) { m.SetExactPoint(Third); },
         [](Model& m) {
             const int x = Cx + m.Settings().PointX, y = Cy + m.Settings().PointY;
             m.Press(x, y);
             m.Drag(x + 30, y);
             m.Release(x + 30, y + 10);
         },
         RedrawBoth},
        {"a typed point", [](Model& m) { m.DoubleClick(Cx + 20, Cy + 20); },
         [](Model& m) { m.SetExactPoint(Third); }, RedrawBoth},
        {"centre", [](Model& m) { m.SetExactPoint(Third); }, [](Model& m) { m.Centre(); }, RedrawBoth},
        {"Q typed", readsQ, [](Model& m) { m.SetQ({0.5L, -0.25L}); }, RedrawW},
        {"a drag in the plane of Q", readsQ,
         [](Model& m) {
             m.BeginGesture();
             for (int i = 1; i <= 4; ++i) m.SetQ({0.1L * i, 0});
             m.EndGesture();
         },
         RedrawW},
        {"P reset", [](Model& m) { m.SetFormula("Z*P"); m.SetP({2, 1}); }, [](Model& m) { m.ResetParameters(); },
         RedrawW},
    };
    for (const Case& c : cases) {
        Model model = RecordingModel();
        c.Setup(model);
        const ViewSettings before = model.Settings();
        const Frame drawnBefore = model.Draw(RedrawBoth);
        c.Change(model);
        const ViewSettings after = model.Settings();
        model.Draw(RedrawBoth);
        ASSERT_FALSE(SameUndoable(before, after)) << c.Name;

        EXPECT_EQ(model.Undo(), c.Redraw) << c.Name;
        EXPECT_TRUE(SameUndoable(model.Settings(), before)) << c.Name;
        const Frame drawnAfter = model.Draw(RedrawBoth);
        EXPECT_TRUE(SameCalls(CallsOf(drawnAfter.Z), CallsOf(drawnBefore.Z))) << c.Name;
        EXPECT_TRUE(SameCalls(CallsOf(drawnAfter.W), CallsOf(drawnBefore.W))) << c.Name;
        EXPECT_EQ(drawnAfter.Band, drawnBefore.Band) << c.Name;

        EXPECT_EQ(model.Redo(), c.Redraw) << c.Name;
        EXPECT_TRUE(SameUndoable(model.Settings(), after)) << c.Name;
        EXPECT_EQ(model.Redo(), RedrawNone) << c.Name;
        EXPECT_FALSE(model.Animating()) << c.Name;
    }
}

// Nothing to undo at the start; a new change after an undo forgets the redo; the steps
// go back one by one to the start.
TEST_F(ModelTest, UndoGoesBackStepByStepAndANewChangeForgetsTheRedo) {
    EXPECT_EQ(m.Undo(), RedrawNone);
    EXPECT_EQ(m.Redo(), RedrawNone);
    EXPECT_FALSE(m.CanUndo());
    const ViewSettings start = m.Settings();

    m.SetDx(7);
    m.SetDx(9);
    m.SetDx(9);  // no change, no step
    m.Undo();
    EXPECT_EQ(m.Settings().Dx, 7);
    EXPECT_TRUE(m.CanRedo());
    m.SetFigure(Figure::Figur2);
    EXPECT_FALSE(m.CanRedo());
    EXPECT_EQ(m.Redo(), RedrawNone);
    EXPECT_EQ(m.Settings().Dx, 7);
    m.Undo();
    EXPECT_EQ(m.Settings().Shape, Figure::Kreis);
    EXPECT_EQ(m.Settings().Dx, 7);
    m.Undo();
    EXPECT_TRUE(SameUndoable(m.Settings(), start));
    EXPECT_EQ(m.Undo(), RedrawNone);
}

// Wheel bursts parted by a pause are steps of their own; so is a wheel after another step.
TEST_F(ModelTest, AWheelPauseOrAnotherStepEndsTheBurst) {
    m.Wheel(120, 100, 100);
    m.Wheel(120, 100, 100);
    const double first = m.Settings().Zoom;
    m.EndWheelBurst();
    m.Wheel(120, 100, 100);
    m.SetDx(6);
    m.Wheel(-120, 100, 100);
    m.Undo();
    m.Undo();
    EXPECT_EQ(m.Settings().Dx, 5);
    m.Undo();
    EXPECT_EQ(m.Settings().Zoom, first);
    m.Undo();
    EXPECT_EQ(m.Settings().Zoom, 1.0);
    EXPECT_FALSE(m.CanUndo());
}

// The simulation's ticks are no steps, and undo leaves the point where they put it; a
// formula typed and not drawn stays in the field's model.
TEST_F(ModelTest, UndoLeavesWhatTicksAndTypingChangedBesideTheSteps) {
    m.SetDx(8);
    for (int i = 0; i < 5; ++i) m.Tick(Motion::Waagerecht);
    const ViewSettings ticked = m.Settings();
    ASSERT_NE(ticked.PointX, 0);
    m.SetFormula("COS(Z)");
    EXPECT_EQ(m.Undo(), RedrawBoth);
    EXPECT_EQ(m.Settings().Dx, 5);
    EXPECT_EQ(m.Settings().PointX, ticked.PointX);
    EXPECT_EQ(m.Settings().Formula, "COS(Z)");
    EXPECT_FALSE(m.CanUndo());
    m.Redraw();  // the typed formula drawn is a step of its own
    m.Undo();
    EXPECT_EQ(m.Settings().Formula, "SIN(Z)");
}

// At most UndoLimit steps are kept: the oldest are forgotten.
TEST_F(ModelTest, UndoKeepsABoundedNumberOfSteps) {
    for (std::size_t i = 0; i < Model::UndoLimit + 20; ++i) m.SetDx(i % 2 ? 6 : 7);
    std::size_t undone = 0;
    while (m.Undo() != RedrawNone) ++undone;
    EXPECT_EQ(undone, Model::UndoLimit);
    EXPECT_EQ(m.Settings().Dx, 6);  // the state after the 20th change
}

// A path of Q: its start is a step, its ticks are none, its stop is a step from the path's
// beginning to where it stopped. Undo while it runs stops it.
TEST_F(ModelTest, APathOfQIsUndoneByItsStartAndItsStop) {
    m.SetFormula("Z+Q");
    m.SetQ({0.25L, 0});
    ParameterPath circle;
    circle.Radius = 1;  // starts at 1
    std::string refused;
    m.StartAnimation(Parameter::Q, circle, refused);
    ASSERT_TRUE(refused.empty());
    for (int i = 0; i < 10; ++i) m.Tick(Motion::None);
    const ExtComplex stopped = m.Parameters().Q;
    m.StopAnimation(Parameter::Q);
    EXPECT_EQ(m.Undo(), RedrawW);
    EXPECT_EQ(m.Parameters().Q.Re, 1);
    EXPECT_EQ(m.Parameters().Q.Im, 0);
    m.Undo();
    EXPECT_EQ(m.Parameters().Q.Re, 0.25L);
    m.Redo();
    m.Redo();
    EXPECT_TRUE(SameParameters(m.Parameters(), {stopped, {}}));

    m.StartAnimation(Parameter::Q, circle, refused);
    m.Tick(Motion::None);
    EXPECT_EQ(m.Undo(), RedrawW);
    EXPECT_FALSE(m.Animating());
    EXPECT_TRUE(SameParameters(m.Parameters(), {stopped, {}}));
}
