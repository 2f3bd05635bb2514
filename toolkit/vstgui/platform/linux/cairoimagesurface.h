// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cairo.h>

namespace VSTGUI {
namespace Cairo {

// A transparent ARGB32 image surface. A large one gets memory the kernel
// maps in all at once: written page by page, fresh memory costs one page
// fault per page, which is much of the time an editor takes to open.
// Check the result with cairo_surface_status as for any image surface.
cairo_surface_t* createImageSurface (int width, int height);

} // namespace Cairo
} // namespace VSTGUI
