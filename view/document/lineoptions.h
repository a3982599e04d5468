// The three options of how both views draw their lines; all off at start, and then every
// picture is the one drawn without them.
#pragma once

struct LineOptions {
    // „Farben zuordnen": each piece of the figure in a colour of its own, the same in the Z
    // and the W view, the first part of each run lighter to show which way it goes.
    bool PieceColours = false;
    // „Sprünge trennen": the W lines break at substitute values and where the image jumps
    // (a cut or a pole between two samples), found by bisection between the samples.
    bool SplitJumps = false;
    // „Glatte Linien": lines and outlines antialiased in both views and in exports.
    bool Smooth = false;
    friend bool operator==(const LineOptions&, const LineOptions&) = default;
};
