// SPDX-License-Identifier: GPL-3.0-or-later
#include "editorplatformtype.h"

#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

const char* editorPlatformType()
{
    return kPlatformTypeX11EmbedWindowID;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
