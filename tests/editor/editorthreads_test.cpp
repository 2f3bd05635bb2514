// SPDX-License-Identifier: GPL-3.0-or-later
// The editor opened, used and closed on the user-interface thread while the
// host's audio thread processes: a small program of its own, so that the
// thread sanitizer build makes only this.
#include "hostededitor.h"
#include "support/hostedplugin.h"

#include "hosting/process_data.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace EditorTest;

namespace {

constexpr ParamID kOffOn = 39;

TEST(EditorView, ThreadsOpenEditAndCloseWhileProcessingRuns)
{
    HostWindow host(800, 800);
    ASSERT_TRUE(host.ok()) << HostWindow::server().error();
    HostedPlugin plugin;
    ASSERT_TRUE(plugin.ready()) << plugin.error();
    EditRecorder recorder;
    plugin.controller()->setComponentHandler(&recorder);
    HostPlugFrame frame(host.loop());

    constexpr int32 kBlock = 256;
    ASSERT_TRUE(plugin.instance().startProcessing(48000.0, kBlock));
    vst3host::HostProcessData process(plugin.instance().channelCounts(kInput),
                                      plugin.instance().channelCounts(kOutput), kBlock);
    std::atomic<bool> running{true};
    std::atomic<int> blocks{0};
    std::thread audio([&] {
        while (running) {
            process.beginBlock(kBlock);
            plugin.instance().process(process.data());
            ++blocks;
        }
    });
    for (int i = 0; i < 3; ++i) {
        auto view = owned(plugin.controller()->createView(ViewType::kEditor));
        ASSERT_TRUE(view);
        view->setFrame(&frame);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        host.pump(150);
        host.click(366, 487); // the foot switch
        host.pump(120);
        view->removed();
    }
    running = false;
    audio.join();
    plugin.instance().stopProcessing();
    plugin.controller()->setComponentHandler(nullptr);
    EXPECT_GT(blocks.load(), 0);
    EXPECT_EQ(recorder.performs(kOffOn), 3);
}

} // namespace
