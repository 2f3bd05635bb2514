// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"
#include "ccolor.h"

#include <map>

namespace VSTGUI {

// Colour stops at positions 0..1 along a gradient.
class CGradient : public CBaseObject
{
public:
	using ColorStopMap = std::multimap<double, CColor>;

	CGradient () = default;
	explicit CGradient (const ColorStopMap& stops) : colorStops (stops) {}

	// A new gradient (one reference, owned by the caller).
	static CGradient* create (const ColorStopMap& stops) { return new CGradient (stops); }
	static CGradient* create (double start1, double start2, const CColor& color1, const CColor& color2)
	{
		auto* g = new CGradient;
		g->addColorStop (start1, color1);
		g->addColorStop (start2, color2);
		return g;
	}

	void addColorStop (double start, const CColor& color) { colorStops.emplace (start, color); }
	const ColorStopMap& getColorStops () const { return colorStops; }

private:
	ColorStopMap colorStops;
};

} // namespace VSTGUI
