// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/iguipluginconnector.h"
#include "pluginkernel/iguiview.h"
#include "pluginkernel/pluginbase.h"

#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace EditorTest {

// The plug-in side as the editor sees it: a normalized value per id, taken
// from a kernel's parameters, and a log of everything the editor sends.
class FakeConnector : public IGUIPluginConnector
{
public:
    // Seeds values from every parameter in the kernel's registry, keyed by control id, so reads
    // made before any edit return the kernel's starting values.
    explicit FakeConnector(const PluginBase& kernel)
    {
        for (const PluginParameter* parameter : kernel.registry)
            values[parameter->controlId] = parameter->normalizedValue(true);
    }

    bool addCustomView(std::string, ICustomView*) override { return false; }
    bool removeCustomView(ICustomView*) override { return false; }
    // Each notification is logged and answers false through note().
    bool notifyGuiOpened() override { return note("opened"); }
    bool notifyGuiClosing() override { return note("closing"); }
    // Ticks are only counted, never logged, so tests wait on the counter and the log stays free of
    // tick entries.
    bool notifyTimerTick() override
    {
        ++ticks;
        return false;
    }
    void beginParameterEdit(uint32_t id) override { note("begin " + std::to_string(id)); }
    void endParameterEdit(uint32_t id) override { note("end " + std::to_string(id)); }
    // Logs both values as ostringstream writes them, so an actual 1.25 with normalized 1.0 appears
    // as "edit 1 1.25 1". It then stores the normalized value so a later readNormalizedValue
    // returns it.
    void parameterEditedInGui(uint32_t id, double actual, double normalized) override
    {
        std::ostringstream text;
        text << "edit " << id << ' ' << actual << ' ' << normalized;
        note(text.str());
        values[id] = normalized;
    }
    // An id that was never seeded or edited reads as 0.0.
    double readNormalizedValue(uint32_t id) override
    {
        auto it = values.find(id);
        return it == values.end() ? 0.0 : it->second;
    }

    // The log's entries that start with `prefix`.
    std::vector<std::string> entries(const std::string& prefix = "") const
    {
        std::vector<std::string> found;
        // An empty prefix matches every entry; an entry shorter than the prefix never matches.
        for (const auto& entry : log)
            if (entry.compare(0, prefix.size(), prefix) == 0)
                found.push_back(entry);
        return found;
    }

    std::vector<std::string> log;
    std::map<uint32_t, double> values;
    int ticks = 0;

private:
    bool note(const std::string& entry)
    {
        log.push_back(entry);
        return false;
    }
};

// Records the editor's resize requests.
class FakeWindowFrame : public IGUIWindowFrame
{
public:
    // Left and top are ignored: right and bottom are taken as the size of a window at the origin,
    // which queryHostWindowSize then reports back.
    bool resizeHostWindow(double, double, double right, double bottom) override
    {
        width = right;
        height = bottom;
        ++resizes;
        return true;
    }
    bool queryHostWindowSize(double& left, double& top, double& right, double& bottom) override
    {
        left = top = 0;
        right = width;
        bottom = height;
        return true;
    }
    double width = 0, height = 0;
    int resizes = 0;
};

} // namespace EditorTest
