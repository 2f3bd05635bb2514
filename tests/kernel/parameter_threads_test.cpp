// SPDX-License-Identifier: GPL-3.0-or-later
// A main thread stores values while the audio thread renders: the periodic
// copy, which skips its work while nothing changed, must never miss the last
// value stored.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "pluginkernel/plugincore.h"

TEST(ParameterThreads, TheLastValueStoredReachesTheUnits) {
    PluginCore core;
    ResetRequest request;
    request.sampleRate = 48000.0;
    ASSERT_TRUE(core.resetProcessing(request));

    constexpr uint32_t kFrames = 16;
    std::vector<float> in(kFrames, 0.25f), outLeft(kFrames), outRight(kFrames);
    const float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = 2;
    block.outputCount = 2;
    block.frameCount = kFrames;

    std::atomic<bool> writing{true};
    std::thread audio([&] {
        while (writing.load(std::memory_order_acquire))
            core.renderBuffer(block);
    });
    constexpr int kStores = 20037;
    for (int i = 1; i <= kStores; ++i) {
        core.setParameterValue(PluginCore::kDepth, i % 100);
        core.setParameterValue(PluginCore::kRateR, 0.02 + 0.01 * (i % 50));
    }
    writing.store(false, std::memory_order_release);
    audio.join();

    // The sync comes at least every fourth block.
    for (int i = 0; i < 4; ++i)
        core.renderBuffer(block);
    EXPECT_DOUBLE_EQ(core.getLeftUnit().depth, (kStores % 100) * PluginCore::kDepthFactor);
    EXPECT_DOUBLE_EQ(core.getRightUnit().rate, static_cast<double>(static_cast<float>(0.02 + 0.01 * (kStores % 50))));
}
