// SPDX-License-Identifier: GPL-3.0-or-later
#include "filmstrip.h"

#include "vstgui/cbitmap.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {
namespace FilmStrip {

int32 frameIndex (double position, double frameCount, CCoord frameHeight, const CBitmap* strip)
{
	if (!std::isfinite (position) || !std::isfinite (frameCount) || frameCount < 1.)
		return 0;
	double lastFrame = std::floor (frameCount) - 1.;
	if (strip && frameHeight > 0.)
		lastFrame = std::min (lastFrame, std::floor (strip->getHeight () / frameHeight) - 1.);
	// A hair of tolerance: a position stored as a float (k / steps of a
	// switch) may sit a rounding error below its frame.
	const double frame = std::floor ((frameCount - 1.) * position + 1e-4);
	return static_cast<int32> (std::clamp (frame, 0., std::max (lastFrame, 0.)));
}

} // namespace FilmStrip
} // namespace VSTGUI
