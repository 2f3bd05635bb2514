// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/vstguibase.h"

namespace VSTGUI {

class CBitmap;

namespace FilmStrip {

// The frame of a strip of `frameCount` frames for a position in [0, 1]:
// floor((frameCount − 1) · position), clamped to the frames that exist, both
// the counted ones and those the strip's bitmap really holds (when given).
// A non-finite position or a count below one gives frame 0.
int32 frameIndex (double position, double frameCount, CCoord frameHeight, const CBitmap* strip);

} // namespace FilmStrip
} // namespace VSTGUI
