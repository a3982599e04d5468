// The W view: every piece of the figure and of the rays is walked in small steps in
// the Z plane, each sample mapped through the formula and joined to the previous one.
#include <string_view>

#include "fktkomplex.h"
#include "fpmath.h"
#include "views.h"

namespace {

constexpr long double DegreeInRadians = Pi / 180;
constexpr long double LineStepPerFactor = 0.08L;  // plane units along straight pieces per unit of StepFactor
constexpr long double ArcStepPerFactor = 0.05L;   // radians along circles per unit of StepFactor
constexpr long double PixelLimit = 1000;          // samples at a pixel coordinate this large break the line
constexpr int TenthsPerUnit = 10;
constexpr int CircleCount = 10;
constexpr int SpokeDegrees = 10;
constexpr int RayDegrees = 15;
constexpr int RayCount = 12;            // each way from 0 degrees
constexpr double RayLength = 0.6;
constexpr int PointHalf = 4;            // the point's disc spans 9 pixels

// One drawing of the W view: its inputs and the state its sampling routines share.
struct WDrawing {
    Canvas& canvas;
    FormulaEvaluator evaluate;
    std::string_view formula;
    ViewGeometry g;
    double zoom = 1.0;
    double StepFactor = 0.5;
    bool PenDown = false;

    Real LineStep() const { return Real(LineStepPerFactor) * StepFactor; }
    Real ArcStep() const { return Real(ArcStepPerFactor) * StepFactor; }

    // x = Re w * 10 * u / zoom + cx, y = cy - Im w * 10 * u / zoom, held as Doubles.
    double PixelX(const ExtComplex& w) const {
        return (Real(w.Re) * TenthsPerUnit * g.TenthPixels / zoom + g.CenterX).ToDouble();
    }
    double PixelY(const ExtComplex& w) const {
        return (Real(g.CenterY) - Real(w.Im) * TenthsPerUnit * g.TenthPixels / zoom).ToDouble();
    }
    static bool InRange(double x, double y) {
        return Abs(Real(x)) < PixelLimit && Abs(Real(y)) < PixelLimit;
    }

    // Maps z and joins its image to the previous sample; out of range breaks the line.
    void PlotSample(const ExtComplex& z) {
        const ExtComplex w = evaluate(formula, z);
        const double x = PixelX(w);
        const double y = PixelY(w);
        if (!InRange(x, y)) {
            PenDown = false;
            return;
        }
        if (!PenDown) {
            canvas.MoveTo(RoundPixel(x), RoundPixel(y));
            PenDown = true;
        } else {
            canvas.LineTo(RoundPixel(x), RoundPixel(y));
        }
    }

    // Samples start, start + LineStep, ... up to the last not beyond end, then end itself
    // (twice when a step lands on it); a start beyond the end gives the end alone.
    template <class ZOf>
    void StraightRun(double start, double end, ZOf zOf) {
        double t = start;
        PenDown = false;
        bool done = false;
        do {
            if (Real(t) > Real(end)) {
                t = end;
                done = true;
            }
            PlotSample(zOf(Real(t)));
            t = (Real(t) + LineStep()).ToDouble();
        } while (!done);
    }

    // Samples start, start + ArcStep, ... while t <= end + ArcStep: a full turn closes
    // with an overlap of less than one step.
    template <class ZOf>
    void ClosedRun(double start, Real end, ZOf zOf) {
        double t = start;
        PenDown = false;
        do {
            PlotSample(zOf(Real(t)));
            t = (Real(t) + ArcStep()).ToDouble();
        } while (Real(t) <= end + ArcStep());
    }

    // Re z = X, Im z from A to B.
    void SampleVertical(double X, double A, double B) {
        StraightRun(A, B, [X](Real t) { return ExtComplex{X, t.Raw()}; });
    }

    // Im z = Y, Re z from A to B.
    void SampleHorizontal(double Y, double A, double B) {
        StraightRun(A, B, [Y](Real t) { return ExtComplex{t.Raw(), Y}; });
    }

    // z = (CX + R cos t) + i (CY - R sin t), t from 0 to 2 pi: clockwise from the rightmost point.
    void SampleCircle(double CX, double CY, double R) {
        ClosedRun(0.0, Real(2) * Pi, [CX, CY, R](Real t) {
            return ExtComplex{(Real(CX) + Real(R) * Cos(t)).Raw(), (Real(CY) - Real(R) * Sin(t)).Raw()};
        });
    }

    // Circles of radius 0.1 .. 1.0 from -phi to phi counterclockwise, and spokes every 10 degrees.
    void Circles(bool half) {
        const Real phi = half ? Real(Pi) / 2 : Real(Pi);
        const double start = (-phi).ToDouble();
        for (int j = 1; j <= CircleCount; ++j) {
            const Real r = Real(j) / 10;
            ClosedRun(start, phi, [r](Real t) { return ExtComplex{(r * Cos(t)).Raw(), (r * Sin(t)).Raw()}; });
        }
        const int n = half ? 9 : 18;
        for (int k = -n; k <= n; ++k) {
            const Real alpha = Real(SpokeDegrees * k) * DegreeInRadians;
            const Real c = Cos(alpha);
            const Real s = Sin(alpha);
            StraightRun(0.0, 1.0, [c, s](Real t) { return ExtComplex{(t * c).Raw(), (t * s).Raw()}; });
        }
    }

    // 21 vertical, then 21 horizontal lines from -1 to 1, spacing 0.1.
    void Square() {
        for (int j = 0; j <= 20; ++j) SampleVertical((Real(j) / 10 - 1).ToDouble(), -1, 1);
        for (int j = 0; j <= 20; ++j) SampleHorizontal((Real(j) / 10 - 1).ToDouble(), -1, 1);
    }

    void House() {
        SampleVertical(-0.5, -0.5, 0.5);    // left wall
        SampleVertical(0.5, -0.5, 0.5);     // right wall
        SampleHorizontal(-0.5, -0.5, 0.5);  // bottom edge
        SampleHorizontal(0.5, -0.5, 0.5);   // top edge of the walls
        SampleHorizontal(0.4, -0.4, -0.1);  // window
        SampleHorizontal(0.1, -0.4, -0.1);
        SampleVertical(-0.4, 0.1, 0.4);
        SampleVertical(-0.1, 0.1, 0.4);
        // Roof, both sides from the apex i.
        StraightRun(-0.5, 0.0, [](Real t) { return ExtComplex{(Real(0.5) + t).Raw(), (Real(0.5) - t).Raw()}; });
        StraightRun(-0.5, 0.0, [](Real t) { return ExtComplex{(Real(-0.5) - t).Raw(), (Real(0.5) - t).Raw()}; });
        SampleHorizontal(-0.1, 0.1, 0.4);   // door
        SampleVertical(0.1, -0.5, -0.1);
        SampleVertical(0.4, -0.5, -0.1);
    }

    void Face() {
        SampleCircle(0, 0, 1);       // head
        SampleCircle(0, 0, 0.2);     // nose
        SampleCircle(-0.4, 0.4, 0.2);  // eyes
        SampleCircle(0.4, 0.4, 0.2);
        SampleHorizontal(-0.4, -0.4, 0.4);  // mouth
        SampleHorizontal(-0.6, -0.4, 0.4);
        SampleVertical(-0.4, -0.6, -0.4);
        SampleVertical(0.4, -0.6, -0.4);
    }

    // Stroke j at Im z = (9 - j) / 10 reaching j * 0.05 to each side.
    void Strokes() {
        for (int j = 1; j <= 17; ++j) {
            SampleHorizontal((Real(9 - j) * 0.1L).ToDouble(), (Real(j) * -0.05L).ToDouble(),
                             (Real(j) * 0.05L).ToDouble());
        }
    }

    void DrawFigure(Figure shape) {
        switch (shape) {
            case Figure::Halbkreis: Circles(true); break;
            case Figure::Kreis: Circles(false); break;
            case Figure::Quadrat: Square(); break;
            case Figure::Figur: House(); break;
            case Figure::Figur2: Face(); break;
            case Figure::Figur3: Strokes(); break;
        }
    }

    // 25 rays of length 0.6 every 15 degrees from p0 + i q0.
    void Rays(Real p0, Real q0) {
        for (int k = -RayCount; k <= RayCount; ++k) {
            const Real alpha = Real(RayDegrees * k) * DegreeInRadians;
            const Real c = Cos(alpha);
            const Real s = Sin(alpha);
            StraightRun(0.0, RayLength, [c, s, p0, q0](Real t) {
                return ExtComplex{(c * t + p0).Raw(), (q0 - s * t).Raw()};
            });
        }
    }

    // The image of the point as a disc 9 pixels across, when in range.
    void PointImage(Real p0, Real q0) {
        canvas.SetBrushColor(ClYellow);
        canvas.SetPenColor(ClBlack);
        const ExtComplex w = evaluate(formula, ExtComplex{p0.Raw(), q0.Raw()});
        const double x = PixelX(w);
        const double y = PixelY(w);
        if (!InRange(x, y)) return;
        canvas.Ellipse(RoundPixel((Real(x) - PointHalf).Raw()), RoundPixel((Real(y) - PointHalf).Raw()),
                       RoundPixel((Real(x) + PointHalf + 1).Raw()), RoundPixel((Real(y) + PointHalf + 1).Raw()));
    }
};

}  // namespace

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings) {
    PB13Paintwmf(canvas, settings, &EvaluateFormula);
}

void PB13Paintwmf(Canvas& canvas, const ViewSettings& settings, FormulaEvaluator evaluate) {
    WDrawing d{canvas, evaluate, settings.Formula, GeometryOf(settings.Width, settings.Height),
               settings.Zoom};
    d.StepFactor = (Real(settings.Dx) / 10).ToDouble();
    canvas.SetFont("Verdana", 10);
    canvas.SetPenColor(ClBlue);
    d.DrawFigure(settings.Shape);
    // The point p = (PointX / u) / 10 - i (PointY / u) / 10.
    const Real p0 = Real(settings.PointX) / d.g.TenthPixels / 10;
    const Real q0 = Real(-static_cast<long long>(settings.PointY)) / d.g.TenthPixels / 10;
    if (settings.ShowRays) {
        canvas.SetPenColor(ClLime);
        d.Rays(p0, q0);
    }
    konkoord(canvas, settings, settings.Zoom);
    if (settings.ShowPoint) d.PointImage(p0, q0);
}
