// Readable axes of the W view and the mapping that fits a figure's image into it.
//
// Everything here runs on values that are checked before they are used: the scale and the
// offsets must be finite, and every quantity that could leave the range of double (a far
// pan at an extreme scale) is compared with that range in extended precision first, so
// no step of the failure model is ever reached with an overflowing operand.
#include "axes.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

#include "fktkomplex.h"
#include "fpmath.h"
#include "numberformat.h"
#include "pixels.h"

namespace {

// The classic coordinate system's measures (konkoord), kept identical; logical pixels,
// scaled to the picture's pixel ratio by Measures.
constexpr int AxisMargin = 10;       // the axes stop this far from the view's edges
constexpr int TickHalfLength = 4;
constexpr int ArrowLength = 14;                             // pixels from the tip to each base corner

constexpr int EstimatedCharWidth = 8;
constexpr int LabelGap = 12;          // free pixels at least between neighbouring x labels
constexpr int VerticalLabelGap = 4;   // and between y labels
constexpr int LabelOffset = 5;        // x labels this far below (above) the axis or edge tick
constexpr int SideLabelOffset = 6;    // y labels this far left (right) of the axis
constexpr int ReLabelOffset = 10;     // "Re" below the real axis, as konkoord
// Ticks are never more than this many steps from 0, so that a label needs at most 15
// significant digits and neighbouring labels always differ.
constexpr long double ResolutionLimit = 1e14L;
constexpr long double FitMargin = 0.05L;  // of the box's extent, on each side
constexpr int MaxLabelDigits = 20;         // significant digits beyond the first, at most

// --- labels ------------------------------------------------------------------------------

std::string Format(const char* format, int precision, long double value) {
    char buffer[64];
    const int n = std::snprintf(buffer, sizeof buffer, format, precision, value);
    if (n < 0) return {};
    if (static_cast<std::size_t>(n) < sizeof buffer) return buffer;
    std::string text(static_cast<std::size_t>(n) + 1, '\0');
    std::snprintf(text.data(), text.size(), format, precision, value);
    text.resize(static_cast<std::size_t>(n));
    return text;
}

struct Scientific {
    std::string Mantissa;  // "-2.50"
    int Exponent = 0;
};

// v with `decimals` digits after the mantissa's point.
Scientific ToScientific(long double v, int decimals) {
    const std::string text = Format("%.*Le", decimals, v);
    const std::size_t e = text.find('e');
    if (e == std::string::npos) return {text, 0};
    return {text.substr(0, e), std::atoi(text.c_str() + e + 1)};
}

// Power of ten of a positive step, after rounding it to one significant digit.
int StepExponent(long double step) { return ToScientific(step, 0).Exponent; }

// Power of ten of v when written to the resolution 10^e.
int ValueExponent(long double v, int e) {
    const int guess = ToScientific(v, 0).Exponent;  // one too large when rounding carried
    return ToScientific(v, std::clamp(guess - e, 0, MaxLabelDigits)).Exponent;
}

// "2.500" -> "2,5", "3.000" -> "3", "-0" -> "0".
std::string WithComma(std::string text) {
    const std::size_t point = text.find('.');
    if (point != std::string::npos) {
        std::size_t end = text.find_last_not_of('0');
        if (end == point) --end;
        text.resize(end + 1);
        if (text.size() > point) text[point] = DecimalSeparator();
    }
    if (text == "-0") text = "0";
    return text;
}

int DecimalLength(int n) { return static_cast<int>(std::to_string(n).size()); }

std::string Label(long double value, long double step, long double scale) {
    if (!std::isfinite(value)) return {};
    const long double magnitude = std::fabs(value);
    int e = 0;  // resolution 10^e
    if (step > 0 && std::isfinite(step)) {
        if (magnitude < step / 2) return "0";
        e = StepExponent(step);
    } else {
        if (magnitude == 0) return "0";
        e = ToScientific(value, 0).Exponent - 5;  // six significant digits
    }
    if (!std::isfinite(scale)) scale = 0;
    const long double largest = std::max(std::fabs(scale), magnitude);
    // The notation follows from the axis's largest exponent and the resolution alone.
    const int top = ValueExponent(largest, e);
    const int fraction = std::max(-e, 0);
    const int fixedLength = std::max(top, 0) + 1 + (fraction > 0 ? fraction + 1 : 0);
    const int digits = std::max(top - e, 0) + 1;
    const int scientificLength = digits + (digits > 1 ? 1 : 0) + 1 + DecimalLength(top);
    if (fixedLength <= scientificLength + 1) return WithComma(Format("%.*Lf", fraction, value));

    const int exponent = ValueExponent(value, e);
    const Scientific s = ToScientific(value, std::clamp(exponent - e, 0, MaxLabelDigits));
    return WithComma(s.Mantissa) + "E" + std::to_string(s.Exponent);
}

std::string ImaginaryLabel(long double value, long double step, long double scale) {
    const std::string text = Label(value, step, scale);
    if (text == "1") return "i";
    if (text == "-1") return "-i";
    if (text.empty() || text == "0") return text;
    return text + "i";
}

// --- tick layout -------------------------------------------------------------------------

// The fixed measures above in the pixels of a picture at one pixel ratio.
struct Measures {
    explicit Measures(double ratio)
        : AxisMargin(DecorationPixels(::AxisMargin, ratio)),
          TickHalfLength(DecorationPixels(::TickHalfLength, ratio)),
          ArrowLength(DecorationPixels(::ArrowLength, ratio)),
          LabelGap(DecorationPixels(::LabelGap, ratio)),
          VerticalLabelGap(DecorationPixels(::VerticalLabelGap, ratio)),
          LabelOffset(DecorationPixels(::LabelOffset, ratio)),
          SideLabelOffset(DecorationPixels(::SideLabelOffset, ratio)),
          ReLabelOffset(DecorationPixels(::ReLabelOffset, ratio)),
          LabelHeight(DecorationPixels(::AxisLabelHeight, ratio)),
          ImLeft(DecorationPixels(20, ratio)),
          ImTop(DecorationPixels(20, ratio)),
          ReLeft(DecorationPixels(30, ratio)) {}
    int AxisMargin, TickHalfLength, ArrowLength, LabelGap, VerticalLabelGap, LabelOffset, SideLabelOffset,
        ReLabelOffset, LabelHeight;
    int ImLeft, ImTop;  // "Im" this far left of the axis and below the top
    int ReLeft;         // "Re" this far left of the right edge
};

struct LabelBox {
    int Left, Top, Width, Height;
    bool Overlaps(const LabelBox& o) const {
        return Left < o.Left + o.Width && o.Left < Left + Width && Top < o.Top + o.Height && o.Top < Top + Height;
    }
};

// Ticks k * Step for k in [First, Last] of each axis (value 0 left out when drawn).
struct TickPlan {
    double Step = 0;
    long long XFirst = 1, XLast = 0;
    long long YFirst = 1, YLast = 0;
    long double Scale = 0;  // largest magnitude among the ticks
};

// Plane values at the ends of each axis's tick span, and the pixels of one unit.
struct PlaneSpan {
    long double ReLow, ReHigh, ImLow, ImHigh;
    long double SpanX, SpanY;  // pixels
    long double Unit;
};

// The smallest round step whose ticks are no more than MaxAxisTicks per axis, at least
// a label's height apart, and apart by the widest x label plus the gap; nullopt where
// the ticks' values or the step leave the normal range of double.
std::optional<TickPlan> PlanTicks(const PlaneSpan& p, const LabelMeasure& measure, const Measures& px) {
    const long double largest =
        std::max({std::fabs(p.ReLow), std::fabs(p.ReHigh), std::fabs(p.ImLow), std::fabs(p.ImHigh)});
    if (!(largest <= DBL_MAX) || !(p.Unit > 0)) return std::nullopt;
    // A step finer than largest / ResolutionLimit would need more digits than the plane
    // coordinate holds: far out, the ticks thin out instead.
    long double minimum = std::max({static_cast<long double>(px.LabelHeight + px.VerticalLabelGap) / p.Unit,
                                    p.SpanX / (MaxAxisTicks - 1) / p.Unit, p.SpanY / (MaxAxisTicks - 1) / p.Unit,
                                    largest / ResolutionLimit});
    for (int round = 0; round < 64; ++round) {
        if (!(minimum <= DBL_MAX)) return std::nullopt;
        const double step = NiceStep(static_cast<double>(minimum));
        if (!(step >= DBL_MIN) || !(step <= DBL_MAX)) return std::nullopt;
        TickPlan plan;
        plan.Step = step;
        plan.XFirst = static_cast<long long>(std::ceil(p.ReLow / step));
        plan.XLast = static_cast<long long>(std::floor(p.ReHigh / step));
        plan.YFirst = static_cast<long long>(std::ceil(p.ImLow / step));
        plan.YLast = static_cast<long long>(std::floor(p.ImHigh / step));
        const long long countX = std::max(plan.XLast - plan.XFirst + 1, 0LL);
        const long long countY = std::max(plan.YLast - plan.YFirst + 1, 0LL);
        if (countX > MaxAxisTicks || countY > MaxAxisTicks) {
            minimum = step * 1.01L;
            continue;
        }
        long long farthest = 0;
        if (countX > 0) farthest = std::max({farthest, std::llabs(plan.XFirst), std::llabs(plan.XLast)});
        if (countY > 0) farthest = std::max({farthest, std::llabs(plan.YFirst), std::llabs(plan.YLast)});
        plan.Scale = static_cast<long double>(farthest) * step;
        int widest = 0;
        for (long long k = plan.XFirst; k <= plan.XLast; ++k) {
            if (k == 0) continue;
            const double value = static_cast<double>(static_cast<long double>(k) * step);
            widest = std::max(widest, measure(Label(value, step, plan.Scale)));
        }
        const long double required = static_cast<long double>(widest) + px.LabelGap;
        if (static_cast<long double>(step) * p.Unit >= required) return plan;
        minimum = std::max(required / p.Unit, step * 1.01L);
    }
    return std::nullopt;
}

bool Usable(long double v) { return std::isfinite(v) && std::fabs(v) <= DBL_MAX; }

bool IsSubstitute(const SampleValue& v) {
    if (v.Code == FormulaGuard || v.Code == FormulaOutOfRange) return true;
    const long double re = v.W.Re;
    return re == ExpFaultValue || re == GuardFaultValue || re == SqrFaultValue || re == RangeFaultValue;
}

}  // namespace

int EstimatedLabelWidth(std::string_view text) { return EstimatedCharWidth * static_cast<int>(text.size()); }

double NiceStep(double minimumUnits) {
    if (!(minimumUnits > 0) || !std::isfinite(minimumUnits)) return 0;
    const int e = static_cast<int>(std::floor(std::log10(minimumUnits)));
    // Candidates in ascending order around the estimate, each the nearest double.
    for (int k = e - 1; k <= e + 1; ++k) {
        for (int m : {1, 2, 5}) {
            char text[32];
            std::snprintf(text, sizeof text, "%de%d", m, k);
            const double candidate = std::strtod(text, nullptr);
            if (candidate >= minimumUnits) return candidate;
        }
    }
    return std::numeric_limits<double>::infinity();
}

std::string AxisLabel(double value, double step, double scale) { return Label(value, step, scale); }

std::string ImaginaryAxisLabel(double value, double step, double scale) {
    return ImaginaryLabel(value, step, scale);
}

void DrawReadableAxes(Canvas& canvas, const ViewSettings& settings, const PlaneMapping& mapping) {
    const double ratio = settings.PixelRatio;
    DrawReadableAxes(canvas, settings, mapping,
                     [ratio](std::string_view text) { return DecorationPixels(EstimatedLabelWidth(text), ratio); });
}

void DrawReadableAxes(Canvas& canvas, const ViewSettings& settings, const PlaneMapping& mapping,
                      const LabelMeasure& measure) {
    if (!settings.ShowAxes) return;
    if (mapping.IsHome()) {
        konkoord(canvas, settings, mapping.Zoom);
        return;
    }
    const ViewGeometry& g = mapping.Geometry;
    if (!(mapping.Zoom > 0) || !std::isfinite(mapping.Zoom) || !std::isfinite(mapping.OffsetX) ||
        !std::isfinite(mapping.OffsetY) || g.TenthPixels <= 0) {
        return;
    }
    const Measures px(settings.PixelRatio);
    const int width = settings.Width;
    const int height = settings.Height;
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    const long double unit = mapping.UnitPixels().Raw();  // finite and positive here
    const long double originX = mapping.OriginX().Raw();
    const long double originY = mapping.OriginY().Raw();
    const int x0 = RoundPixel(originX);
    const int y0 = RoundPixel(originY);
    const bool realAxis = y0 >= 0 && y0 < height;
    const bool imagAxis = x0 >= 0 && x0 < width;

    canvas.SetPenColor(ClBlack);
    canvas.SetBrushClear();
    if (realAxis) DrawArrow(canvas, ClBlack, px.AxisMargin, y0, 2 * cx - px.AxisMargin, y0, settings.PixelRatio);
    if (imagAxis) DrawArrow(canvas, ClBlack, x0, 2 * cy - px.AxisMargin, x0, px.AxisMargin, settings.PixelRatio);

    std::vector<LabelBox> placed;
    auto place = [&](const LabelBox& box, const std::string& text) {
        if (box.Left < 0 || box.Top < 0 || box.Left + box.Width > width || box.Top + box.Height > height) return;
        for (const LabelBox& other : placed) {
            if (box.Overlaps(other)) return;
        }
        placed.push_back(box);
        canvas.TextOut(box.Left, box.Top, text);
    };
    if (imagAxis) {
        const int w = measure("Im");
        const int left = x0 - px.ImLeft >= 0 ? x0 - px.ImLeft : x0 + px.SideLabelOffset;
        placed.push_back({left, px.ImTop, w, px.LabelHeight});
        canvas.TextOut(left, px.ImTop, "Im");
    }
    if (realAxis) {
        const int w = measure("Re");
        const int top = y0 + px.ReLabelOffset + px.LabelHeight <= height ? y0 + px.ReLabelOffset
                                                                        : y0 - px.ReLabelOffset - px.LabelHeight;
        placed.push_back({2 * cx - px.ReLeft, top, w, px.LabelHeight});
        canvas.TextOut(2 * cx - px.ReLeft, top, "Re");
    }

    // Ticks along the span of each axis, its arrowhead left free.
    const int xFirst = px.AxisMargin;
    const int xLast = 2 * cx - px.AxisMargin - px.ArrowLength;
    const int yFirst = px.AxisMargin + px.ArrowLength;
    const int yLast = 2 * cy - px.AxisMargin;
    if (xLast < xFirst || yLast < yFirst) return;
    const PlaneSpan span{(xFirst - originX) / unit, (xLast - originX) / unit, (originY - yLast) / unit,
                         (originY - yFirst) / unit, static_cast<long double>(xLast - xFirst),
                         static_cast<long double>(yLast - yFirst), unit};
    const std::optional<TickPlan> plan = PlanTicks(span, measure, px);
    if (!plan) return;
    const double step = plan->Step;

    for (long long k = plan->XFirst; k <= plan->XLast; ++k) {
        if (k == 0) continue;
        const double value = static_cast<double>(static_cast<long double>(k) * step);
        const int x = RoundPixel(mapping.PixelX(value));
        const std::string text = Label(value, step, plan->Scale);
        const int w = measure(text);
        int top = 0;
        if (realAxis) {
            DrawLine(canvas, x, y0 - px.TickHalfLength, x, y0 + px.TickHalfLength);
            top = y0 + px.LabelOffset + px.LabelHeight <= height ? y0 + px.LabelOffset
                                                               : y0 - px.LabelOffset - px.LabelHeight;
        } else if (y0 >= height) {  // the real axis lies below the view
            DrawLine(canvas, x, height - 1 - px.TickHalfLength, x, height);
            top = height - 1 - px.TickHalfLength - px.LabelOffset - px.LabelHeight;
        } else {  // above it
            DrawLine(canvas, x, px.TickHalfLength, x, -1);
            top = px.TickHalfLength + px.LabelOffset;
        }
        place({x - w / 2, top, w, px.LabelHeight}, text);
    }

    std::vector<std::string> texts;
    int widest = 0;
    for (long long k = plan->YFirst; k <= plan->YLast; ++k) {
        const double value = static_cast<double>(static_cast<long double>(k) * step);
        texts.push_back(k == 0 ? std::string() : ImaginaryLabel(value, step, plan->Scale));
        widest = std::max(widest, measure(texts.back()));
    }
    // Labels left of the axis unless the widest would leave the view there.
    const bool labelsLeft = x0 - px.SideLabelOffset - widest >= 0;
    for (long long k = plan->YFirst; k <= plan->YLast; ++k) {
        if (k == 0) continue;
        const double value = static_cast<double>(static_cast<long double>(k) * step);
        const int y = RoundPixel(mapping.PixelY(value));
        const std::string& text = texts[static_cast<std::size_t>(k - plan->YFirst)];
        const int w = measure(text);
        int left = 0;
        if (imagAxis) {
            DrawLine(canvas, x0 - px.TickHalfLength, y, x0 + px.TickHalfLength, y);
            left = labelsLeft ? x0 - px.SideLabelOffset - w : x0 + px.SideLabelOffset;
        } else if (x0 < 0) {  // the imaginary axis lies left of the view
            DrawLine(canvas, px.TickHalfLength, y, -1, y);
            left = px.TickHalfLength + px.SideLabelOffset;
        } else {  // right of it
            DrawLine(canvas, width - 1 - px.TickHalfLength, y, width, y);
            left = width - 1 - px.TickHalfLength - px.SideLabelOffset - w;
        }
        place({left, y - px.LabelHeight / 2, w, px.LabelHeight}, text);
    }
}

std::optional<PlaneMapping> FitMapping(const ViewGeometry& g, int viewWidth, int viewHeight,
                                       std::span<const SampleValue> values) {
    if (viewWidth <= 0 || viewHeight <= 0 || g.TenthPixels <= 0) return std::nullopt;
    std::vector<long double> re;
    std::vector<long double> im;
    re.reserve(values.size());
    im.reserve(values.size());
    for (const SampleValue& v : values) {
        if (IsSubstitute(v) || !Usable(v.W.Re) || !Usable(v.W.Im)) continue;
        re.push_back(v.W.Re);
        im.push_back(v.W.Im);
    }
    if (re.empty()) return std::nullopt;

    // The 1st and 99th percentile of each part.
    const std::size_t low = (re.size() - 1) / 100;
    const std::size_t high = re.size() - 1 - low;
    auto at = [](std::vector<long double>& v, std::size_t k) {
        std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(k), v.end());
        return v[k];
    };
    const long double reLow = at(re, low);
    const long double reHigh = at(re, high);
    const long double imLow = at(im, low);
    const long double imHigh = at(im, high);

    // Pixels per plane unit that fit the widened box; none for a box of no extent.
    const long double widen = 1 + 2 * FitMargin;
    const long double boxWidth = (reHigh - reLow) * widen;
    const long double boxHeight = (imHigh - imLow) * widen;
    long double unit = 0;
    if (boxWidth > 0) unit = viewWidth / boxWidth;
    if (boxHeight > 0) unit = unit > 0 ? std::min(unit, viewHeight / boxHeight) : viewHeight / boxHeight;
    long double zoom = 1;
    if (unit > 0) zoom = static_cast<long double>(PlaneMapping::TenthsPerUnit) * g.TenthPixels / unit;
    if (!(zoom >= DBL_MIN && zoom <= DBL_MAX)) return std::nullopt;

    PlaneMapping m{g, static_cast<double>(zoom), 0, 0};
    const long double s = m.UnitPixels().Raw();
    const long double offsetX = viewWidth / 2.0L - g.CenterX - (reLow + reHigh) / 2 * s;
    const long double offsetY = viewHeight / 2.0L - g.CenterY + (imLow + imHigh) / 2 * s;
    if (!Usable(offsetX) || !Usable(offsetY)) return std::nullopt;
    m.OffsetX = static_cast<double>(offsetX);
    m.OffsetY = static_cast<double>(offsetY);
    return m;
}

// Axes with arrowheads at fixed pixels, ticks and labels at +-1 and +-i of the view's
// plane at scale divisor zoom: s = 10 u / zoom pixels from the centre. The fixed pixels
// are logical ones, scaled to the picture's pixel ratio.
void konkoord(Canvas& canvas, const ViewSettings& settings, double zoom) {
    if (!settings.ShowAxes) return;
    const double ratio = settings.PixelRatio;
    const auto px = [ratio](int logical) { return DecorationPixels(logical, ratio); };
    const ViewGeometry g = GeometryOf(settings.Width, settings.Height, ratio);
    const int cx = g.CenterX;
    const int cy = g.CenterY;
    const int margin = px(AxisMargin);
    const int tick = px(TickHalfLength);
    canvas.SetPenColor(ClBlack);
    canvas.SetBrushClear();
    DrawArrow(canvas, ClBlack, margin, cy, 2 * cx - margin, cy, ratio);
    DrawArrow(canvas, ClBlack, cx, 2 * cy - margin, cx, margin, ratio);
    canvas.TextOut(cx - px(20), px(20), "Im");
    canvas.TextOut(2 * cx - px(30), cy + px(10), "Re");

    const Real s = PlaneMapping{g, zoom}.UnitPixels();
    const int xm = RoundPixel((Real(cx) - s).Raw());
    const int xp = RoundPixel((s + cx).Raw());
    DrawLine(canvas, xm, cy - tick, xm, cy + tick);
    DrawLine(canvas, xp, cy - tick, xp, cy + tick);
    canvas.TextOut(xm - px(10), cy + px(5), "-1");
    canvas.TextOut(xp, cy + px(5), "1");

    const int yp = RoundPixel((Real(cy) - s).Raw());
    const int ym = RoundPixel((s + cy).Raw());
    DrawLine(canvas, cx - tick, yp, cx + tick, yp);
    DrawLine(canvas, cx - tick, ym, cx + tick, ym);
    canvas.TextOut(cx - px(12), yp - px(8), "i");
    canvas.TextOut(cx - px(20), ym - px(8), "-i");
}
