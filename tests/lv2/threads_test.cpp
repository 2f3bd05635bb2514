// SPDX-License-Identifier: GPL-3.0-or-later
// run() on the audio thread while the host's UI thread moves controls and
// another thread saves the state, as hosts do. Run under ThreadSanitizer
// (label "threads").
#include "lilvhost.h"
#include "lv2ports.h"

#include "lv2/state/state.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <thread>

using namespace BrisvanLv2;

namespace {

// A control written as a host's UI thread writes it: one store, atomic so
// that the sanitizer sees the hand-over the plug-in relies on.
void writeControl(float& port, float value) {
    __atomic_store(&port, &value, __ATOMIC_RELAXED);
}

LV2_State_Status countStore(LV2_State_Handle handle, uint32_t, const void*, size_t, uint32_t, uint32_t) {
    ++*static_cast<uint32_t*>(handle);
    return LV2_STATE_SUCCESS;
}

} // namespace

TEST(Lv2Threads, RunsWhileTheUiThreadMovesControlsAndTheHostSaves) {
    LilvHost host;
    constexpr uint32_t kFrames = 64;
    for (const AudioLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.uri);
        LilvRunner runner(host, host.plugin(layout.uri), 48000.0, kFrames);
        ASSERT_TRUE(runner.instance());
        const auto* state = static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(runner.instance(), LV2_STATE__interface));
        ASSERT_TRUE(state);
        for (uint32_t c = 0; c < runner.inputCount(); ++c) {
            for (uint32_t i = 0; i < kFrames; ++i)
                runner.input(c)[i] = std::sin(0.05f * static_cast<float>(i));
        }

        std::atomic<bool> running{true};
        // The host's UI: knobs turned, the chorus and the bypass switched.
        std::thread ui([&] {
            for (uint32_t step = 0; running.load(); ++step) {
                const float position = static_cast<float>(step % 100) / 100.0f;
                writeControl(runner.control(1), 0.02f + position);     // Rate
                writeControl(runner.control(2), 100.0f * position);    // Depth
                writeControl(runner.control(3), 100.0f * position - 50.0f);
                writeControl(runner.control(6), static_cast<float>(step % 2));
                writeControl(runner.control(kEnabledPort), step % 7 == 0 ? 0.0f : 1.0f);
                std::this_thread::yield();
            }
        });
        // The host saving its session meanwhile.
        std::thread saver([&] {
            while (running.load()) {
                uint32_t stored = 0;
                state->save(lilv_instance_get_handle(runner.instance()), countStore, &stored, 0, host.features());
                EXPECT_EQ(stored, kParameterPortCount + 1);
                std::this_thread::yield();
            }
        });
        bool finite = true;
        for (int block = 0; block < 3000; ++block) {
            runner.run(kFrames);
            for (uint32_t c = 0; c < runner.outputCount(); ++c) {
                for (uint32_t i = 0; i < kFrames; ++i)
                    finite = finite && std::isfinite(runner.output(c)[i]);
            }
        }
        running = false;
        ui.join();
        saver.join();
        EXPECT_TRUE(finite);
    }
}
