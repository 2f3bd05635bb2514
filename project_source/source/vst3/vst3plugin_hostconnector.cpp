// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "pluginhostconnector.h"

#include "pluginkernel/pluginbase.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

void VST3Plugin::createHostConnector()
{
    // The connector talks to this object as its IEditController, so the host connector must be
    // made after the kernel to reach it.
    hostConnector = new PluginHostConnector(static_cast<IEditController*>(this));
    if (kernel)
        kernel->setHostConnector(hostConnector);
}

void VST3Plugin::deleteHostConnector()
{
    // The kernel drops its pointer before the connector is deleted, so it never holds a dangling
    // one.
    if (kernel)
        kernel->setHostConnector(nullptr);
    delete hostConnector;
    hostConnector = nullptr;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
