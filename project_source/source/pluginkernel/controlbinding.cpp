// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlbinding.h"

#include "controls/cxypadex.h"

#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/ctextlabel.h"
#include "vstgui/controls/cvumeter.h"

#include <algorithm>
#include <cmath>
#include <locale>
#include <sstream>

using VSTGUI::CControl;

namespace {

PluginParameter copyOrDefault(const PluginParameter* source)
{
    // A null source gives a default parameter; hasInfo records which case held.
    return source ? PluginParameter(*source) : PluginParameter();
}

// The menu holds the parameter's strings in list order; rebuilt only when
// they differ, so that a repeated value does not churn the entries.
void fillMenu(VSTGUI::COptionMenu& menu, const PluginParameter& parameter)
{
    const auto count = static_cast<VSTGUI::int32>(parameter.stringCount());
    bool same = menu.getNbEntries() == count;
    for (VSTGUI::int32 i = 0; same && i < count; ++i) {
        auto* entry = menu.getEntry(i);
        // A missing entry counts as a difference.
        same = entry && entry->getTitle() == parameter.stringAt(static_cast<uint32_t>(i));
    }
    if (same)
        return;
    menu.removeAllEntry();
    for (VSTGUI::int32 i = 0; i < count; ++i)
        menu.addEntry(parameter.stringAt(static_cast<uint32_t>(i)));
}

} // namespace

// The binding holds its own copy of the parameter and changes only that copy.
ControlBinding::ControlBinding(const PluginParameter* source)
    : parameter(copyOrDefault(source)), hasInfo(source != nullptr)
{
}

ControlBinding::~ControlBinding()
{
    // Balances the one remember each control got in addControl.
    for (CControl* control : controls)
        control->forget();
}

void ControlBinding::addControl(CControl* control)
{
    // Null and already-bound controls are ignored, so each control is remembered at most once.
    if (!control || std::find(controls.begin(), controls.end(), control) != controls.end())
        return;
    control->remember();
    controls.push_back(control);
    // A default is given to the control only from a real parameter.
    if (hasInfo)
        control->setDefaultValue(defaultNormalized());
}

void ControlBinding::removeControl(CControl* control)
{
    auto it = std::find(controls.begin(), controls.end(), control);
    if (it == controls.end())
        return;
    controls.erase(it);
    // Erased before forget, so the list never holds a control that may already be freed.
    control->forget();
}

bool ControlBinding::isBeingEdited() const
{
    return std::any_of(controls.begin(), controls.end(),
                       [](const CControl* control) { return control->isEditing(); });
}

void ControlBinding::setActualValue(double actual, CControl* origin)
{
    // NaN and infinity never reach the parameter.
    if (!std::isfinite(actual))
        return;
    // A value from outside (no origin) is ignored while any bound control is being dragged, so it
    // does not move the control under the user's hand.
    if (!origin && isBeingEdited())
        return;
    parameter.setValue(static_cast<float>(actual));

    const float normalized = normalizedValue();
    // A control may leave the list while another one is updated.
    const auto snapshot = controls;
    for (CControl* control : snapshot) {
        if (!control || control == origin)
            continue;
        // Meters are skipped.
        if (dynamic_cast<VSTGUI::CVuMeter*>(control))
            continue;
        if (auto* label = dynamic_cast<VSTGUI::CTextLabel*>(control)) {
            label->setText(parameter.displayText());
        } else if (auto* menu = dynamic_cast<VSTGUI::COptionMenu*>(control)) {
            fillMenu(*menu, parameter);
            // A menu takes the parameter's actual value, not the normalized one.
            menu->setValue(parameter.getValue());
        } else if (auto* pad = dynamic_cast<VSTGUI::CXYPadEx*>(control)) {
            moveOnPad(*pad, normalized);
        } else if (!control->isEditing()) {
            control->setValueNormalized(normalized);
        }
        // Every control that was updated is redrawn, labels and menus included.
        control->invalid();
    }
}

void ControlBinding::moveOnPad(VSTGUI::CXYPadEx& pad, float normalized) const
{
    // The pad's value holds both of its parameters: this one's axis moves,
    // the other stays where it is.
    if (pad.isEditing() || !hasInfo || pad.getXParameterId() < 0 || pad.getYParameterId() < 0)
        return;
    float x = 0.0f;
    float y = 0.0f;
    VSTGUI::CXYPadEx::parametersFromValue(pad.getValue(), x, y);
    const auto id = static_cast<VSTGUI::int32>(parameter.controlId);
    // When both axes carry this parameter, both move.
    if (pad.getXParameterId() == id)
        x = normalized;
    if (pad.getYParameterId() == id)
        y = normalized;
    pad.setValue(VSTGUI::CXYPadEx::valueFromParameters(x, y));
}

void ControlBinding::setFromNormalized(float normalized, CControl* origin)
{
    if (!std::isfinite(normalized))
        return;
    // Clamped to [0, 1] first, so a control's overshoot lands on the end of the range.
    setActualValue(actualFromNormalized(std::clamp(normalized, 0.0f, 1.0f)), origin);
}

float ControlBinding::actualFromNormalized(float normalized) const
{
    // An exact hit on the default's normalized position returns the stored default itself, so a
    // reset lands on it and not on a value rounded through the normalized mapping.
    if (hasInfo && normalized == defaultNormalized())
        return static_cast<float>(parameter.defaultValue);
    return static_cast<float>(parameter.actualFromNormalized(normalized, true));
}

float ControlBinding::normalizedValue() const
{
    return static_cast<float>(parameter.normalizedValue(true));
}

float ControlBinding::defaultNormalized() const
{
    return static_cast<float>(parameter.normalizedDefault());
}

bool ControlBinding::readTypedValue(const std::string& text, float& value) const
{
    std::istringstream stream(text);
    // The classic locale keeps '.' as the decimal point whatever the user's locale.
    stream.imbue(std::locale::classic());
    float read = 0.0f;
    // A failed read, out-of-range numbers included, counts as 0.
    if (!(stream >> read) || !std::isfinite(read))
        read = 0.0f;
    // A zero reading counts only when the text starts with '0': "0" gives 0, while "abc", "" and
    // "-0" are refused.
    if (read == 0.0f && (text.empty() || text[0] != '0'))
        return false;
    // min and max are ordered first, so a parameter with a reversed range still clamps: 150 with a
    // range from 100 to 20 becomes 100.
    const auto low = static_cast<float>(std::min(parameter.minValue, parameter.maxValue));
    const auto high = static_cast<float>(std::max(parameter.minValue, parameter.maxValue));
    value = std::clamp(read, low, high);
    return true;
}
