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

constexpr int CheckItemHeight = 14;

// The formula mapper paces once per chunk of samples, a chunk being worth some
// thousands of characters read: the clock is looked at every time.
constexpr std::size_t SampleWorkPerPace = 4096;

enum CheckItem { ItemPunkt = 0, ItemKoordinatensystem = 1, ItemPunktstrahlen = 2 };



}  // namespace window
