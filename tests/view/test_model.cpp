// The model below the window, without widgets: what each operation changes and asks to
// redraw, what a drawing tells (band, readout, failure boxes), and that a drawing made
// in slices is the drawing made at once.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "fpmath.h"
#include "model.h"
#include "recordingcanvas.h"

namespace {

// A picture that keeps the calls painted on it.
class RecordedPicture : public Picture {
public:
    RecordedPicture(int width, int height) : width_(width), height_(height) {}
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    std::unique_ptr<Picture> Copy() const override { return std::make_unique<RecordedPicture>(*this); }
    std::unique_ptr<Canvas> Paint(const PaintStyle&) override { return std::make_unique<Painter>(*this); }
    std::vector<CanvasCall> Calls;

private:
    // Records into its own canvas and hands the calls to the picture when done.
    struct Painter : RecordingCanvas {
        explicit Painter(RecordedPicture& picture) : picture_(picture) {}
        ~Painter() override { picture_.Calls.insert(picture_.Calls.end(), Calls.begin(), Calls.end()); }
        RecordedPicture& picture_;
    };
    int width_;
    int height_;
};

std::vector<CanvasCall> CallsOf(const std::shared_ptr<const Picture>& picture) {
    return picture ? dynamic_cast<const RecordedPicture&>(*picture).Calls : std::vector<CanvasCall>();
}

bool SameCalls(const std::vector<CanvasCall>& a, const std::vector<CanvasCall>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].Op != b[i].Op || a[i].Args != b[i].Args || a[i].Text != b[i].Text || a[i].PenColor != b[i].PenColor)
            return false;
    return true;
}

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
