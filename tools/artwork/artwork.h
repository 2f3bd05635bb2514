// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's bitmaps, one function each. Names, sizes (in points) and
// frame counts are the ones the UI description's "bitmaps" section
// announces; `scale` is the number of pixels per point (1, or 2 for the
// double-resolution variants).

#include "painting.h"

#include <memory>

namespace Artwork {

// Film strips: frames stacked vertically, frame 0 on top.
std::unique_ptr<Image> silverKnobStrip (double scale);  // 96 × 6048, 63 frames, pointer 135° → 405°
std::unique_ptr<Image> blueKnobStrip (double scale);    // 42 × 3360, 80 frames
std::unique_ptr<Image> redIndicator (double scale);     // 32 × 64: dim, lit
std::unique_ptr<Image> toggleSwitch (double scale);     // 42 × 84: lever down, lever up
std::unique_ptr<Image> transparentPedalHitArea (double scale); // 290 × 428, nothing drawn
std::unique_ptr<Image> sliderTrack (double scale);      // 32 × 95
std::unique_ptr<Image> sliderHandle (double scale);     // 32 × 15

// The two 741 × 679 backgrounds.
std::unique_ptr<Image> controlsBackground (double scale);
std::unique_ptr<Image> aboutBackground (double scale);

} // Artwork
