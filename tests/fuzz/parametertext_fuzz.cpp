// SPDX-License-Identifier: GPL-3.0-or-later
// Any text typed into a host's value field, for every parameter of the
// loaded module: getParamValueByString answers a usable normalized value or
// refuses, and the value it answers can be shown again.
#include "fuzzcheck.h"
#include "support/hostedplugin.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

HostedPlugin* plugin = nullptr;
std::vector<ParamID> ids;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    plugin = new HostedPlugin;
    check(plugin->ready());
    for (const ParameterInfo& info : plugin->instance().parameters())
        ids.push_back(info.id);
    check(!ids.empty());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The bytes as UTF-16 code units, ended within the host's 128 units.
    String128 text{};
    const size_t units = std::min(size / 2, size_t(127));
    std::memcpy(text, data, units * 2);
    text[units] = 0;

    IEditController* controller = plugin->controller();
    for (ParamID id : ids) {
        TChar copy[128];
        std::memcpy(copy, text, sizeof(copy));
        ParamValue value = 0.25;
        if (controller->getParamValueByString(id, copy, value) != kResultTrue)
            continue;
        check(value >= 0.0 && value <= 1.0);
        String128 shown{};
        check(controller->getParamStringByValue(id, value, shown) == kResultTrue);
    }
    return 0;
}
