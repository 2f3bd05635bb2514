// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/icustomview.h"

#include <cstdint>
#include <string>

// The editor's only way to the kernel and the edit controller. Every
// operation runs on the user-interface thread.
class IGUIPluginConnector {
public:
    virtual ~IGUIPluginConnector() = default;

    virtual bool addCustomView(std::string customViewName, ICustomView* customView) = 0;
    virtual bool removeCustomView(ICustomView* customView) = 0;
    virtual bool notifyGuiOpened() = 0;
    virtual bool notifyGuiClosing() = 0;
    virtual bool notifyTimerTick() = 0;
    virtual bool addSubController(std::string, ICustomView*) { return false; }
    virtual bool removeSubController(ICustomView*) { return false; }

    // A user gesture on the controls of a parameter starts and ends; the
    // host records automation and undo steps between the two.
    virtual void beginParameterEdit(uint32_t) {}
    virtual void endParameterEdit(uint32_t) {}

    // True when the change is consumed and must not reach the parameter.
    virtual bool interceptValueChange(uint32_t, float) { return false; }
    virtual void parameterEditedInGui(uint32_t, double, double) {}
    virtual double readNormalizedValue(uint32_t) { return 0.0; }
    virtual double readActualValue(uint32_t) { return 0.0; }
};
