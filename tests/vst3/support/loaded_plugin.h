// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A built bundle loaded and instantiated as a host does it, for the tests.

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/process_data.h"

#include <memory>
#include <string>
#include <vector>

namespace vst3test {

struct LoadedPlugin
{
    // Loads the bundle and creates its first effect class; check ok().
    explicit LoadedPlugin(const std::string& bundle);
    ~LoadedPlugin();

    bool ok() const { return instance != nullptr; }
    vst3host::PluginInstance& plugin() { return *instance; }

    std::string error;
    // The SDK's host application is not reference counted: a plain member.
    vst3host::HostApplication host {"vst3 tests"};
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> instance;
};

// The component state's kernel values (the doubles after the version word).
std::vector<double> stateValues(vst3host::PluginInstance& plugin);

// Sets a plain value through the controller, as a host's generic editor does.
void setPlain(vst3host::PluginInstance& plugin, Steinberg::Vst::ParamID id, double plain);

} // namespace vst3test
