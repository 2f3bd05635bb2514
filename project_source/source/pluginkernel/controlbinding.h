// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/pluginparameter.h"

#include <string>
#include <vector>

namespace VSTGUI {
class CControl;
class CXYPadEx;
}

// The editor's side of one parameter: a private copy of it and the controls
// that show it. Everything here runs on the user-interface thread.
class ControlBinding {
public:
    // A copy of the parameter, or a default parameter when there is none.
    explicit ControlBinding(const PluginParameter* source);
    ~ControlBinding();
    ControlBinding(const ControlBinding&) = delete;
    ControlBinding& operator=(const ControlBinding&) = delete;

    // Each bound control holds one reference while it is in the list.
    void addControl(VSTGUI::CControl* control);
    void removeControl(VSTGUI::CControl* control);
    const std::vector<VSTGUI::CControl*>& boundControls() const { return controls; }
    bool isBeingEdited() const;

    // A new actual value. With no origin it came from the plug-in side and is
    // dropped while the user edits one of the controls; otherwise every
    // control but the origin follows. Non-finite values are ignored.
    void setActualValue(double actual, VSTGUI::CControl* origin);
    void setFromNormalized(float normalized, VSTGUI::CControl* origin);

    // The taper's actual value of a normalized one; the default exactly
    // when the position is the default's, so that a return to the default
    // is exact for tapered parameters.
    float actualFromNormalized(float normalized) const;
    float normalizedValue() const;
    float defaultNormalized() const;
    float actualValue() const { return parameter.getValue(); }
    std::string displayText() const { return parameter.displayText(); }

    // A number typed into a value field. Answers false for a rejected entry
    // (nothing readable, or a zero that the text does not start with);
    // otherwise the value clamped to the parameter's range. Numbers are read
    // in the classic "C" form whatever the process's locale.
    bool readTypedValue(const std::string& text, float& value) const;

    bool hasParameterInfo() const { return hasInfo; }
    const PluginParameter& boundParameter() const { return parameter; }

private:
    void moveOnPad(VSTGUI::CXYPadEx& pad, float normalized) const;

    PluginParameter parameter;
    std::vector<VSTGUI::CControl*> controls;
    bool hasInfo = false;
};
