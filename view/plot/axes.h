// Readable axes for a zoomed or panned W view, and a mapping that fits a figure's image
// into the view.
//
// At the home mapping (scale 1, not panned) the W view keeps its classic coordinate system
// (konkoord). Away from it, the axes follow the plane's origin and carry ticks at round
// steps with labels that never overlap; when the origin lies outside the view, the labels
// of that axis stay at the edge the axis lies beyond.
#pragma once

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "canvas.h"
#include "planemapping.h"
#include "samplemapper.h"
#include "viewsettings.h"

// The classic coordinate system of a view at the given scale divisor (nothing unless
// ShowAxes): axes with arrowheads at fixed pixels, ticks and labels at +-1 and +-i.
void konkoord(Canvas& canvas, const ViewSettings& settings, double zoom);

// Width in picture pixels of a label as drawn in the views' font (Verdana 10 points).
using LabelMeasure = std::function<int(std::string_view text)>;

// 8 pixels per character: a little more than a digit of the 13-pixel font (logical pixels).
int EstimatedLabelWidth(std::string_view text);

// Height in logical pixels reserved for one line of label text.
inline constexpr int AxisLabelHeight = 16;
// At most this many ticks on each axis, whatever the scale.
inline constexpr int MaxAxisTicks = 100;

// The smallest of 1, 2 or 5 times a power of ten (as the nearest double) that is not below
// minimumUnits; +infinity when no such double is finite, 0 unless minimumUnits is positive
// and finite.
double NiceStep(double minimumUnits);

// A tick label: the value written to the step's resolution with a decimal comma, fixed
// ("0,5", "-2", "1250") or with a power of ten ("1E-5", "2,5E6"). The notation follows
// from the step and the scale (the largest magnitude on the axis; 0 for the value itself),
// so one axis writes all its labels alike: fixed unless it is more than one character
// longer than the power-of-ten form. Values below half a step are "0".
std::string AxisLabel(double value, double step, double scale = 0);
// The same for the imaginary axis: "2i", "-0,5i", "1E-5i"; 1 and -1 give "i" and "-i".
std::string ImaginaryAxisLabel(double value, double step, double scale = 0);

// The coordinate system of the W view drawn by `mapping` (nothing unless ShowAxes).
// At the home mapping exactly konkoord(canvas, settings, mapping.Zoom). Otherwise black pen,
// clear brush: each axis with konkoord's arrowhead and its "Re" / "Im" label at the row
// (column) of the plane's origin when that lies in the view, ticks 4 pixels each side at
// multiples of one round step (the same for both axes) whose spacing clears the widest
// label; an axis outside the view leaves short ticks and its labels at the view's edge.
// These pixel sizes are logical: a picture at settings.PixelRatio scales them (and the
// estimated label widths of the three-argument form) by DecorationPixels.
// A mapping that cannot map (scale not positive and finite, offsets not finite) draws
// nothing. Far from the origin the step is at least 1e-14 of the largest value in view,
// so that neighbouring labels always differ (few or no ticks in a very narrow view);
// where the values in view or the step leave the normal range of double, only the axes
// are drawn.
void DrawReadableAxes(Canvas& canvas, const ViewSettings& settings, const PlaneMapping& mapping);
void DrawReadableAxes(Canvas& canvas, const ViewSettings& settings, const PlaneMapping& mapping,
                      const LabelMeasure& measure);

// A mapping whose W view (viewWidth x viewHeight, origin at g's centre at home) shows the
// image of a figure filling the view: substitute values of faults (real part exactly 1E5,
// 1E10, 1E20 or 1E30, or code 2 or 4) and values beyond the range of double are left out;
// the box from the 1st to the 99th percentile of the real and of the imaginary parts,
// widened by 5 % on each side, fills the view with its aspect kept, its centre at the
// view's centre. A box of no extent keeps scale 1 and centres its point. No usable
// value, or a scale or offset that is not a finite normal double: nullopt.
std::optional<PlaneMapping> FitMapping(const ViewGeometry& g, int viewWidth, int viewHeight,
                                       std::span<const SampleValue> values);
