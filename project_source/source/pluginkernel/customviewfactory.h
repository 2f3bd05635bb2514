// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/pluginparameter.h"

#include <cstdint>
#include <functional>
#include <string>

class ICustomView;

namespace VSTGUI {
class CView;
class IController;
class IUIDescription;
class UIAttributes;
}

// Makes the framework's own controls for UI description elements that carry
// a "custom-view-name": switch and plain knobs, kick and text buttons with
// notification modes, sliders, the XY pad, LED and needle meters, and the
// views the kernel pushes data into (which it hands to `registerView`).
// Answers null for names it does not know, for a known name whose element
// lacks an attribute the control needs or carries a number that makes no
// sense, and where the control needs a parameter and the tag names none;
// the description then makes the element's class as usual.
//
// Bitmaps named by attributes are PNG resources found by name + ".png" in
// the toolkit's resource registry: a module registers the PNG files of its
// layout there (as it does its UI description), a test its own.
class CustomViewFactory {
public:
    struct Context {
        // The listener of views without a "control-tag".
        VSTGUI::IController* controller = nullptr;
        // The parameter a control id names, or null.
        std::function<const PluginParameter*(int32_t controlId)> findParameter;
        // Hands a pushed-data view to the kernel under its custom-view name;
        // empty: views are made but not registered.
        std::function<void(const std::string& name, ICustomView* view)> registerView;
    };

    static VSTGUI::CView* createView(const VSTGUI::UIAttributes& attributes,
                                     const VSTGUI::IUIDescription* description, const Context& context);

    // The controller for a sub-controller name, or null.
    static VSTGUI::IController* createSubController(const std::string& name, VSTGUI::IController* parent);

    // Number readers for attribute texts, independent of the locale: leading
    // blanks skipped, the rest after the number ignored; false when the text
    // does not start with a number.
    static bool readInteger(const std::string& text, long& value);
    static bool readDouble(const std::string& text, double& value);
    // "x ,y": the integer at the start and the one right after the first
    // comma; (0, 0) without a comma.
    static void readPoint(const std::string& text, double& x, double& y);
};
