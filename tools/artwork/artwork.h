// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's bitmaps, one function each. Names, pixel sizes and frame
// counts are the ones the UI description's "bitmaps" section announces.

#include "painting.h"

#include <memory>

namespace Artwork {

// Film strips: frames stacked vertically, frame 0 on top.
std::unique_ptr<Image> silverKnobStrip ();  // 96 × 6048, 63 frames, pointer 135° → 405°
std::unique_ptr<Image> blueKnobStrip ();    // 42 × 3360, 80 frames
std::unique_ptr<Image> redIndicator ();     // 32 × 64: dim, lit
std::unique_ptr<Image> toggleSwitch ();     // 42 × 84: lever down, lever up
std::unique_ptr<Image> transparentPedalHitArea (); // 290 × 428, nothing drawn
std::unique_ptr<Image> sliderTrack ();      // 32 × 95
std::unique_ptr<Image> sliderHandle ();     // 32 × 15

// The two 741 × 679 backgrounds.
std::unique_ptr<Image> controlsBackground ();
std::unique_ptr<Image> aboutBackground ();

} // Artwork
