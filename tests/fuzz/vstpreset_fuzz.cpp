// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a .vstpreset file for the host library's reader, restored
// into the loaded module. A preset it accepts must save again.
#include "fuzzcheck.h"
#include "support/hostedplugin.h"

#include "hosting/preset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

HostedPlugin* plugin = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin = new HostedPlugin;
    check(plugin->ready());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    vst3host::MemoryStream preset(std::vector<char>(data, data + size));
    std::string error;
    const bool loaded = vst3host::loadPreset(plugin->instance(), preset, error);
    check(loaded || !error.empty());
    if (loaded) {
        vst3host::MemoryStream saved;
        check(vst3host::savePreset(plugin->instance(), saved, error));
    }
    return 0;
}
