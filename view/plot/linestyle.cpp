/*
 * Draws runs of samples with optional piece colours, paler starts and gaps at jumps, and draws a
 * figure in its piece colours. RunStyleOf turns the line options into a RunStyle, and
 * DrawStyledRuns hands that to a StyledDrawer, which walks runs and values side by side. Where two
 * samples close in z land far apart, the drawer evaluates midpoints to tell a steep curve from a
 * jump. The z in work is kept throughout, so that a failure can name it.
 */
#include "linestyle.h"

#include <cmath>
#include <optional>

#include "fktkomplex.h"
#include "fpmath.h"
#include "pixels.h"
#include "viewsettings.h"

namespace {

constexpr int CloseSteps = 2;  // samples up to this many line steps apart count as close

// A sample or midpoint: its z and, when it is drawn, its pixel.
struct Node {
    ExtComplex Z;
    double X = 0;
    double Y = 0;
    // Stays false for a value that breaks the line or a pixel out of range; X and Y are not to be
    // drawn then.
    bool Drawn = false;
};

// Keeps references to the mapping and the style, so both must outlive the drawer.
class StyledDrawer {
public:
    StyledDrawer(Canvas& canvas, const PlaneMapping& mapping, const RunStyle& style)
        : canvas_(canvas), m_(mapping), style_(style), jump_(JumpPixels(mapping)) {}

    // `count` may be less than the number of samples; drawing then stops inside a run. Colours,
    // when there are any, hold one entry per run.
    void Draw(const SampleRuns& runs, std::span<const SampleValue> values, std::size_t count) {
        std::size_t i = 0;
        for (std::size_t r = 0; r < runs.Ends.size() && i < count; ++r) {
            const std::size_t start = i;
            const std::size_t end = runs.Ends[r];
            const bool coloured = !style_.Colours.empty();
            const Rgb colour = coloured ? style_.Colours[r] : ClBlue;
            const std::size_t tinted = StartSteps(end - start);
            bool penDown = false;
            Node previous;
            for (; i < end && i < count; ++i) {
                // Set before the sample is placed, so that an exception from there is reported at
                // this z.
                at_ = runs.Z[i];
                const Node node = NodeOf(runs.Z[i], values[i]);
                if (!node.Drawn) {
                    // The next drawable sample starts with a MoveTo, which leaves the gap open and
                    // keeps the outdated `previous` from being used.
                    penDown = false;
                    continue;
                }
                if (!penDown) {
                    MoveTo(node);
                    penDown = true;
                } else {
                    // i - start is the number of the step that ends here: in a run of 9 samples
                    // steps 1 and 2 are tinted, the rest have the full colour. Without piece
                    // colours the caller's pen stays.
                    if (coloured) UsePen(i - start <= tinted ? StartTint(colour) : colour);
                    if (Suspicious(previous, node)) {
                        // Refilled for each suspicious pair, so one costly jump does not use up
                        // the evaluations of the next.
                        budget_ = RefineBudget;
                        Refine(previous, node, 0);
                    } else {
                        LineTo(node);
                    }
                }
                previous = node;
            }
        }
    }

    const ExtComplex& At() const { return at_; }

private:
    Node NodeOf(const ExtComplex& z, const SampleValue& v) const {
        Node node{z};
        // These codes break the line only when jumps are split; otherwise their values are placed
        // like others.
        if (style_.Refine && (v.Code == FormulaGuard || v.Code == FormulaOutOfRange)) return node;
        node.X = m_.PixelX(v.W.Re);
        node.Y = m_.PixelY(v.W.Im);
        node.Drawn = InViewRange(m_, node.X, node.Y);
        return node;
    }

    bool Far(const Node& a, const Node& b) const { return std::hypot(a.X - b.X, a.Y - b.Y) > jump_; }

    // Far apart in W although close in z on both axes. Samples further apart in z are joined
    // without a check, as is everything when Refine is null.
    bool Suspicious(const Node& a, const Node& b) const {
        return style_.Refine && Far(a, b) && std::fabs(a.Z.Re - b.Z.Re) <= style_.CloseZ &&
               std::fabs(a.Z.Im - b.Z.Im) <= style_.CloseZ;
    }

    // The pen stands at a; it ends at b, joined to it through the midpoints or not.
    void Refine(const Node& a, const Node& b, int level) {
        // Still far apart after the allowed halvings or evaluations: taken as a jump, so the pen
        // moves on without a line.
        if (level >= MaxBisections || budget_ == 0) {
            MoveTo(b);
            return;
        }
        --budget_;
        const ExtComplex mid{((Real(a.Z.Re) + Real(b.Z.Re)) / 2).Raw(), ((Real(a.Z.Im) + Real(b.Z.Im)) / 2).Raw()};
        at_ = mid;
        const Node m = NodeOf(mid, style_.Refine->Evaluate(mid));
        if (!m.Drawn) {
            MoveTo(b);
            return;
        }
        // The first leg leaves the pen at m, drawn or moved, where the second must start. With z
        // from 0 to 1 and a jump at 0.3, the half from 0.5 can be joined while the other is halved
        // again, so the gap closes in on the jump.
        Leg(a, m, level + 1);
        Leg(m, b, level + 1);
    }

    void Leg(const Node& a, const Node& b, int level) {
        if (Far(a, b)) {
            Refine(a, b, level);
        } else {
            LineTo(b);
        }
    }

    void MoveTo(const Node& n) { canvas_.MoveTo(RoundPixel(n.X), RoundPixel(n.Y)); }
    void LineTo(const Node& n) { canvas_.LineTo(RoundPixel(n.X), RoundPixel(n.Y)); }
    void UsePen(Rgb colour) {
        // pen_ is empty at first, so the first call sets the colour whatever the canvas had.
        if (pen_ == colour) return;
        canvas_.SetPenColor(colour);
        pen_ = colour;
    }

    Canvas& canvas_;
    const PlaneMapping& m_;
    const RunStyle& style_;
    double jump_;
    int budget_ = 0;
    std::optional<Rgb> pen_;
    ExtComplex at_;  // the z being evaluated or mapped
};

}  // namespace

Rgb PieceColour(const FigureDefinition& figure, std::size_t index) {
    if (index < figure.Pieces().size() && figure.Pieces()[index]->Color()) return *figure.Pieces()[index]->Color();
    // Pieces without a colour of their own take one by index, starting over at the palette's end.
    return PiecePalette[index % PiecePalette.size()];
}

Rgb StartTint(Rgb colour) {
    Rgb tint = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const Rgb c = (colour >> shift) & 0xFF;
        // Moves each channel halfway to white, rounded down: 0 becomes 127, 128 becomes 191, 255
        // stays.
        tint |= (c + (0xFF - c) / 2) << shift;
    }
    return tint;
}

std::size_t StartSteps(std::size_t samples) {
    if (samples < 3) return 0;
    // A quarter of the steps, but at least one: 3 to 8 samples give 1, 9 give 2. Shorter runs get
    // none, since their only step would be all tint.
    return std::max<std::size_t>(1, (samples - 1) / 4);
}

void DrawColouredFigure(Canvas& canvas, const PlaneMapping& mapping, const Figure& figure, int dx) {
    const FigureDefinition& definition = figure.Definition();
    // The canvas's pen is the figure's red already (DrawZFigure sets it).
    ZPen pen(canvas, mapping, ClRed);
    for (const auto& [index, backward] : definition.ZOrder()) {
        pen.UseColor(PieceColour(definition, index));
        definition.Pieces()[index]->Trace(pen, backward);
    }
    const SampleRuns runs = FigureSamples(figure, dx);
    std::size_t start = 0;
    for (std::size_t r = 0; r < runs.Ends.size(); ++r) {
        const std::size_t end = runs.Ends[r];
        const std::size_t steps = StartSteps(end - start);
        if (steps > 0) {
            // The starts come after all pieces, so that they lie on top of the full colours.
            pen.UseColor(StartTint(PieceColour(definition, runs.Pieces[r])));
            const auto pixel = [&](std::size_t k) {
                return CanvasPoint{RoundPixel(mapping.PixelX(runs.Z[k].Re)), RoundPixel(mapping.PixelY(runs.Z[k].Im))};
            };
            pen.MoveTo(pixel(start));
            for (std::size_t k = start + 1; k <= start + steps; ++k) pen.LineTo(pixel(k));
        }
        start = end;
    }
}

double JumpPixels(const PlaneMapping& mapping) {
    // The centre is half the view, so a centre at 200, 150 gives an extent of 400, the longer
    // side.
    const int extent = 2 * std::max(mapping.Geometry.CenterX, mapping.Geometry.CenterY);
    return static_cast<double>(extent) / JumpDivisor;
}

bool RunStyleOf(const ViewSettings& settings, const SampleRuns& runs, bool figure, SampleMapper& refine,
             RunStyle& style) {
    const LineOptions& lines = settings.Lines;
    const bool colours = figure && lines.PieceColours;
    if (!colours && !lines.SplitJumps) return false;
    style = {};
    if (colours) {
        style.Colours.reserve(runs.Pieces.size());
        for (const std::size_t piece : runs.Pieces) style.Colours.push_back(PieceColour(settings.Shape.Definition(), piece));
    }
    if (lines.SplitJumps) {
        // Only a pointer is kept: the mapper must live as long as the style is used.
        style.Refine = &refine;
        style.CloseZ = (PieceSampler(settings.Dx).LineStep() * CloseSteps).Raw();
    }
    return true;
}

void ApplySmooth(Canvas& canvas, const LineOptions& lines) {
    // Never switches smoothing off; a canvas already smooth stays so.
    if (lines.Smooth) canvas.SetSmooth(true);
}

void DrawStyledRuns(Canvas& canvas, const PlaneMapping& mapping, const SampleRuns& runs,
                    std::span<const SampleValue> values, std::size_t count, DrawFailure* failure,
                    const RunStyle& style) {
    // Declared outside the try block so that the handler can still ask it for the z that failed.
    StyledDrawer drawer(canvas, mapping, style);
    try {
        drawer.Draw(runs, values, count);
    } catch (...) {
        if (failure) *failure = {true, drawer.At()};
        throw;
    }
}
