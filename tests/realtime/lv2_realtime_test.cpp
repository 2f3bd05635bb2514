// SPDX-License-Identifier: GPL-3.0-or-later
// The LV2 plug-ins, loaded through lilv as hosts load them, make no call that
// can block inside run(): every layout, short and long blocks, no frames,
// every control at its extremes and beyond, the bypass switched, all at once.
#include "realtime_interposer.h"

#include "lilvhost.h"
#include "lv2ports.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace BrisvanLv2;

namespace {

// One run() counted.
void expectNoBlockingCall(LilvRunner& runner, uint32_t frames, const std::string& what) {
    realtime::enter();
    runner.run(frames);
    const realtime::Calls calls = realtime::leave();
    if (calls.total() != 0)
        ADD_FAILURE() << "inside run, " << what << ": " << calls.describe();
}

} // namespace

TEST(Lv2RealtimeSafety, RunMakesNoBlockingCall) {
    LilvHost host;
    constexpr uint32_t kOffOnPort = 6;
    for (const AudioLayout& layout : kLayouts) {
        for (uint32_t frames : {1u, 64u, 4096u}) {
            const std::string where = std::string(layout.uri) + ", blocks of " + std::to_string(frames);
            LilvRunner runner(host, host.plugin(layout.uri), 48000.0, frames);
            ASSERT_TRUE(runner.instance()) << where;
            for (uint32_t c = 0; c < runner.inputCount(); ++c) {
                for (uint32_t i = 0; i < frames; ++i)
                    runner.input(c)[i] = static_cast<float>((i * 37 + c * 11) % 200) / 100.0f - 1.0f;
            }
            expectNoBlockingCall(runner, frames, where + ", the first block");
            expectNoBlockingCall(runner, 0, where + ", no frames");
            runner.control(kOffOnPort) = 1.0f;
            expectNoBlockingCall(runner, frames, where + ", the chorus on");
            for (float value : {-std::numeric_limits<float>::infinity(), 0.0f, 1.0f, 1e9f,
                                std::numeric_limits<float>::quiet_NaN()}) {
                for (uint32_t p = 0; p < kParameterPortCount; ++p)
                    runner.control(p) = value;
                expectNoBlockingCall(runner, frames, where + ", every control at " + std::to_string(value));
                runner.control(kOffOnPort) = 1.0f;
                for (float enabled : {0.0f, 1.0f}) {
                    runner.control(kEnabledPort) = enabled;
                    expectNoBlockingCall(runner, frames, where + ", enabled " + std::to_string(enabled));
                }
            }
        }
    }
}
