// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/hostmessage.h"

// The kernel's way to tell the host something (implemented by the shell).
class IPluginHostConnector {
public:
    virtual ~IPluginHostConnector() = default;
    virtual void notifyHost(HostMessage& message) = 0;
};
