// Constants of the window shared by its files: sizes, colours, control limits.
#pragma once

#include <QColor>
#include <cstddef>

#include "windowfit.h"

namespace window {

const char* const Caption = "Vudodore Abbildungen";
constexpr int ClientWidth = windowfit::DefaultClient.Width;  // where the screen has room
constexpr int ClientHeight = windowfit::DefaultClient.Height;
constexpr int MinimumClientWidth = windowfit::MinimumClient.Width;  // fits a 1024 x 600 screen
constexpr int MinimumClientHeight = windowfit::MinimumClient.Height;
constexpr int BottomPanelHeight = 105;
const QColor Grey(240, 240, 240);  // the colour 15790320 of the bottom panels
const QColor White(255, 255, 255);
const QColor FaultTint(255, 222, 222);  // the formula field while its text has a fault

constexpr int TickMilliseconds = 20;   // simulation step interval
constexpr int WheelPauseMilliseconds = 500;  // wheel notches closer than this zoom as one step of undo
constexpr long double ZoomStep = 1.1L; // factor of one zoom button press

constexpr int WheelNotch = 120;       // angle of one wheel notch, in eighths of a degree
constexpr double MaxPan = 1e15;       // pixels; panning further says nothing more

constexpr int DxMinimum = 1;
constexpr int DxMaximum = 25;
constexpr int DxDefault = 5;
constexpr int CheckItemHeight = 14;

// The formula mapper paces once per chunk of samples, a chunk being worth some
// thousands of characters read: the clock is looked at every time.
constexpr std::size_t SampleWorkPerPace = 4096;

enum CheckItem { ItemPunkt = 0, ItemKoordinatensystem = 1, ItemPunktstrahlen = 2 };



}  // namespace window
