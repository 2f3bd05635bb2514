// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void VST3Plugin::createHostConnector()
{
}

void VST3Plugin::deleteHostConnector()
{
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
