// The kinds of piece the built-in figures are made of. Each keeps its geometry exact, in
// tenths of the unit: the Z view draws it on that grid, the W view samples it from the
// plane values of the same coordinates.
#pragma once

#include "figure.h"

// A straight line from A to B. Sampled from A to B: an axis-parallel line along its
// changing coordinate, a diagonal one at 45 degrees by its distance in x to B, any other
// by the fraction of the way from A.
class Segment : public Piece {
public:
    Segment(std::string id, TenthPoint a, TenthPoint b, std::optional<Rgb> color = std::nullopt);
    const TenthPoint& A() const { return a_; }
    const TenthPoint& B() const { return b_; }
    void Trace(ZPen& pen, bool backward) const override;
    void Sample(PieceSampler& sampler) const override;

private:
    TenthPoint a_, b_;
};

// The rectangle with opposite corners A and B, drawn as one shape in the Z view. Sampled
// as four lines: the top and the bottom edge left to right, then the left and the right
// edge upwards.
class RectanglePiece : public Piece {
public:
    RectanglePiece(std::string id, TenthPoint a, TenthPoint b, std::optional<Rgb> color = std::nullopt);
    void Trace(ZPen& pen, bool backward) const override;
    void Sample(PieceSampler& sampler) const override;

private:
    TenthPoint a_, b_;
};

// The circle |z - C| = R. Sampled clockwise from its rightmost point, a full turn, from
// the plane values of C and R as doubles.
class CirclePiece : public Piece {
public:
    CirclePiece(std::string id, TenthPoint c, Tenths r, std::optional<Rgb> color = std::nullopt);
    void Trace(ZPen& pen, bool backward) const override;
    void Sample(PieceSampler& sampler) const override;

private:
    TenthPoint c_;
    Tenths r_;
};

// The circle |z| = R about the origin, or its right half. Sampled counterclockwise from
// -pi (-pi/2 for the half) in extended precision; the half is drawn as an arc between the
// rays straight down and straight up.
class OriginArc : public Piece {
public:
    OriginArc(std::string id, Tenths r, bool half, std::optional<Rgb> color = std::nullopt);
    void Trace(ZPen& pen, bool backward) const override;
    void Sample(PieceSampler& sampler) const override;

private:
    Tenths r_;
    bool half_;
};

// A line from the origin at an angle of whole degrees, counterclockwise from the positive
// real axis, of the given length; sampled outwards.
class Spoke : public Piece {
public:
    Spoke(std::string id, int degrees, Tenths length, std::optional<Rgb> color = std::nullopt);
    void Trace(ZPen& pen, bool backward) const override;
    void Sample(PieceSampler& sampler) const override;

private:
    int degrees_;
    Tenths length_;
};
