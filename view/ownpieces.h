// The pieces a figure of one's own is made of: read geometry in plane values, sampled at
// dx pixels of the Z view and drawn in its pixels, both only where they are visible.
#pragma once

#include "figure.h"
#include "ownfigure.h"
