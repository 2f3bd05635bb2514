// SPDX-License-Identifier: GPL-3.0-or-later
// The built bundle as a host reads it through lilv: the three plug-ins, their
// ports against the kernel's registry and the VST3 module's parameters, and
// the factory preset.
#include "lilvhost.h"
#include "lv2ports.h"

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"

#include "pluginkernel/plugincore.h"

#include "lv2/atom/atom.h"
#include "lv2/core/lv2.h"
#include "lv2/port-props/port-props.h"
#include "lv2/presets/presets.h"
#include "lv2/state/state.h"
#include "lv2/units/units.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <cstring>

using namespace BrisvanLv2;

namespace {

constexpr const char* kDoap = "http://usefulinc.com/ns/doap#";

// A missing node reads as "(none)", so every expectation compares plain strings and a missing
// value fails with a readable message instead of building a string from null.
std::string text(const LilvNode* node) {
    return node ? lilv_node_as_string(node) : std::string("(none)");
}

// Each test gets a fresh host and kernel; the kernel's registry is the reference that ports,
// presets and the VST3 module are all checked against.
class Bundle : public ::testing::Test {
protected:
    LilvHost host;
    const PluginCore kernel;

    // Covers properties such as lv2:integer or lv2:enumeration that the port declares in the
    // bundle's data.
    bool portHas(const LilvPlugin* plugin, const LilvPort* port, const char* property) {
        return lilv_port_has_property(plugin, port, host.node(property));
    }
    // Only the first value of the predicate is compared; the string is copied out before the
    // collection is freed, and a predicate with no value reads as "(none)".
    std::string value(const LilvPlugin* plugin, const char* predicate) {
        LilvNodes* nodes = lilv_plugin_get_value(plugin, host.node(predicate));
        const std::string found = nodes ? text(lilv_nodes_get_first(nodes)) : "(none)";
        lilv_nodes_free(nodes);
        return found;
    }
};

} // namespace

// One entry per layout: the same binary, the chorus class, metadata and the audio port counts that
// match the layout's name.
TEST_F(Bundle, OffersThreeChorusPluginsOfOneBinaryWithNamesAHostListTellsApart) {
    const struct {
        const char* uri;
        const char* name;
        uint32_t audioInputs;
        uint32_t audioOutputs;
    } cases[] = {
        {kStereoUri, "BrisvanV0030", 2, 2},
        {kMonoStereoUri, "BrisvanV0030 Mono to Stereo", 1, 2},
        {kMonoUri, "BrisvanV0030 Mono", 1, 1},
    };
    // The library path of the first plug-in; each later plug-in must name this same file.
    std::string binary;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.uri);
        const LilvPlugin* plugin = host.plugin(c.uri);
        ASSERT_TRUE(plugin);
        // Fails if the plug-in's data is inconsistent, before any of its values are read.
        ASSERT_TRUE(lilv_plugin_verify(plugin));
        LilvNode* name = lilv_plugin_get_name(plugin);
        EXPECT_EQ(text(name), c.name);
        lilv_node_free(name);
        EXPECT_EQ(text(lilv_plugin_class_get_uri(lilv_plugin_get_class(plugin))),
                  LV2_CORE__ChorusPlugin);
        LilvNode* author = lilv_plugin_get_author_name(plugin);
        EXPECT_EQ(text(author), "Orbrook Audio");
        lilv_node_free(author);
        EXPECT_EQ(value(plugin, (std::string(kDoap) + "license").c_str()),
                  "http://spdx.org/licenses/GPL-3.0-or-later");
        // The version follows the project's (major.minor.micro: the URI is the major).
        EXPECT_EQ(value(plugin, LV2_CORE__minorVersion), std::to_string(BRISVAN_VERSION_MINOR));
        EXPECT_EQ(value(plugin, LV2_CORE__microVersion), std::to_string(BRISVAN_VERSION_PATCH));

        // lilv_plugin_has_feature counts optional and required features alike, so the next check
        // adds that none is required.
        EXPECT_TRUE(lilv_plugin_has_feature(plugin, host.node(LV2_CORE__hardRTCapable)));
        LilvNodes* required = lilv_plugin_get_required_features(plugin);
        EXPECT_EQ(lilv_nodes_size(required), 0u) << "a host without any feature must load it";
        lilv_nodes_free(required);
        // Without the state interface a host could not save the parameters that are not control
        // ports' values.
        EXPECT_TRUE(lilv_plugin_has_extension_data(plugin, host.node(LV2_STATE__interface)));
        EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, host.node(LILV_URI_AUDIO_PORT),
                                                     host.node(LILV_URI_INPUT_PORT), nullptr),
                  c.audioInputs);
        EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, host.node(LILV_URI_AUDIO_PORT),
                                                     host.node(LILV_URI_OUTPUT_PORT), nullptr),
                  c.audioOutputs);
        // Neither the old event ports nor atom ports exist: controls and audio only, so a host
        // needs no event handling.
        EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, host.node(LILV_URI_EVENT_PORT), nullptr),
                  0u);
        EXPECT_EQ(lilv_plugin_get_num_ports_of_class(plugin, host.node(LV2_ATOM_PREFIX "AtomPort"), nullptr),
                  0u);
        // Audio ports follow the controls, inputs first.
        const LilvPort* firstAudio = lilv_plugin_get_port_by_index(plugin, kFirstAudioPort);
        ASSERT_TRUE(firstAudio);
        EXPECT_TRUE(lilv_port_is_a(plugin, firstAudio, host.node(LILV_URI_AUDIO_PORT)));
        EXPECT_TRUE(lilv_port_is_a(plugin, firstAudio, host.node(LILV_URI_INPUT_PORT)));

        // The library URI is turned into a file path; lilv_file_uri_parse allocates it, so it is
        // freed with lilv_free, and a null result becomes an empty string that fails the check
        // with its value printed.
        char* path = lilv_file_uri_parse(lilv_node_as_uri(lilv_plugin_get_library_uri(plugin)), nullptr);
        const std::string library = path ? path : "";
        lilv_free(path);
        // The shared object must sit inside the bundle directory, not anywhere the host might find
        // it.
        EXPECT_NE(library.find("/Brisvan.lv2/brisvan.so"), std::string::npos) << library;
        if (binary.empty())
            binary = library;
        EXPECT_EQ(library, binary);
    }
}

// Every kernel parameter is the control port of its registry index, with the
// kernel's range and default in the units a VST3 host shows, and its list
// entries as scale points.
TEST_F(Bundle, EveryKernelParameterIsAControlPortInRegistryOrder) {
    // One control port per registry entry, so the plug-in's port i is the registry's entry i for
    // every layout.
    ASSERT_EQ(kernel.registry.size(), kParameterPortCount);
    // Maps the kernel's unit strings to LV2 unit URIs; a units string not listed here means the
    // port must carry no unit at all.
    const struct {
        const char* units;
        const char* unit;
    } units[] = {{"Hz", LV2_UNITS__hz}, {"%", LV2_UNITS__pc}, {"mSec", LV2_UNITS__ms}};
    for (const AudioLayout& layout : kLayouts) {
        const LilvPlugin* plugin = host.plugin(layout.uri);
        ASSERT_TRUE(plugin);
        // Layouts differ only in their audio ports, so the count differs while the control ports
        // stay the same.
        ASSERT_EQ(lilv_plugin_get_num_ports(plugin), portCount(layout)) << layout.uri;
        for (uint32_t i = 0; i < kParameterPortCount; ++i) {
            const PluginParameter& parameter = *kernel.registry[i];
            SCOPED_TRACE(std::string(layout.uri) + " " + parameter.controlName);
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
            ASSERT_TRUE(port);
            EXPECT_TRUE(lilv_port_is_a(plugin, port, host.node(LILV_URI_CONTROL_PORT)));
            EXPECT_TRUE(lilv_port_is_a(plugin, port, host.node(LILV_URI_INPUT_PORT)));

            // The name with every character outside [A-Za-z0-9_] made '_'.
            const std::string symbol = text(lilv_port_get_symbol(plugin, port));
            // Same length first, so the per-character comparison below stays inside both strings;
            // "LFO Type", for example, must give "LFO_Type".
            ASSERT_EQ(symbol.size(), parameter.controlName.size());
            for (size_t c = 0; c < symbol.size(); ++c) {
                const char n = parameter.controlName[c];
                EXPECT_EQ(symbol[c], std::isalnum(static_cast<unsigned char>(n)) || n == '_' ? n : '_');
            }
            LilvNode* name = lilv_port_get_name(plugin, port);
            EXPECT_EQ(text(name), parameter.controlName);
            lilv_node_free(name);

            // lilv_port_get_range hands back new nodes that the caller owns, which is why each is
            // freed after use.
            LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
            lilv_port_get_range(plugin, port, &defaultValue, &minimum, &maximum);
            // Hosts hold control values as floats, as the kernel does.
            EXPECT_EQ(lilv_node_as_float(minimum), static_cast<float>(parameter.minValue));
            EXPECT_EQ(lilv_node_as_float(maximum), static_cast<float>(parameter.maxValue));
            EXPECT_EQ(lilv_node_as_float(defaultValue), static_cast<float>(parameter.defaultValue));
            lilv_node_free(defaultValue);
            lilv_node_free(minimum);
            lilv_node_free(maximum);

            // A list parameter is an integer enumeration with one scale point per entry; any other
            // kind has neither property and no scale points.
            const bool list = parameter.kind == kUnsignedListParameter;
            EXPECT_EQ(portHas(plugin, port, LV2_CORE__integer), list);
            EXPECT_EQ(portHas(plugin, port, LV2_CORE__enumeration), list);
            LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
            // An assertion, since the loop below reads entries by value; a port without scale
            // points gives null, counted as 0.
            ASSERT_EQ(points ? lilv_scale_points_size(points) : 0u, list ? parameter.stringCount() : 0u);
            LILV_FOREACH (scale_points, p, points) {
                const LilvScalePoint* point = lilv_scale_points_get(points, p);
                // Each scale point's value is an entry index: value 2 must carry the label
                // stringAt(2), and the assertion keeps stringAt inside its range.
                const float index = lilv_node_as_float(lilv_scale_point_get_value(point));
                ASSERT_LT(index, static_cast<float>(parameter.stringCount()));
                EXPECT_EQ(text(lilv_scale_point_get_label(point)),
                          parameter.stringAt(static_cast<uint32_t>(index)));
            }
            lilv_scale_points_free(points);

            // Only the volt/octave taper is shown to a host as logarithmic.
            EXPECT_EQ(portHas(plugin, port, LV2_PORT_PROPS__logarithmic),
                      parameter.taper == kVoltOctaveTaper);
            // These two controls, and no others, must be marked not automatable.
            const bool editorOnly = parameter.controlName == "VIEW" || parameter.controlName == "Scale GUI";
            EXPECT_EQ(portHas(plugin, port, LV2_PORT_PROPS__notAutomatic), editorOnly);

            LilvNodes* unit = lilv_port_get_value(plugin, port, host.node(LV2_UNITS__unit));
            std::string expectedUnit = "(none)";
            // List parameters never carry a unit, even when their units string matches one in the
            // table.
            for (const auto& u : units) {
                if (!list && parameter.units == u.units)
                    expectedUnit = u.unit;
            }
            EXPECT_EQ(unit ? text(lilv_nodes_get_first(unit)) : "(none)", expectedUnit);
            lilv_nodes_free(unit);
        }
        // The enabled port follows the parameter ports: the host finds it by designation, and it
        // must be the same port object as the one at its index.
        const LilvPort* enabled = lilv_plugin_get_port_by_index(plugin, kEnabledPort);
        ASSERT_TRUE(enabled);
        EXPECT_EQ(text(lilv_port_get_symbol(plugin, enabled)), "enabled");
        EXPECT_EQ(lilv_plugin_get_port_by_designation(plugin, host.node(LILV_URI_INPUT_PORT),
                                                      host.node(LV2_CORE__enabled)),
                  enabled);
        // Toggled with a default of 1, so a host that never touches it still hears the effect
        // processing.
        EXPECT_TRUE(portHas(plugin, enabled, LV2_CORE__toggled));
        LilvNode* defaultValue = nullptr;
        lilv_port_get_range(plugin, enabled, &defaultValue, nullptr, nullptr);
        EXPECT_EQ(lilv_node_as_float(defaultValue), 1.0f) << "processing by default";
        lilv_node_free(defaultValue);
    }
}

// Ports are found by symbol, as hosts do when they restore sessions; a name with no space keeps it
// as its symbol.
TEST_F(Bundle, PortSymbolsFollowTheParameterNames) {
    const LilvPlugin* plugin = host.plugin(kStereoUri);
    ASSERT_TRUE(plugin);
    const struct {
        const char* symbol;
        const char* name;
    } cases[] = {{"LFO_Type", "LFO Type"}, {"Scale_GUI", "Scale GUI"}, {"OffOn", "OffOn"}};
    for (const auto& c : cases) {
        // The temporary node is freed right after the lookup; the port that was found belongs to
        // the plug-in, not to the node.
        LilvNode* symbol = lilv_new_string(host.world(), c.symbol);
        const LilvPort* port = lilv_plugin_get_port_by_symbol(plugin, symbol);
        lilv_node_free(symbol);
        ASSERT_TRUE(port) << c.symbol;
        LilvNode* name = lilv_port_get_name(plugin, port);
        EXPECT_EQ(text(name), c.name);
        lilv_node_free(name);
    }
}

// What the VST3 module shows a host for each parameter: the same range,
// default and entry texts as the port.
TEST_F(Bundle, PortsShowTheRangesDefaultsAndEntriesOfTheVst3Module) {
    std::string error;
    // The VST3 module is loaded through the test's hosting code; on failure error holds the
    // reason, printed by the assertion.
    auto module = vst3host::Module::load(BRISVAN_VST3_BUNDLE, error);
    ASSERT_TRUE(module) << error;
    vst3host::ClassEntry entry;
    ASSERT_TRUE(module->findClass(kVstAudioEffectClass, entry));
    vst3host::HostApplication application;
    auto instance = vst3host::PluginInstance::create(module->factory(), entry.cid, &application, error);
    ASSERT_TRUE(instance) << error;

    const LilvPlugin* plugin = host.plugin(kStereoUri);
    ASSERT_TRUE(plugin);
    // Each port is matched to a VST3 parameter by its title, and the id must be the registry's
    // control id, tying port order to the module's ids.
    for (uint32_t i = 0; i < kParameterPortCount; ++i) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, i);
        LilvNode* name = lilv_port_get_name(plugin, port);
        const std::string title = text(name);
        lilv_node_free(name);
        SCOPED_TRACE(title);
        const auto info = instance->findParameter(title);
        ASSERT_TRUE(info.has_value());
        EXPECT_EQ(info->id, kernel.registry[i]->controlId);

        LilvNode *defaultValue = nullptr, *minimum = nullptr, *maximum = nullptr;
        lilv_port_get_range(plugin, port, &defaultValue, &minimum, &maximum);
        // The module converts normalized values to plain ones: 0 and 1 give the range ends, the
        // default normalized value gives the default, and FLOAT_EQ allows the small rounding of
        // that conversion.
        const auto plain = [&](double normalized) {
            return static_cast<float>(instance->normalizedToPlain(info->id, normalized));
        };
        EXPECT_FLOAT_EQ(lilv_node_as_float(minimum), plain(0.0));
        EXPECT_FLOAT_EQ(lilv_node_as_float(maximum), plain(1.0));
        EXPECT_FLOAT_EQ(lilv_node_as_float(defaultValue), plain(info->defaultNormalizedValue));
        lilv_node_free(defaultValue);
        lilv_node_free(minimum);
        lilv_node_free(maximum);

        LilvScalePoints* points = lilv_port_get_scale_points(plugin, port);
        // A parameter with stepCount n has n+1 values: stepCount 2 gives three scale points, at
        // normalized 0, 0.5 and 1; a continuous one (0) has none.
        EXPECT_EQ(points ? static_cast<int>(lilv_scale_points_size(points)) : 0,
                  info->stepCount > 0 ? info->stepCount + 1 : 0);
        LILV_FOREACH (scale_points, p, points) {
            const LilvScalePoint* point = lilv_scale_points_get(points, p);
            // Entry index over stepCount is the normalized value: index 1 of stepCount 2 is 0.5,
            // whose text the module must show as the label.
            const double index = lilv_node_as_float(lilv_scale_point_get_value(point));
            EXPECT_EQ(text(lilv_scale_point_get_label(point)),
                      instance->valueText(info->id, index / info->stepCount));
        }
        lilv_scale_points_free(points);
    }
}

// The factory preset, found as hosts find presets, carries exactly the
// values of the VST3 module's "Factory Preset" (the kernel's).
TEST_F(Bundle, FactoryPresetHoldsTheKernelsFactoryValuesForEveryLayout) {
    // The kernel holds one preset, the factory preset, used for each layout below.
    ASSERT_EQ(kernel.presetCount(), 1u);
    const PresetInfo* factory = kernel.presetAt(0);
    ASSERT_TRUE(factory);
    for (const AudioLayout& layout : kLayouts) {
        SCOPED_TRACE(layout.uri);
        const LilvPlugin* plugin = host.plugin(layout.uri);
        ASSERT_TRUE(plugin);
        // The bundle's other presets (the library) come beside it.
        LilvNodes* presets = lilv_plugin_get_related(plugin, host.node(LV2_PRESETS__Preset));
        // The factory preset must be among the presets related to this plug-in, found as a host
        // finds them.
        LilvNode* preset = lilv_new_uri(host.world(), "http://orbrook.audio/plugins/brisvan/presets/factory-preset");
        ASSERT_TRUE(lilv_nodes_contains(presets, preset));
        // The preset's data is loaded into the world first; before that, lilv_state_new_from_world
        // finds nothing to read.
        lilv_world_load_resource(host.world(), preset);
        // The URID map is needed to turn the stored value types into the numbers the callback
        // compares.
        LilvState* state = lilv_state_new_from_world(host.world(), host.mapFeature(), preset);
        ASSERT_TRUE(state);
        EXPECT_STREQ(lilv_state_get_label(state), "Factory Preset");
        // A preset of port values only: no state properties.
        EXPECT_EQ(lilv_state_get_num_properties(state), 0u);
        // The preset's port values, by symbol, as a host applies them.
        struct Emitted {
            // The callback is a lambda without captures, passed as a C function pointer, so the
            // host and the collected values reach it through this struct.
            LilvHost* host;
            std::map<std::string, float> values;
        } emitted{&host, {}};
        lilv_state_emit_port_values(
            state,
            [](const char* symbol, void* data, const void* stored, uint32_t size, uint32_t type) {
                auto* into = static_cast<Emitted*>(data);
                // A value of an unknown type or wrong size stays NaN, which fails any later
                // comparison.
                float number = std::nanf("");
                if (type == into->host->map(LV2_ATOM__Float) && size == sizeof(float))
                    std::memcpy(&number, stored, sizeof number);
                else if (type == into->host->map(LV2_ATOM__Double) && size == sizeof(double))
                    number = static_cast<float>(*static_cast<const double*>(stored));
                else if (type == into->host->map(LV2_ATOM__Int) && size == sizeof(int32_t))
                    number = static_cast<float>(*static_cast<const int32_t*>(stored));
                // Keyed by port symbol; a symbol emitted twice keeps its last value.
                into->values[symbol] = number;
            },
            &emitted);
        // Exactly one value per parameter port.
        EXPECT_EQ(emitted.values.size(), kParameterPortCount);
        for (const PresetValue& value : factory->presetParameters) {
            const PluginParameter* parameter = kernel.findParameter(value.controlId);
            ASSERT_TRUE(parameter);
            // The port index is the parameter's position in the registry, found by comparing
            // pointers.
            const uint32_t index = static_cast<uint32_t>(
                std::find(kernel.registry.begin(), kernel.registry.end(), parameter) - kernel.registry.begin());
            const LilvPort* port = lilv_plugin_get_port_by_index(plugin, index);
            const auto found = emitted.values.find(lilv_node_as_string(lilv_port_get_symbol(plugin, port)));
            ASSERT_TRUE(found != emitted.values.end()) << parameter->controlName;
            // What the kernel stores when the VST3 module loads the preset.
            EXPECT_EQ(found->second, static_cast<float>(parameter->sanitizedActual(value.value)))
                << parameter->controlName;
        }
        // The preset sets every parameter, so the loop above checked every port.
        EXPECT_EQ(factory->presetParameters.size(), kParameterPortCount);
        lilv_state_free(state);
        lilv_node_free(preset);
        lilv_nodes_free(presets);
    }
}
