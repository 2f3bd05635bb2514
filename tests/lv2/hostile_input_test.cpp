// SPDX-License-Identifier: GPL-3.0-or-later
// What a careless or hostile host may do: refused sample rates, empty and
// unconnected runs, wild control values and broken saved states. Nothing
// crashes, and nothing non-finite reaches the output.
#include "lilvhost.h"
#include "lv2ports.h"

#include "pluginkernel/plugincore.h"

#include "lv2/atom/atom.h"
#include "lv2/state/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

using namespace BrisvanLv2;

namespace {

constexpr float kInfinity = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr uint32_t kOffOnPort = 6;

// False at the first NaN or infinity; zero frames count as finite.
bool allFinite(const float* samples, uint32_t frames) {
    for (uint32_t i = 0; i < frames; ++i) {
        if (!std::isfinite(samples[i]))
            return false;
    }
    return true;
}

// A saved state as a host keeps it: values by key, with their types.
struct StoredState {
    // A type URID with raw bytes, so a test can store a value whose size does not fit its type.
    struct Value {
        LV2_URID type;
        std::vector<char> bytes;
    };
    std::map<LV2_URID, Value> values;

    // Stores the bytes of value with the size of T: put(key, atomDouble, 0.5f) stores four bytes
    // under the double type, as the broken state below needs.
    template <class T>
    void put(LV2_URID key, LV2_URID type, T value) {
        std::vector<char> bytes(sizeof value);
        std::memcpy(bytes.data(), &value, sizeof value);
        values[key] = {type, bytes};
    }

    // The save callback: each key keeps its last value, and the flags the plug-in passes are
    // ignored.
    static LV2_State_Status store(LV2_State_Handle handle, uint32_t key, const void* value, size_t size,
                                  uint32_t type, uint32_t) {
        auto* state = static_cast<StoredState*>(handle);
        const char* bytes = static_cast<const char*>(value);
        state->values[key] = {type, std::vector<char>(bytes, bytes + size)};
        return LV2_STATE_SUCCESS;
    }
    // The restore callback: an unknown key returns null and leaves the outputs untouched; a value
    // found is reported as POD and portable, and its bytes stay valid while the map is unchanged.
    static const void* retrieve(LV2_State_Handle handle, uint32_t key, size_t* size, uint32_t* type,
                                uint32_t* flags) {
        auto* state = static_cast<StoredState*>(handle);
        auto found = state->values.find(key);
        if (found == state->values.end())
            return nullptr;
        *size = found->second.bytes.size();
        *type = found->second.type;
        *flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
        return found->second.bytes.data();
    }
};

class HostileHost : public ::testing::Test {
protected:
    const LilvPlugin* stereo() { return host.plugin(kStereoUri); }
    // The state interface, fetched from the instance as a host does before calling save or
    // restore.
    const LV2_State_Interface* stateOf(LilvInstance* instance) {
        return static_cast<const LV2_State_Interface*>(
            lilv_instance_get_extension_data(instance, LV2_STATE__interface));
    }
    // A key is the plug-in's URI namespace followed by the port symbol, mapped through the host's
    // URID map.
    LV2_URID keyOf(const char* symbol) {
        return host.map((std::string("http://orbrook.audio/plugins/brisvan#") + symbol).c_str());
    }
    // The parameter values the instance saves, by registry index.
    std::vector<double> savedValues(LilvInstance* instance) {
        StoredState saved;
        EXPECT_EQ(stateOf(instance)->save(lilv_instance_get_handle(instance), StoredState::store, &saved,
                                          LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE, host.features()),
                  LV2_STATE_SUCCESS);
        std::vector<double> values;
        // Port i is registry entry i, the order the bundle test checks, so each value lands at its
        // registry index.
        for (uint32_t i = 0; i < kernel.registry.size(); ++i) {
            // Saved under the port's symbol.
            const char* symbol =
                lilv_node_as_string(lilv_port_get_symbol(stereo(), lilv_plugin_get_port_by_index(stereo(), i)));
            auto found = saved.values.find(keyOf(symbol));
            EXPECT_TRUE(found != saved.values.end()) << symbol;
            // A missing key, another type or a wrong size gives NaN, which no expectation can
            // equal, so the failure shows.
            if (found == saved.values.end() || found->second.type != host.map(LV2_ATOM__Double) ||
                found->second.bytes.size() != sizeof(double)) {
                values.push_back(std::nan(""));
                continue;
            }
            double value;
            std::memcpy(&value, found->second.bytes.data(), sizeof value);
            values.push_back(value);
        }
        return values;
    }

    LilvHost host;
    const PluginCore kernel;
};

} // namespace

TEST_F(HostileHost, RefusesTheSampleRatesTheKernelRefusesAndSaysWhy) {
    // A zero, negative, NaN, infinite or far too high rate is each refused.
    for (double rate : {0.0, -44100.0, std::nan(""), static_cast<double>(kInfinity), 1e9}) {
        SCOPED_TRACE(rate);
        const size_t messages = host.logMessages().size();
        EXPECT_EQ(lilv_plugin_instantiate(stereo(), rate, host.features()), nullptr);
        // Exactly one message per refusal, naming the sample rate as the reason.
        ASSERT_EQ(host.logMessages().size(), messages + 1);
        EXPECT_NE(host.logMessages().back().find("sample rate"), std::string::npos) << host.logMessages().back();
        // A host without a log gets the same answer.
        EXPECT_EQ(lilv_plugin_instantiate(stereo(), rate, host.featuresWithoutLog()), nullptr);
        // Without any features the answer is the same.
        EXPECT_EQ(lilv_plugin_instantiate(stereo(), rate, nullptr), nullptr);
    }
    // Low and high rates that are still taken, instantiated without features, so no feature is
    // needed for them.
    for (double rate : {8000.0, 11025.0, 176400.0}) {
        LilvInstance* instance = lilv_plugin_instantiate(stereo(), rate, nullptr);
        EXPECT_NE(instance, nullptr) << rate;
        lilv_instance_free(instance);
    }
}

TEST_F(HostileHost, RunsWithNoFramesAndWithPortsLeftUnconnected) {
    for (const AudioLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.uri);
        LilvInstance* instance = lilv_plugin_instantiate(host.plugin(layout.uri), 48000.0, nullptr);
        ASSERT_TRUE(instance);
        lilv_instance_activate(instance);
        // A run of zero frames first, then a full block with no port connected.
        lilv_instance_run(instance, 0);
        lilv_instance_run(instance, 64);  // nothing connected at all

        // Outputs only: the effect runs on silence.
        std::vector<std::vector<float>> outputs(layout.outputCount, std::vector<float>(64, kNaN));
        for (uint32_t c = 0; c < layout.outputCount; ++c)
            lilv_instance_connect_port(instance, kFirstAudioPort + layout.inputCount + c, outputs[c].data());
        lilv_instance_run(instance, 64);
        for (const auto& output : outputs)
            EXPECT_TRUE(std::all_of(output.begin(), output.end(), [](float s) { return s == 0.0f; }));

        // Inputs again unconnected after being connected; a port index past the last.
        std::vector<float> input(64, 0.5f);
        lilv_instance_connect_port(instance, kFirstAudioPort, input.data());
        lilv_instance_connect_port(instance, kFirstAudioPort, nullptr);
        // An index past the last port must be ignored, not written through.
        lilv_instance_connect_port(instance, portCount(layout) + 5, input.data());
        lilv_instance_run(instance, 64);
        lilv_instance_run(instance, 0);
        // Deactivated before it is freed, in the order hosts use.
        lilv_instance_deactivate(instance);
        lilv_instance_free(instance);
    }
}

// A control left unconnected keeps the parameter's value; once connected,
// the port's value is taken at the next block, even where it holds the
// bits the plug-in last saw elsewhere (here 0, before anything was taken).
TEST_F(HostileHost, AControlConnectedLateIsTakenAtTheNextBlock) {
    constexpr uint32_t kFrames = 64;
    constexpr uint32_t kDepthPort = 2;
    LilvRunner runner(host, stereo(), 48000.0, kFrames);
    ASSERT_TRUE(runner.instance());
    // The depth control is connected to null, so the parameter keeps what it had.
    lilv_instance_connect_port(runner.instance(), kDepthPort, nullptr);
    for (int block = 0; block < 3; ++block)
        runner.run(kFrames);
    EXPECT_EQ(savedValues(runner.instance())[kDepthPort], 50.0);  // the default

    float depth = 0.0f;
    lilv_instance_connect_port(runner.instance(), kDepthPort, &depth);
    runner.run(kFrames);
    // The value 0 is taken in the first block after connecting, even though it equals the bits the
    // plug-in could hold from before.
    EXPECT_EQ(savedValues(runner.instance())[kDepthPort], 0.0);
    depth = 70.0f;
    runner.run(kFrames);
    EXPECT_EQ(savedValues(runner.instance())[kDepthPort], 70.0);
}

TEST_F(HostileHost, WildControlValuesNeverReachTheOutput) {
    constexpr uint32_t kFrames = 512;
    LilvRunner runner(host, stereo(), 44100.0, kFrames);
    ASSERT_TRUE(runner.instance());
    // Non-silent input, so wild controls would have signal to spoil.
    for (uint32_t c = 0; c < 2; ++c)
        std::fill(runner.input(c), runner.input(c) + kFrames, 0.25f);
    // Non-finite and huge values, and 3.5, each set on every parameter and the enabled port.
    for (float wild : {kNaN, kInfinity, -kInfinity, 1e30f, -1e30f, 3.5f}) {
        SCOPED_TRACE(wild);
        for (uint32_t p = 0; p < kParameterPortCount; ++p)
            runner.control(p) = wild;
        runner.control(kEnabledPort) = wild;
        runner.run(kFrames);
        // OffOn is then set to 1 so the second run passes through the effect with the other
        // controls still wild.
        runner.control(kOffOnPort) = 1.0f;
        runner.run(kFrames);
        EXPECT_TRUE(allFinite(runner.output(0), kFrames));
        EXPECT_TRUE(allFinite(runner.output(1), kFrames));
    }
    // Infinite and NaN input is taken as silence, as by the VST3 module.
    runner.input(0)[10] = kNaN;
    runner.input(1)[20] = kInfinity;
    runner.run(kFrames);
    EXPECT_TRUE(allFinite(runner.output(0), kFrames));
    EXPECT_TRUE(allFinite(runner.output(1), kFrames));
}

// A restored state: each value into its parameter's range, a missing one
// the default, an unreadable one the default, a later format refused.
TEST_F(HostileHost, RestoresBrokenStatesIntoTheParametersRanges) {
    // Instantiated with the host's features, since the state keys need the URID map.
    LilvInstance* instance = lilv_plugin_instantiate(stereo(), 48000.0, host.features());
    ASSERT_TRUE(instance);
    const LV2_State_Interface* state = stateOf(instance);
    ASSERT_TRUE(state);
    const LV2_Handle handle = lilv_instance_get_handle(instance);
    const LV2_URID atomDouble = host.map(LV2_ATOM__Double);
    const LV2_URID atomFloat = host.map(LV2_ATOM__Float);
    const LV2_URID atomInt = host.map(LV2_ATOM__Int);
    const LV2_URID atomString = host.map(LV2_ATOM__String);
    const LV2_URID version = host.map("http://orbrook.audio/plugins/brisvan#stateVersion");

    StoredState broken;
    // Version 1 is a format the plug-in accepts.
    broken.put(version, atomInt, int32_t{1});
    broken.put(keyOf("Rate"), atomDouble, std::nan(""));                                 // -> default
    broken.put(keyOf("Depth"), atomDouble, std::numeric_limits<double>::infinity());      // -> maximum
    broken.put(keyOf("Feedback"), atomDouble, -std::numeric_limits<double>::infinity());  // -> minimum
    broken.put(keyOf("WetDelay"), atomFloat, 1e6f);                                       // -> maximum
    broken.put(keyOf("WetMix"), atomInt, int32_t{-3});                                    // -> minimum
    broken.put(keyOf("LFO_Type"), atomDouble, 1.75);                                      // -> entry 1
    // put stores the one byte of a char under the string type.
    broken.put(keyOf("InputChannel"), atomString, 'x');                                   // -> default
    broken.put(keyOf("VolumeR"), atomDouble, 0.5f);                                       // wrong size: default
    broken.put(keyOf("OffOn"), atomDouble, 1.0);
    // A key of no parameter is ignored.
    broken.put(keyOf("Unknown"), atomDouble, 5.0);  // a key of no parameter
    // Volume and the rest are missing.
    ASSERT_EQ(state->restore(handle, StoredState::retrieve, &broken, 0, host.features()), LV2_STATE_SUCCESS);

    const std::vector<double> restored = savedValues(instance);
    ASSERT_EQ(restored.size(), kernel.registry.size());
    for (size_t i = 0; i < restored.size(); ++i) {
        const PluginParameter& parameter = *kernel.registry[i];
        double expected = parameter.defaultValue;
        const std::string& name = parameter.controlName;
        // The expectations mirror the comments beside the broken values; every parameter not named
        // here expects its default.
        if (name == "Depth" || name == "WetDelay")
            expected = parameter.maxValue;
        else if (name == "Feedback" || name == "WetMix")
            expected = parameter.minValue;
        else if (name == "LFO Type" || name == "OffOn")
            expected = 1.0;
        // The expectation passes through float, so a default that is not exactly a float is
        // compared at float precision.
        EXPECT_EQ(restored[i], static_cast<double>(static_cast<float>(expected))) << name;
    }

    // A state of a later format is refused whole.
    StoredState later;
    // A version above 1 must be refused even though its depth value is valid.
    later.put(version, atomInt, int32_t{2});
    later.put(keyOf("Depth"), atomDouble, 10.0);
    EXPECT_NE(state->restore(handle, StoredState::retrieve, &later, 0, host.features()), LV2_STATE_SUCCESS);
    // Nothing changed: the refused state's depth of 10 was not applied.
    EXPECT_EQ(savedValues(instance), restored);

    // Without urid:map there are no keys: save and restore say so.
    LilvInstance* unmapped = lilv_plugin_instantiate(stereo(), 48000.0, nullptr);
    ASSERT_TRUE(unmapped);
    StoredState empty;
    // The interface table of the first instance is called with the handle of the unmapped one.
    EXPECT_EQ(state->save(lilv_instance_get_handle(unmapped), StoredState::store, &empty, 0, nullptr),
              LV2_STATE_ERR_NO_FEATURE);
    EXPECT_EQ(state->restore(lilv_instance_get_handle(unmapped), StoredState::retrieve, &broken, 0, nullptr),
              LV2_STATE_ERR_NO_FEATURE);
    lilv_instance_free(unmapped);
    lilv_instance_free(instance);
}

// A session saved by the host (ports and state) and restored into a fresh
// instance plays exactly as the saved one.
TEST_F(HostileHost, ASavedSessionRestoresTheSoundCompletely) {
    constexpr uint32_t kFrames = 1024;
    LilvRunner saved(host, stereo(), 48000.0, kFrames);
    ASSERT_TRUE(saved.instance());
    const struct {
        uint32_t port;
        float value;
    } settings[] = {{1, 0.9f}, {2, 80.0f}, {3, -30.0f}, {4, 12.0f}, {6, 1.0f}, {7, 1.0f}, {11, 0.05f}, {16, 1.0f}};
    for (const auto& s : settings)
        saved.control(s.port) = s.value;
    saved.run(kFrames);

    // The host's copy of the control ports, by symbol.
    struct Controls {
        LilvRunner* runner;
        LilvHost* host;
        // Finds the port by symbol on each call; an unknown symbol gives null.
        float* bySymbol(const char* symbol) const {
            const LilvPlugin* plugin = host->plugin(kStereoUri);
            LilvNode* node = lilv_new_string(host->world(), symbol);
            const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, node);
            lilv_node_free(node);
            return port ? &runner->control(lilv_port_get_index(plugin, port)) : nullptr;
        }
    };
    // lilv asks for each control port's value; each is reported as a float read straight from the
    // runner's control.
    auto getValue = [](const char* symbol, void* data, uint32_t* size, uint32_t* type) -> const void* {
        const auto* controls = static_cast<Controls*>(data);
        *size = sizeof(float);
        *type = controls->host->map(LV2_ATOM__Float);
        return controls->bySymbol(symbol);
    };
    Controls source{&saved, &host};
    // Holds the control ports' values together with the state the instance saves through its state
    // interface.
    LilvState* session = lilv_state_new_from_instance(stereo(), saved.instance(), host.mapFeature(), nullptr,
                                                      nullptr, nullptr, nullptr, getValue, &source, 0, nullptr);
    ASSERT_TRUE(session);
    // One property per parameter, and one more.
    EXPECT_EQ(lilv_state_get_num_properties(session), kParameterPortCount + 1);

    LilvRunner restored(host, stereo(), 48000.0, kFrames);
    ASSERT_TRUE(restored.instance());
    // Only a float of the right size is copied, and only into a port that exists.
    auto setValue = [](const char* symbol, void* data, const void* value, uint32_t size, uint32_t type) {
        const auto* controls = static_cast<Controls*>(data);
        float* control = controls->bySymbol(symbol);
        if (control && size == sizeof(float) && type == controls->host->map(LV2_ATOM__Float))
            std::memcpy(control, value, sizeof(float));
    };
    Controls target{&restored, &host};
    // Port values go through setValue; the properties go to the instance's own restore.
    lilv_state_restore(session, restored.instance(), setValue, &target, 0, nullptr);
    lilv_state_free(session);

    // Both start afresh from the same settings and hear the same input.
    lilv_instance_deactivate(saved.instance());
    // Without this reset, the saved instance would still hold what its first run left, and the
    // outputs would differ.
    lilv_instance_activate(saved.instance());
    for (LilvRunner* runner : {&saved, &restored}) {
        for (uint32_t c = 0; c < 2; ++c) {
            for (uint32_t i = 0; i < kFrames; ++i)
                runner->input(c)[i] = std::sin(0.01f * static_cast<float>(i + 100 * c));
        }
        runner->run(kFrames);
    }
    for (uint32_t c = 0; c < 2; ++c)
        EXPECT_EQ(std::memcmp(saved.output(c), restored.output(c), kFrames * sizeof(float)), 0) << c;
}
