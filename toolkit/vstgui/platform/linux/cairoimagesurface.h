// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

namespace VSTGUI {
namespace Cairo {

// A transparent ARGB32 image surface. A large one gets memory of its own
// that the kernel maps in many pages at a time (in huge pages where it can),
// where fresh memory written page by page costs one page fault per page
// (much of the time an editor takes to open): `MapIn::all` maps all of it
// in at once, for a surface
// drawn on whole right away; `MapIn::asWritten` none of it, for one filled
// row by row from a file that may turn out broken, whose writer maps in
// the rows it has data for with `mapInRows`.
// Check the result with cairo_surface_status as for any image surface.
enum class MapIn
{
	all,
	asWritten
};
cairo_surface_t* createImageSurface (int width, int height, MapIn mapIn = MapIn::all);

// Maps in the memory of `count` rows from `first` of a surface made by
// createImageSurface, at once; nothing for a small surface.
void mapInRows (cairo_surface_t* surface, int first, int count);

} // namespace Cairo
} // namespace VSTGUI
