// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Draws a view tree into an image without a window: for tests and the
// preview tool.

#include "cbitmap.h"

#include <string>

namespace VSTGUI {

class CView;

// Renders `view` at its own size times `scale`. A CFrame is drawn whole
// (with its transform). A view inside a frame is drawn as it is there. A
// view without a parent is put into a temporary frame for the drawing (so
// it is attached, and detached again afterwards). Null on failure.
SharedPointer<CBitmap> renderViewToBitmap (CView* view, double scale = 1.);
// The same written to a PNG file; false on failure.
bool renderViewToPNG (CView* view, const std::string& path, double scale = 1.);

} // namespace VSTGUI
