// The pieces a figure of one's own is made of: geometry in plane values, read from the
// typed texts (ownfigure.cpp), sampled at dx pixels of the Z view and drawn in its
// pixels, both only where they are visible (with a margin of a few dx).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "figure.h"
#include "ownpiece.h"

class CompiledFormula;

// One stretch of a piece that samples as one run where it is visible.
struct OwnPath {
    enum class Kind { Polyline, Arc, Curve };
    Kind Shape = Kind::Polyline;
    std::vector<ExtComplex> Points;  // Polyline: its vertices in order
    ExtComplex Centre;               // Arc: |z - Centre| = Radius for angles From..To
    long double Radius = 0;          //   (radians, counterclockwise, To > From)
    long double From = 0;            // Arc and Curve: the range of the angle or parameter
    long double To = 0;
    std::shared_ptr<const CompiledFormula> Formula;  // Curve: z(t) for real t in [From, To]
};

// A piece of one's own: its texts as typed and the paths read from them (none while it
// is hidden).
class OwnCurvePiece : public Piece {
public:
    OwnCurvePiece(std::string id, OwnPiece source, std::vector<OwnPath> paths);
    const OwnPiece& Source() const { return source_; }
    const std::vector<OwnPath>& Paths() const { return paths_; }

    // A polyline in pixels through points every 2 pixels (straight lines: their ends),
    // within the view and a few pixels beyond.
    void Trace(ZPen& pen, bool backward) const override;
    // Samples every dx pixels of the sampler's Z mapping along the visible parts.
    void Sample(PieceSampler& sampler) const override;
    bool FollowsZMapping() const override { return true; }
    // The samples Sample would give, counted without evaluating more than a curve's
    // coarse grid.
    std::size_t EstimateSamples(int dx, const PlaneMapping& zMapping) const;

private:
    OwnPiece source_;
    std::vector<OwnPath> paths_;
};

// Coarse intervals of a parametric curve: each is then divided by its pixel length.
inline constexpr int OwnCurveCoarseSteps = 1024;

// The value of a curve's formula at real t; none where it fails, faults or leaves the
// range of typed values (a gap).
std::optional<ExtComplex> CurvePoint(const CompiledFormula& formula, long double t);
