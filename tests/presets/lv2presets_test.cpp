// SPDX-License-Identifier: GPL-3.0-or-later
// The preset library in the LV2 bundle, loaded by lilv as hosts load
// presets: each is listed for the layouts it applies to, and restored into
// an LV2 instance it renders the demo's pad exactly as its .vstpreset does
// in the VST3 module.
#include "demopad.h"
#include "lilvhost.h"
#include "lv2presets.h"
#include "presetlibrary.h"
#include "vstpresetwriter.h"

#include "hosting/host_application.h"
#include "hosting/memory_stream.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/preset.h"
#include "hosting/process_data.h"

#include "pluginkernel/plugincore.h"

#include "lv2/atom/atom.h"
#include "lv2/presets/presets.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

constexpr double kRate = 48000;
constexpr uint32_t kBlock = 512;
// With 512-frame blocks the render loops run 188 times, because 96000 / 512 = 187.5 and the last
// block starts at 95744. Each render is therefore 96256 frames, all inside the 7 s pad.
constexpr size_t kFrames = 2 * 48000; // two seconds of the pad are plenty

// Parsed against a fresh kernel's parameters. A fault in the data file throws while the fixture is
// being built, so every test in the suite fails.
std::vector<LibraryPreset> library ()
{
    PluginCore kernel;
    std::ifstream in (PRESET_DATA);
    return readPresetLibrary (in, PRESET_DATA, kernel);
}

// Each layout is its own LV2 plug-in, named by this common prefix plus the layout.
std::string layoutUri (const std::string& layout)
{
    return "http://orbrook.audio/plugins/brisvan/" + layout;
}

// Port values of a restored LV2 preset, by symbol, into the runner's ports.
struct PortSetter
{
    LilvHost* host;
    const LilvPlugin* plugin;
    LilvRunner* runner;
    std::vector<std::string> unknown;

    // This is the callback for lilv_state_restore. It finds the port by symbol and copies the
    // value into that port's control slot in the runner. Any value that is not a 4-byte float for
    // a known port is only recorded in unknown, so the test can report it.
    static void set (const char* symbol, void* user, const void* value, uint32_t size, uint32_t type)
    {
        auto* self = static_cast<PortSetter*> (user);
        LilvNode* name = lilv_new_string (self->host->world (), symbol);
        const LilvPort* port = lilv_plugin_get_port_by_symbol (self->plugin, name);
        lilv_node_free (name);
        if (!port || type != self->host->map (LV2_ATOM__Float) || size != sizeof (float))
        {
            self->unknown.push_back (symbol);
            return;
        }
        std::memcpy (&self->runner->control (lilv_port_get_index (self->plugin, port)), value, sizeof (float));
    }
};

class LibraryInTheLv2Bundle : public ::testing::Test
{
protected:
    // The module is loaded once for the whole suite. release() hands ownership to the static
    // pointer, and TearDownTestSuite deletes it.
    static void SetUpTestSuite ()
    {
        std::string error;
        module = vst3host::Module::load (BRISVAN_VST3_BUNDLE, error).release ();
        ASSERT_TRUE (module) << error;
    }
    static void TearDownTestSuite ()
    {
        delete module;
        module = nullptr;
    }

    // The pad through the VST3 module with the .vstpreset loaded.
    std::vector<std::vector<float>> renderVst3 (const LibraryPreset& preset, uint32_t inputs, uint32_t outputs)
    {
        vst3host::ClassEntry entry;
        EXPECT_TRUE (module->findClass (kVstAudioEffectClass, entry));
        vst3host::HostApplication application;
        std::string error;
        auto vst3 = vst3host::PluginInstance::create (module->factory (), entry.cid, &application, error);
        EXPECT_TRUE (vst3) << error;
        vst3host::MemoryStream file;
        EXPECT_TRUE (vst3host::readFile (std::string (PRESET_DIR) + "/" + vstPresetFileName (preset), file, error));
        EXPECT_TRUE (vst3host::loadPreset (*vst3, file, error)) << error;
        // One channel asks for a mono bus and any other count for stereo. This matches the LV2
        // port counts that are passed in.
        auto arrangement = [] (uint32_t n) { return n == 1 ? SpeakerArr::kMono : SpeakerArr::kStereo; };
        EXPECT_EQ (vst3->setMainArrangements (arrangement (inputs), arrangement (outputs)), kResultTrue);
        vst3->activateMainBuses ();
        EXPECT_TRUE (vst3->startProcessing (kRate, kBlock));
        vst3host::HostProcessData process (vst3->channelCounts (kInput), vst3->channelCounts (kOutput), kBlock, kRate);
        std::vector<std::vector<float>> out (outputs);
        for (size_t start = 0; start < kFrames; start += kBlock)
        {
            EXPECT_TRUE (process.beginBlock (kBlock));
            for (uint32_t c = 0; c < inputs; ++c)
                std::memcpy (process.input (0, static_cast<int32> (c)), pad.data () + start, kBlock * sizeof (float));
            EXPECT_EQ (vst3->process (process.data ()), kResultOk);
            for (uint32_t c = 0; c < outputs; ++c)
                out[c].insert (out[c].end (), process.output (0, static_cast<int32> (c)),
                               process.output (0, static_cast<int32> (c)) + kBlock);
            // Moves the host's transport on by one block, so each call to process sees a later
            // time.
            process.advanceTime ();
        }
        vst3->stopProcessing ();
        return out;
    }

    // The pad through the LV2 plug-in with the preset restored by lilv.
    std::vector<std::vector<float>> renderLv2 (const LibraryPreset& preset, const LilvPlugin* plugin)
    {
        LilvRunner lv2 (host, plugin, kRate, kBlock);
        EXPECT_TRUE (lv2.instance ());
        LilvNode* uri = lilv_new_uri (host.world (), lv2PresetUri (preset).c_str ());
        // Loads the preset's resource into the world first, so that lilv_state_new_from_world can
        // find its port values.
        lilv_world_load_resource (host.world (), uri);
        LilvState* state = lilv_state_new_from_world (host.world (), host.mapFeature (), uri);
        lilv_node_free (uri);
        EXPECT_TRUE (state);
        PortSetter setter {&host, plugin, &lv2, {}};
        // Restoring only happens for a non-null state. A missing state has already failed the
        // expectation above.
        if (state)
            lilv_state_restore (state, lv2.instance (), &PortSetter::set, &setter, 0, host.features ());
        lilv_state_free (state);
        // gtest builds the message only when the check fails, so front() is read only when unknown
        // holds at least one symbol.
        EXPECT_TRUE (setter.unknown.empty ()) << setter.unknown.front ();
        std::vector<std::vector<float>> out (lv2.outputCount ());
        for (size_t start = 0; start < kFrames; start += kBlock)
        {
            for (uint32_t c = 0; c < lv2.inputCount (); ++c)
                std::memcpy (lv2.input (c), pad.data () + start, kBlock * sizeof (float));
            lv2.run (kBlock);
            for (uint32_t c = 0; c < lv2.outputCount (); ++c)
                out[c].insert (out[c].end (), lv2.output (c), lv2.output (c) + kBlock);
        }
        return out;
    }

    static vst3host::Module* module;
    LilvHost host;
    // Both members are rebuilt for every test, so each test starts from the data file and pad as
    // they are.
    const std::vector<LibraryPreset> presets = library ();
    const std::vector<float> pad = demoPad ();
};

vst3host::Module* LibraryInTheLv2Bundle::module = nullptr;

TEST_F (LibraryInTheLv2Bundle, EachPresetIsListedForItsLayouts)
{
    LilvNode* presetClass = lilv_new_uri (host.world (), LV2_PRESETS__Preset);
    for (const std::string& layout : presetLayouts ())
    {
        const LilvPlugin* plugin = host.plugin (layoutUri (layout).c_str ());
        ASSERT_TRUE (plugin) << layout;
        // This lists the resources related to the layout's plug-in that are of the LV2 preset
        // class.
        LilvNodes* related = lilv_plugin_get_related (plugin, presetClass);
        for (const LibraryPreset& preset : presets)
        {
            LilvNode* uri = lilv_new_uri (host.world (), lv2PresetUri (preset).c_str ());
            const bool applies = std::find (preset.layouts.begin (), preset.layouts.end (), layout) != preset.layouts.end ();
            // A preset must be related to exactly the layouts it names. A preset that does not
            // apply must be absent, not just a listed preset that does apply.
            EXPECT_EQ (lilv_nodes_contains (related, uri), applies) << preset.name << " for " << layout;
            lilv_node_free (uri);
        }
        lilv_nodes_free (related);
    }
    lilv_node_free (presetClass);
}

TEST_F (LibraryInTheLv2Bundle, EachRendersAsItsVstPreset)
{
    for (const LibraryPreset& preset : presets)
        for (const std::string& layout : preset.layouts)
        {
            SCOPED_TRACE (preset.name + " for " + layout);
            const LilvPlugin* plugin = host.plugin (layoutUri (layout).c_str ());
            ASSERT_TRUE (plugin);
            const auto lv2 = renderLv2 (preset, plugin);
            // The VST3 instance is given as many inputs as the LV2 plug-in has audio input ports,
            // and as many outputs as the LV2 render produced. This way both see the same
            // arrangement.
            const auto inputs = static_cast<uint32_t> (lilv_plugin_get_num_ports_of_class (
                plugin, host.node (LV2_CORE__AudioPort), host.node (LV2_CORE__InputPort), nullptr));
            const auto vst3 = renderVst3 (preset, inputs, static_cast<uint32_t> (lv2.size ()));
            ASSERT_EQ (lv2.size (), vst3.size ());
            for (size_t c = 0; c < lv2.size (); ++c)
                EXPECT_TRUE (lv2[c] == vst3[c]) << "output " << c << " differs";
        }
}

} // namespace
