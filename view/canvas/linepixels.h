// The pixels of a line by the rule of canvas.h, shared by the canvases that paint
// pixels (ImageCanvas in the window, RgbaCanvas without Qt): from (x1, y1) up to but not
// including (x2, y2), one per step along the longer axis, the other axis rounded to the
// nearest pixel (halves away from the start); only those inside a width x height
// surface, so lines far beyond it cost nothing.
#pragma once

#include <algorithm>
#include <cstdlib>

template <class Plot>
void ForLinePixels(int x1, int y1, int x2, int y2, int width, int height, Plot&& plot) {
    const long long dx = static_cast<long long>(x2) - x1;
    const long long dy = static_cast<long long>(y2) - y1;
    const long long adx = std::llabs(dx);
    const long long ady = std::llabs(dy);
    const long long n = std::max(adx, ady);
    if (n == 0) return;
    const bool xMajor = adx >= ady;
    const long long major0 = xMajor ? x1 : y1;
    const long long minor0 = xMajor ? y1 : x1;
    const long long majorSign = (xMajor ? dx : dy) < 0 ? -1 : 1;
    const long long minorSign = (xMajor ? dy : dx) < 0 ? -1 : 1;
    const long long minorDelta = xMajor ? ady : adx;
    const long long majorSize = xMajor ? width : height;
    const long long minorSize = xMajor ? height : width;
    long long first = 0;
    long long last = n;  // exclusive: the end point is not painted
    if (majorSign > 0) {
        first = std::max(first, -major0);
        last = std::min(last, majorSize - major0);
    } else {
        first = std::max(first, major0 - majorSize + 1);
        last = std::min(last, major0 + 1);
    }
    for (long long i = first; i < last; ++i) {
        const long long major = major0 + majorSign * i;
        const long long minor = minor0 + minorSign * ((2 * i * minorDelta + n) / (2 * n));
        if (minor < 0 || minor >= minorSize) continue;
        plot(static_cast<int>(xMajor ? major : minor), static_cast<int>(xMajor ? minor : major));
    }
}
