// SPDX-License-Identifier: GPL-3.0-or-later
// Interface ids of the SDK's Linux run-loop interfaces. The SDK declares
// them; one module must define them, and the toolkit is the one that uses
// them.
#include "pluginterfaces/gui/iplugview.h"

namespace Steinberg {
namespace Linux {
DEF_CLASS_IID (IEventHandler)
DEF_CLASS_IID (ITimerHandler)
DEF_CLASS_IID (IRunLoop)
} // namespace Linux
} // namespace Steinberg
