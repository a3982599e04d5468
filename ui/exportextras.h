// What a saved picture may hold besides the views (the band and the readout box): the
// layout and drawing are the view layer's (picturenotes.h); here they measure text in
// the window's fonts, as ImageCanvas and SvgCanvas draw it.
#pragma once

#include <string>
#include <vector>

#include "canvas.h"
#include "picturenotes.h"

// The height of the strip the band takes beneath views `width` pixels wide; 0 without a band.
int BandStripHeight(const ExportExtras& extras, int width, ExtrasScale scale);
// The band in its strip, whose top-left corner is the canvas's (0, 0).
void DrawBandStrip(Canvas& canvas, const ExportExtras& extras, int width, ExtrasScale scale);
// The readout box over a W view of this size; nothing without readout lines.
void DrawReadoutBox(Canvas& canvas, const ExportExtras& extras, int viewWidth, int viewHeight, ExtrasScale scale);

// Lines broken at blanks so that none is wider than `width` pixels where that can be
// (a word wider than that stands alone), measured in the canvases' font.
std::vector<std::string> WrapLines(const std::vector<std::string>& lines, const std::string& family, int points,
                                   double textScale, int width);
