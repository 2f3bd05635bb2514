// SPDX-License-Identifier: GPL-3.0-or-later
// The processing path must not allocate: every operator new of this test
// program is counted while renderBuffer runs.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "pluginkernel/plugincore.h"

// The replacements below pair malloc with free on purpose.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<bool> counting{false};
std::atomic<long> allocations{0};
}  // namespace

void* operator new(std::size_t size) {
    if (counting.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

namespace {

class SilentMidiQueue : public IMidiEventQueue {
public:
    uint32_t getEventCount() override { return 0; }
    bool deliverMidiEvents(uint32_t) override { return false; }
};

TEST(FramePath, RenderBufferAllocatesNothing) {
    PluginCore core;
    ResetRequest request;
    request.sampleRate = 48000.0;
    core.resetProcessing(request);
    core.setParameterValue(PluginCore::kOffOn, 1.0);
    core.setParameterValue(PluginCore::kFeedback, 40.0);
    core.setParameterValue(PluginCore::kLfoType, 1.0);

    std::vector<float> in(512, 0.25f), outLeft(512), outRight(512);
    const float* inputs[] = {in.data(), in.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    HostTimeInfo time;
    SilentMidiQueue midi;
    AudioBlockInfo block;
    block.inputs = inputs;
    block.outputs = outputs;
    block.inputCount = block.outputCount = 2;
    block.frameCount = 512;
    block.hostTime = &time;
    block.midiSource = &midi;

    // The counter works: one allocation while counting is seen.
    counting = true;
    int* volatile probe = new int(3);  // volatile: the pair cannot be elided
    counting = false;
    delete probe;
    ASSERT_EQ(allocations.load(), 1);
    allocations = 0;

    counting = true;
    for (int call = 0; call < 64; ++call) {  // passes several syncs
        block.mainPair = call % 2 ? ChannelPair{1, 2} : ChannelPair{2, 2};
        core.renderBuffer(block);
    }
    counting = false;
    EXPECT_EQ(allocations.load(), 0);
    EXPECT_NE(outLeft[511], 0.0f);
}

}  // namespace
