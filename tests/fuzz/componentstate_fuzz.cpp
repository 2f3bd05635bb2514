// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a component state, through the loaded module as a host
// passes a project's stored state: setState and setComponentState, then
// getState and a short stretch of processing. A state the module accepts
// must save again as it was restored, and the audio must stay finite.
#include "fuzzcheck.h"
#include "support/hostedplugin.h"

#include <cmath>
#include <cstdint>
#include <vector>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr int32 kBlock = 64;
constexpr double kRate = 48000.0;

struct Session
{
    HostedPlugin loaded;
    std::vector<char> defaults;
    std::unique_ptr<vst3host::HostProcessData> io;
};

Session* session = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    session = new Session;
    check(session->loaded.ready());
    vst3host::PluginInstance& plugin = session->loaded.instance();
    session->defaults = session->loaded.saveState();
    check(!session->defaults.empty());
    plugin.activateMainBuses();
    check(plugin.startProcessing(kRate, kBlock));
    session->io = std::make_unique<vst3host::HostProcessData>(
        plugin.channelCounts(kInput), plugin.channelCounts(kOutput), kBlock, kRate);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    HostedPlugin& loaded = session->loaded;
    // Every input starts from the same settings.
    check(loaded.loadState(session->defaults) == kResultOk);
    check(loaded.loadComponentState(session->defaults) == kResultOk);

    const std::vector<char> bytes(data, data + size);
    const bool accepted = loaded.loadState(bytes) == kResultOk;
    const bool controllerAccepted = loaded.loadComponentState(bytes) == kResultOk;
    check(accepted == controllerAccepted);

    const std::vector<char> saved = loaded.saveState();
    check(!saved.empty());
    if (accepted) {
        // What was restored saves back unchanged once more.
        check(loaded.loadState(saved) == kResultOk);
        check(loaded.saveState() == saved);
    } else {
        check(saved == session->defaults);
    }

    vst3host::HostProcessData& io = *session->io;
    for (int block = 0; block < 4; ++block) {
        io.beginBlock(kBlock);
        for (int32 c = 0; c < io.inputChannelCount(0); ++c)
            for (int32 i = 0; i < kBlock; ++i)
                io.input(0, c)[i] = (i % 16) < 8 ? 0.5f : -0.5f;
        check(loaded.instance().process(io.data()) == kResultOk);
        for (int32 c = 0; c < io.outputChannelCount(0); ++c)
            for (int32 i = 0; i < kBlock; ++i)
                check(std::isfinite(io.output(0, c)[i]));
        io.advanceTime();
    }
    return 0;
}
