// SPDX-License-Identifier: GPL-3.0-or-later
// This build's own LV2 bundle, read and run by this build's lilv under the
// emulator as a host on the target processor reads it: every plug-in of the
// binary instantiates, runs and changes the sound once switched on, and the
// editor is found in the same bundle.
#include "lilvhost.h"
#include "lv2ports.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

using namespace BrisvanLv2;

namespace {

constexpr double kSampleRate = 48000.0;
constexpr uint32_t kFrames = 4096;
// Used to build the sine test tones fed into each input.
constexpr double kTwoPi = 6.283185307179586;

// A null path counts as empty. With no slash, find_last_of gives npos, and npos + 1 wraps to 0, so
// the whole text comes back; "/a/b/brisvan.so" gives "brisvan.so".
std::string fileName(const char* path) {
    const std::string text(path ? path : "");
    return text.substr(text.find_last_of('/') + 1);
}

} // namespace

TEST(CrossLv2Bundle, EveryPluginRunsAndChorusesItsInput) {
    LilvHost host;
    for (const char* uri : {kStereoUri, kMonoStereoUri, kMonoUri}) {
        // A failure inside the loop names the plug-in whose URI was being checked.
        SCOPED_TRACE(uri);
        const LilvPlugin* plugin = host.plugin(uri);
        ASSERT_TRUE(plugin);
        ASSERT_TRUE(lilv_plugin_verify(plugin));
        char* binary = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin)), nullptr);
        EXPECT_EQ(fileName(binary), "brisvan.so");
        lilv_free(binary);

        LilvRunner runner(host, plugin, kSampleRate, kFrames);
        ASSERT_TRUE(runner.instance());
        ASSERT_GT(runner.inputCount(), 0u);
        // Each input gets its own tone at amplitude 0.5: channel 0 at 220 Hz, channel 1 at 330 Hz.
        for (uint32_t c = 0; c < runner.inputCount(); ++c)
            for (uint32_t i = 0; i < kFrames; ++i)
                runner.input(c)[i] = 0.5f * static_cast<float>(std::sin(kTwoPi * (220.0 + 110.0 * c) * i / kSampleRate));
        // The symbol node is freed right after the lookup because only the returned port is kept.
        // Setting that control to 1 switches the effect on before the single run.
        LilvNode* symbol = lilv_new_string(host.world(), "OffOn");
        const LilvPort* offOn = lilv_plugin_get_port_by_symbol(plugin, symbol);
        lilv_node_free(symbol);
        ASSERT_TRUE(offOn);
        runner.control(lilv_port_get_index(plugin, offOn)) = 1.0f;
        runner.run(kFrames);

        double peak = 0.0;
        double changed = 0.0;
        for (uint32_t c = 0; c < runner.outputCount(); ++c) {
            // Outputs beyond the last input, as on a mono-in, stereo-out plug-in, are compared
            // with input 0.
            const float* dry = runner.input(c < runner.inputCount() ? c : 0);
            for (uint32_t i = 0; i < kFrames; ++i) {
                const float wet = runner.output(c)[i];
                ASSERT_TRUE(std::isfinite(wet)) << "channel " << c << " frame " << i;
                peak = std::max(peak, static_cast<double>(std::fabs(wet)));
                changed = std::max(changed, static_cast<double>(std::fabs(wet - dry[i])));
            }
        }
        EXPECT_GT(peak, 0.1) << "the output is silent";
        EXPECT_GT(changed, 0.01) << "the output is the input unchanged";
    }
    // Google Test streams the message only when the check fails, so front() is read only when the
    // log is not empty.
    EXPECT_TRUE(host.logMessages().empty()) << host.logMessages().front();
}

TEST(CrossLv2Bundle, TheEditorIsThisBundlesUiBinary) {
    LilvHost host;
    const LilvPlugin* plugin = host.plugin(kStereoUri);
    ASSERT_TRUE(plugin);
    LilvUIs* uis = lilv_plugin_get_uis(plugin);
    LilvNode* uri = lilv_new_uri(host.world(), kUiUri);
    const LilvUI* ui = lilv_uis_get_by_uri(uis, uri);
    lilv_node_free(uri);
    ASSERT_TRUE(ui);
    char* binary = lilv_file_uri_parse(lilv_node_as_uri(lilv_ui_get_binary_uri(ui)), nullptr);
    char* bundle = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_bundle_uri(plugin)), nullptr);
    EXPECT_EQ(fileName(binary), "brisvan_ui.so");
    // rfind with position 0 matches only at the start, so this checks that the UI binary's path
    // begins with the bundle's directory.
    EXPECT_EQ(std::string(binary).rfind(bundle, 0), 0u) << binary << " is outside " << bundle;
    lilv_free(bundle);
    lilv_free(binary);
    lilv_uis_free(uis);
}
