// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/loaded_plugin.h"

#include "hosting/memory_stream.h"

#include <cstring>

using namespace Steinberg;

namespace vst3test {

LoadedPlugin::LoadedPlugin(const std::string& bundle)
{
    // On failure Module::load leaves its reason in error, and instance stays null, so ok() is
    // false.
    module = vst3host::Module::load(bundle, error);
    if (!module)
        return;
    vst3host::ClassEntry entry;
    // The class is found by its category string, not by a class id.
    if (!module->findClass("Audio Module Class", entry))
    {
        error = "no effect class";
        return;
    }
    instance = vst3host::PluginInstance::create(module->factory(), entry.cid, &host, error);
}

LoadedPlugin::~LoadedPlugin()
{
    // The instance goes first, since its code lives in the module being released.
    instance.reset();
    module.reset();
}

std::vector<double> stateValues(vst3host::PluginInstance& plugin)
{
    vst3host::MemoryStream stream;
    std::vector<double> values;
    if (!plugin.getState(stream))
        return values;
    const std::vector<char>& bytes = stream.bytes();
    // Stops at the last whole double, so trailing bytes shorter than eight are ignored.
    for (size_t at = 8; at + 8 <= bytes.size(); at += 8)
    {
        double value;
        std::memcpy(&value, bytes.data() + at, 8);
        values.push_back(value);
    }
    return values;
}

void setPlain(vst3host::PluginInstance& plugin, Vst::ParamID id, double plain)
{
    plugin.setNormalized(id, plugin.plainToNormalized(id, plain));
}

} // namespace vst3test
