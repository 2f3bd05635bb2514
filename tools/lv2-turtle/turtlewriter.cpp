// SPDX-License-Identifier: GPL-3.0-or-later
#include "turtlewriter.h"

#include <charconv>
#include <cstring>

#include "lv2ports.h"
#include "portsymbol.h"

#include "pluginkernel/plugincore.h"
#include "pluginkernel/restoredvalue.h"

using namespace BrisvanLv2;

namespace {

constexpr const char* kBinary = "brisvan.so";
constexpr const char* kDescriptionFile = "brisvan.ttl";
constexpr const char* kPresetFile = "presets.ttl";
constexpr const char* kUiBinary = "brisvan_ui.so";
constexpr const char* kUiDescriptionFile = "brisvan_ui.ttl";
constexpr const char* kLicense = "http://spdx.org/licenses/GPL-3.0-or-later";
constexpr const char* kProject = "http://orbrook.audio/plugins/brisvan";
constexpr const char* kMaker = "http://orbrook.audio/#maker";
constexpr const char* kPresetPrefix = "http://orbrook.audio/plugins/brisvan/presets/";

// What a host's list shows for each layout.
const char* pluginName(const AudioLayout& layout) {
    if (layout.inputCount == 2)
        return "BrisvanV0030";
    return layout.outputCount == 2 ? "BrisvanV0030 Mono to Stereo" : "BrisvanV0030 Mono";
}

// The shortest text that reads back as the same double, always a Turtle
// decimal or double (never an integer literal).
std::string number(double value) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value);
    std::string printed(text, result.ptr);
    if (printed.find_first_of(".e") == std::string::npos)
        printed += ".0";
    return printed;
}

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        out += c;
    }
    return out + "\"";
}

const char* unitOf(const std::string& units) {
    if (units == "Hz")
        return "units:hz";
    if (units == "%")
        return "units:pc";
    if (units == "mSec")
        return "units:ms";
    return nullptr;
}

// The parameters only the editor uses: stored with the session, never
// automated.
bool editorOnly(const PluginParameter& parameter) {
    return parameter.controlId == PluginCore::kView || parameter.controlId == PluginCore::kScaleGui;
}

bool isList(const PluginParameter& parameter) {
    return parameter.kind == kUnsignedListParameter;
}

// A list's value is its entry's index; the registry keeps it as a float.
std::string valueText(const PluginParameter& parameter, double value) {
    if (isList(parameter))
        return std::to_string(static_cast<long>(value));
    return number(value);
}

std::string audioSymbol(const char* direction, uint32_t channel, uint32_t count) {
    if (count == 1)
        return direction;
    return std::string(direction) + (channel == 0 ? "_l" : "_r");
}

std::string audioName(const char* direction, uint32_t channel, uint32_t count) {
    if (count == 1)
        return direction;
    return std::string(direction) + (channel == 0 ? " L" : " R");
}

void writeParameterPort(const PluginParameter& parameter, uint32_t index, std::ostream& out) {
    out << "        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << index << " ;\n"
        << "        lv2:symbol " << quoted(portSymbol(parameter.controlName)) << " ;\n"
        << "        lv2:name " << quoted(parameter.controlName) << " ;\n"
        << "        lv2:default " << valueText(parameter, parameter.defaultValue) << " ;\n"
        << "        lv2:minimum " << valueText(parameter, parameter.minValue) << " ;\n"
        << "        lv2:maximum " << valueText(parameter, parameter.maxValue);
    std::string properties;
    auto addProperty = [&properties](const char* property) {
        properties += properties.empty() ? "" : " , ";
        properties += property;
    };
    if (isList(parameter)) {
        addProperty("lv2:integer");
        addProperty("lv2:enumeration");
    }
    // Exponential tapers show as logarithmic scales (their minimum is above 0).
    if (parameter.taper == kVoltOctaveTaper && !isList(parameter) && parameter.minValue > 0.0)
        addProperty("pprops:logarithmic");
    if (editorOnly(parameter))
        addProperty("pprops:notAutomatic");
    if (!properties.empty())
        out << " ;\n        lv2:portProperty " << properties;
    if (const char* unit = unitOf(parameter.units); unit && !isList(parameter))
        out << " ;\n        units:unit " << unit;
    if (isList(parameter)) {
        for (uint32_t entry = 0; entry < parameter.stringCount(); ++entry) {
            out << (entry == 0 ? " ;\n        lv2:scalePoint [\n" : " , [\n")
                << "            rdfs:label " << quoted(parameter.stringAt(entry)) << " ;\n"
                << "            rdf:value " << entry << "\n        ]";
        }
    }
}

void writePlugin(const PluginBase& kernel, const AudioLayout& layout, const BundleOptions& options,
                 std::ostream& out) {
    out << "<" << layout.uri << ">\n"
        << "    a lv2:Plugin , lv2:ChorusPlugin ;\n"
        << "    doap:name " << quoted(pluginName(layout)) << " ;\n"
        << "    doap:license <" << kLicense << "> ;\n"
        << "    lv2:project <" << kProject << "> ;\n"
        << "    rdfs:comment \"A chorus of two modulated delay units, one for each side of the stereo image.\" ;\n"
        << "    lv2:minorVersion " << options.minorVersion << " ;\n"
        << "    lv2:microVersion " << options.microVersion << " ;\n"
        << "    lv2:optionalFeature lv2:hardRTCapable , urid:map , log:log ;\n"
        << "    lv2:extensionData state:interface ;\n"
        << "    lv2:port [\n";
    uint32_t index = 0;
    for (; index < kParameterPortCount && index < kernel.registry.size(); ++index) {
        writeParameterPort(*kernel.registry[index], index, out);
        out << "\n    ] , [\n";
    }
    out << "        a lv2:InputPort , lv2:ControlPort ;\n"
        << "        lv2:index " << kEnabledPort << " ;\n"
        << "        lv2:symbol \"enabled\" ;\n"
        << "        lv2:name \"Enabled\" ;\n"
        << "        lv2:designation lv2:enabled ;\n"
        << "        lv2:default 1 ;\n"
        << "        lv2:minimum 0 ;\n"
        << "        lv2:maximum 1 ;\n"
        << "        lv2:portProperty lv2:integer , lv2:toggled";
    index = kFirstAudioPort;
    for (uint32_t c = 0; c < layout.inputCount; ++c, ++index) {
        out << "\n    ] , [\n"
            << "        a lv2:InputPort , lv2:AudioPort ;\n"
            << "        lv2:index " << index << " ;\n"
            << "        lv2:symbol " << quoted(audioSymbol("in", c, layout.inputCount)) << " ;\n"
            << "        lv2:name " << quoted(audioName("In", c, layout.inputCount));
    }
    for (uint32_t c = 0; c < layout.outputCount; ++c, ++index) {
        out << "\n    ] , [\n"
            << "        a lv2:OutputPort , lv2:AudioPort ;\n"
            << "        lv2:index " << index << " ;\n"
            << "        lv2:symbol " << quoted(audioSymbol("out", c, layout.outputCount)) << " ;\n"
            << "        lv2:name " << quoted(audioName("Out", c, layout.outputCount));
    }
    out << "\n    ] .\n";
}

void writeAppliesTo(std::ostream& out) {
    out << "    lv2:appliesTo ";
    for (const AudioLayout& layout : kLayouts)
        out << (&layout == kLayouts ? "<" : " , <") << layout.uri << ">";
    out << " ;\n";
}

const char* kHeader = "# Written by tools/lv2-turtle from the plug-in kernel: do not edit.\n";

} // namespace

std::string presetUri(const std::string& presetName) {
    std::string slug;
    for (char c : presetName) {
        const bool alphanumeric = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (c >= 'A' && c <= 'Z')
            slug += static_cast<char>(c - 'A' + 'a');
        else if (alphanumeric)
            slug += c;
        else if (!slug.empty() && slug.back() != '-')
            slug += '-';
    }
    while (!slug.empty() && slug.back() == '-')
        slug.pop_back();
    return kPresetPrefix + slug;
}

void writeManifest(const PluginBase& kernel, const BundleOptions& options, std::ostream& out) {
    out << kHeader
        << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
        << "@prefix ui: <http://lv2plug.in/ns/extensions/ui#> .\n\n";
    for (const AudioLayout& layout : kLayouts) {
        out << "<" << layout.uri << ">\n"
            << "    a lv2:Plugin ;\n"
            << "    lv2:binary <" << kBinary << "> ;\n"
            << "    lv2:minorVersion " << options.minorVersion << " ;\n"
            << "    lv2:microVersion " << options.microVersion << " ;\n";
        if (options.withUi)
            out << "    ui:ui <" << kUiUri << "> ;\n";
        out << "    rdfs:seeAlso <" << kDescriptionFile << "> .\n\n";
    }
    for (uint32_t p = 0; p < kernel.presetCount(); ++p) {
        out << "<" << presetUri(kernel.presetNameAt(p)) << ">\n"
            << "    a pset:Preset ;\n";
        writeAppliesTo(out);
        out << "    rdfs:seeAlso <" << kPresetFile << "> .\n\n";
    }
    if (options.withUi) {
        out << "<" << kUiUri << ">\n"
            << "    a ui:X11UI ;\n"
            << "    ui:binary <" << kUiBinary << "> ;\n"
            << "    rdfs:seeAlso <" << kUiDescriptionFile << "> .\n";
    }
}

void writePluginDescription(const PluginBase& kernel, const BundleOptions& options, std::ostream& out) {
    out << kHeader
        << "@prefix doap: <http://usefulinc.com/ns/doap#> .\n"
        << "@prefix foaf: <http://xmlns.com/foaf/0.1/> .\n"
        << "@prefix log: <http://lv2plug.in/ns/ext/log#> .\n"
        << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pprops: <http://lv2plug.in/ns/ext/port-props#> .\n"
        << "@prefix rdf: <http://www.w3.org/1999/02/22-rdf-syntax-ns#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n"
        << "@prefix state: <http://lv2plug.in/ns/ext/state#> .\n"
        << "@prefix units: <http://lv2plug.in/ns/extensions/units#> .\n"
        << "@prefix urid: <http://lv2plug.in/ns/ext/urid#> .\n\n"
        // Hosts show the project's maintainer as the plug-ins' author.
        << "<" << kMaker << ">\n"
        << "    a foaf:Person ;\n"
        << "    foaf:name \"Orbrook Audio\" ;\n"
        << "    foaf:homepage <http://orbrook.audio/> .\n\n"
        << "<" << kProject << ">\n"
        << "    a doap:Project ;\n"
        << "    doap:name \"Brisvan\" ;\n"
        << "    doap:license <" << kLicense << "> ;\n"
        << "    doap:maintainer <" << kMaker << "> .\n\n";
    for (const AudioLayout& layout : kLayouts) {
        writePlugin(kernel, layout, options, out);
        out << "\n";
    }
}

void writePresets(const PluginBase& kernel, std::ostream& out) {
    out << kHeader
        << "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
        << "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
        << "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n";
    for (uint32_t p = 0; p < kernel.presetCount(); ++p) {
        const PresetInfo* preset = kernel.presetAt(p);
        out << "\n<" << presetUri(kernel.presetNameAt(p)) << ">\n"
            << "    a pset:Preset ;\n";
        writeAppliesTo(out);
        out << "    rdfs:label " << quoted(kernel.presetNameAt(p)) << " ;\n"
            << "    lv2:port ";
        bool first = true;
        // In registry order, like the ports.
        for (const PluginParameter* parameter : kernel.registry) {
            for (const PresetValue& entry : preset->presetParameters) {
                if (entry.controlId != parameter->controlId)
                    continue;
                out << (first ? "[\n" : " , [\n")
                    << "        lv2:symbol " << quoted(portSymbol(parameter->controlName)) << " ;\n"
                    << "        pset:value " << valueText(*parameter, restoredValue(*parameter, entry.value))
                    << "\n    ]";
                first = false;
            }
        }
        out << " .\n";
    }
}

void writePortReference(const PluginBase& kernel, std::ostream& out) {
    out << "# Brisvan LV2 ports\n\n"
        << "Generated by `lv2-turtle --port-reference` (tools/lv2-turtle) from the plug-in kernel,\n"
        << "as the bundle's Turtle is. The three plug-ins share these control ports;\n"
        << "their audio ports follow them. What each parameter does to the sound is in\n"
        << "[parameters.md](parameters.md).\n\n"
        << "| index | symbol | name | unit | values | default |\n"
        << "|---:|---|---|---|---|---|\n";
    uint32_t index = 0;
    for (; index < kParameterPortCount && index < kernel.registry.size(); ++index) {
        const PluginParameter& parameter = *kernel.registry[index];
        std::string values;
        std::string defaultText;
        if (isList(parameter)) {
            for (uint32_t entry = 0; entry < parameter.stringCount(); ++entry)
                values += (entry ? ", " : "") + std::to_string(entry) + " \"" + parameter.stringAt(entry) + "\"";
            defaultText = valueText(parameter, parameter.defaultValue);
            if (editorOnly(parameter))
                values += " (the editor's; not automated)";
        } else {
            values = number(parameter.minValue) + " to " + number(parameter.maxValue);
            if (parameter.taper == kVoltOctaveTaper)
                values += " (logarithmic)";
            defaultText = number(parameter.defaultValue);
        }
        out << "| " << index << " | `" << portSymbol(parameter.controlName) << "` | "
            << parameter.controlName << " | " << (unitOf(parameter.units) ? parameter.units : "")
            << " | " << values << " | " << defaultText << " |\n";
    }
    out << "| " << kEnabledPort << " | `enabled` | Enabled |  | 0 bypassed, 1 processing | 1 |\n\n"
        << "| plug-in | URI | audio ports |\n"
        << "|---|---|---|\n";
    for (const AudioLayout& layout : kLayouts) {
        out << "| " << pluginName(layout) << " | `" << layout.uri << "` |";
        uint32_t port = kFirstAudioPort;
        for (uint32_t c = 0; c < layout.inputCount; ++c, ++port)
            out << (c ? ", " : " ") << port << " `" << audioSymbol("in", c, layout.inputCount) << "`";
        for (uint32_t c = 0; c < layout.outputCount; ++c, ++port)
            out << ", " << port << " `" << audioSymbol("out", c, layout.outputCount) << "`";
        out << " |\n";
    }
}
