// SPDX-License-Identifier: GPL-3.0-or-later
// The SDK's view base refers to IPlugView's interface id, and the editor
// answers the content-scale interface by its id; the compiled SDK sources
// define neither, so the module defines them here once.
#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace Steinberg {
DEF_CLASS_IID(IPlugView)
DEF_CLASS_IID(IPlugViewContentScaleSupport)
} // namespace Steinberg
