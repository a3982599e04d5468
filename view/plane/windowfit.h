// Sizes of the window and its views, free of any toolkit: how the views share the
// width, the size the window opens at on a given screen, and how logical units
// (of the window system) become the device pixels a picture is drawn at.
#pragma once

#include <algorithm>
#include <cmath>

namespace windowfit {

struct Size {
    int Width = 0;
    int Height = 0;
    friend bool operator==(const Size&, const Size&) = default;
};

// The window's client area as it has always been, and the smallest one that still
// fits a 1024 x 600 screen with a panel and a title bar. The bottom panels' controls
// keep their places down to that width.
inline constexpr Size DefaultClient{1008, 729};
inline constexpr Size MinimumClient{980, 480};

// The window with a menu bar of `menuBar` pixels above its client area: the client area,
// and with it the views, keeps its size; the window grows by the bar.
inline Size WithMenuBar(Size client, int menuBar) { return {client.Width, client.Height + std::max(menuBar, 0)}; }

// Both views get the same width, half of what there is; an odd pixel left over stays
// a margin at the right, so that one geometry serves both views.
struct ViewSplit {
    int Half = 0;      // width of each view's panel
    int Leftover = 0;  // 0 or 1
};
inline ViewSplit SplitViews(int width) {
    const int w = std::max(width, 0);
    return {w / 2, w % 2};
}

// The client size to open at on a screen whose free area is `available`, the window
// frame taking `frame` of it: today's size where it fits, what fits otherwise, never
// below the minimum.
inline Size OpeningClient(Size available, Size frame) {
    const int w = std::clamp(available.Width - frame.Width, MinimumClient.Width, DefaultClient.Width);
    const int h = std::clamp(available.Height - frame.Height, MinimumClient.Height, DefaultClient.Height);
    return {w, h};
}

// Device pixels of a length of `logical` units at a device pixel ratio: exact at
// ratio 1, rounded otherwise.
inline int DevicePixels(int logical, double ratio) {
    if (ratio == 1.0) return logical;
    return static_cast<int>(std::lround(logical * ratio));
}

// The picture pixel under a logical position: the pixel whose area holds it.
inline int PicturePosition(double logical, double ratio) {
    if (ratio == 1.0) return static_cast<int>(std::lround(logical));
    return static_cast<int>(std::floor(logical * ratio));
}

// Line widths offered for a projector; the first is the default.
inline constexpr int LineWidths[] = {1, 2, 3};

}  // namespace windowfit
