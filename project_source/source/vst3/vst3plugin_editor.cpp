// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString)
{
    return nullptr;
}

void VST3Plugin::createGuiConnector()
{
}

void VST3Plugin::deleteGuiConnector()
{
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
