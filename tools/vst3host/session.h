// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"

#include <memory>
#include <string>

namespace vst3host {

// A loaded bundle with one instance of its effect class, torn down in the
// right order (instance before module).
struct Session
{
    HostApplication host;
    std::unique_ptr<Module> module;
    ClassEntry entry;
    std::unique_ptr<PluginInstance> instance;

    // Loads the bundle and creates the class named className (or the first
    // audio effect class when empty). Throws CommandError on failure.
    void open (const std::string& bundle, const std::string& className);
    ~Session ();
};

} // namespace vst3host
