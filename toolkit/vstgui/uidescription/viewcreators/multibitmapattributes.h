// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../controls/imultibitmapcontrol.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {
namespace ViewCreatorSupport {

/** "sub-pixmaps" and "height-of-one-image" of a film-strip control; with only
 *  a frame count the frame height follows from the bitmap. */
inline void applyMultiBitmapAttributes (IMultiBitmapControl& control, const UIAttributes& attributes)
{
	int32 frames = 0;
	if (readInteger (attributes, "sub-pixmaps", frames) && frames >= 0)
		control.setNumSubPixmaps (frames);
	double height = 0.;
	if (readDouble (attributes, "height-of-one-image", height) && height >= 0.)
		control.setHeightOfOneImage (height);
	else if (attributes.hasAttribute ("sub-pixmaps"))
		control.autoComputeHeightOfOneImage ();
}

} // ViewCreatorSupport
} // VSTGUI
