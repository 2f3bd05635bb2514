// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginhostconnector.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void PluginHostConnector::notifyHost(HostMessage& message)
{
    if (message.code != HostMessage::ParameterUpdates || !plugin)
        return;
    // A copy, so that nothing the controller does while applying an update
    // can disturb the walk over the kernel's list.
    const auto updates = message.parameterUpdates;
    for (const auto& update : updates) {
        const ParamValue normalized =
            plugin->plainParamToNormalized(update.controlId, update.actualValue);
        plugin->setParamNormalized(update.controlId, normalized);
    }
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
