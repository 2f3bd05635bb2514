// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../vstguibase.h"

namespace VSTGUI {

// A control whose background bitmap is a vertical film strip of frames.
class IMultiBitmapControl
{
public:
	virtual ~IMultiBitmapControl () noexcept = default;
	virtual void setHeightOfOneImage (const CCoord& height) { heightOfOneImage = height; }
	virtual CCoord getHeightOfOneImage () const { return heightOfOneImage; }
	virtual void setNumSubPixmaps (int32 count) { subPixmaps = count; }
	virtual int32 getNumSubPixmaps () const { return subPixmaps; }
	// Derives the frame height from the bitmap height and the frame count.
	virtual void autoComputeHeightOfOneImage () = 0;

protected:
	CCoord heightOfOneImage {0.};
	int32 subPixmaps {0};
};

} // namespace VSTGUI
