// SPDX-License-Identifier: GPL-3.0-or-later
// The SDK's view base refers to IPlugView's interface id, which the compiled
// SDK sources do not define; the module defines it here once.
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
DEF_CLASS_IID(IPlugView)
} // namespace Steinberg
