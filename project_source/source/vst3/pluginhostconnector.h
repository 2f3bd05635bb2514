// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/ipluginhostconnector.h"

#include "pluginterfaces/vst/ivsteditcontroller.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Lets the kernel publish new parameter values to the host side: each
// update goes through the controller's own setParamNormalized, so the host
// parameter object and the kernel parameter both take it. Nothing is sent
// to the host's component handler, so these changes are not recorded as
// automation.
class PluginHostConnector : public IPluginHostConnector
{
public:
    // plugin is the VST3Plugin that owns this connector (not owned here).
    explicit PluginHostConnector(IEditController* owner) : plugin(owner) {}

    void notifyHost(HostMessage& message) override;

private:
    IEditController* plugin;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
