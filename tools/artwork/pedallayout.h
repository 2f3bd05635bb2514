// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the layout (project_source/resources/PluginGUI-layout.uidesc) puts
// the things the backgrounds must fit: the art paints the foot switch under
// the invisible hit area and keeps the enclosure light and plain wherever the
// layout puts black text (labels, value fields, menus, captions).

namespace Artwork {
namespace PedalLayout {

constexpr int kViewWidth = 741;
constexpr int kViewHeight = 679;

struct Box
{
	double x, y, width, height;
	double right () const { return x + width; }
	double bottom () const { return y + height; }
	double centerX () const { return x + width / 2.; }
	double centerY () const { return y + height / 2.; }
};

// The pedal switch assembly at (216, 375) holds its 290 × 214 button at (5, 5).
constexpr Box kFootSwitch {221, 380, 290, 214};
// The switch group at (330, 60) holds the 32 × 32 indicator at (20, 2).
constexpr Box kIndicator {350, 62, 32, 32};

// Everything the views place lies within this area (the captions "L" at
// (160, 75) and "R" at (455, 75), the knob groups up to x 529, the value
// fields down to y 330, the menus down to y 310).
constexpr Box kControlArea {150, 66, 434, 286};

// The enclosure: centred on the controls (the foot switch and the indicator
// are centred on x = 366).
constexpr Box kEnclosure {126, 14, 480, 652};

} // PedalLayout
} // Artwork
