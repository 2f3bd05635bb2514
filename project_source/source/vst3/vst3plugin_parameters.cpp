// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void VST3Plugin::exportParameters()
{
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
