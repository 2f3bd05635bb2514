// SPDX-License-Identifier: GPL-3.0-or-later
#include "lv2presets.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/pluginparameter.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kPluginUriBase = "http://orbrook.audio/plugins/brisvan/";
const char* const kPrefixes = "@prefix lv2: <http://lv2plug.in/ns/lv2core#> .\n"
                              "@prefix pset: <http://lv2plug.in/ns/ext/presets#> .\n"
                              "@prefix rdfs: <http://www.w3.org/2000/01/rdf-schema#> .\n";

// Lower-case letters and digits, anything else one '-'.
std::string slug (const std::string& text)
{
    // Leading separators are dropped because result is still empty, runs of them collapse to one
    // '-', and trailing ones are trimmed below, so "Slow  Wide 2!" gives "slow-wide-2". Names that
    // differ only in case or punctuation share a slug, and text with no letters or digits gives an
    // empty one.
    std::string result;
    for (char c : text)
    {
        if (std::isalnum (static_cast<unsigned char> (c)))
            result += static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
        else if (!result.empty () && result.back () != '-')
            result += '-';
    }
    while (!result.empty () && result.back () == '-')
        result.pop_back ();
    return result;
}

std::string bankUri (const std::string& category)
{
    return std::string (kPluginUriBase) + "library/bank/" + slug (category);
}

std::string quoted (const std::string& text)
{
    std::string result = "\"";
    for (char c : text)
    {
        if (c == '"' || c == '\\')
            result += '\\';
        result += c;
    }
    return result + "\"";
}

// A Turtle decimal that reads back as the same 32-bit float the VST3 state
// holds: the shortest that does, without an exponent (which would make it
// a double for the host).
std::string number (double value)
{
    // Tries 1 to 9 significant digits and keeps the first text that reads back as the same float
    // without an exponent; 9 digits always round-trip a float. For 1000, "%.1g" gives "1e+03",
    // which is refused, and "%.4g" gives "1000", which gets ".0" below.
    const float wanted = static_cast<float> (value);
    char text[40];
    for (int digits = 1; digits <= 9; ++digits)
    {
        std::snprintf (text, sizeof text, "%.*g", digits, static_cast<double> (wanted));
        if (std::strtof (text, nullptr) == wanted && !std::strchr (text, 'e'))
            break;
    }
    std::string result = text;
    if (result.find_first_of (".e") == std::string::npos)
        result += ".0";
    return result;
}

std::string appliesTo (const LibraryPreset& preset)
{
    std::string list;
    // Each layout name becomes a plug-in URI under the base, and the URIs are joined by " , ". A
    // preset with no layouts gives an empty string.
    for (const std::string& layout : preset.layouts)
        list += (list.empty () ? "" : " , ") + std::string ("<") + kPluginUriBase + layout + ">";
    return list;
}

} // namespace

std::string lv2Symbol (const std::string& parameterName)
{
    std::string symbol = parameterName;
    // Each character that is not a letter, a digit or '_' becomes one '_', so the length is kept:
    // "LFO Type" becomes "LFO_Type".
    for (char& c : symbol)
        if (!std::isalnum (static_cast<unsigned char> (c)) && c != '_')
            c = '_';
    return symbol;
}

std::string lv2PresetUri (const LibraryPreset& preset)
{
    return std::string (kPluginUriBase) + "library/" + slug (preset.name);
}

std::string lv2PresetTurtle (const std::vector<LibraryPreset>& presets, const PluginBase& kernel)
{
    std::string ttl = kPrefixes;
    std::vector<std::string> banks;
    // Writes each category's bank once, in order of first appearance, found by a linear search of
    // the banks already written.
    for (const LibraryPreset& preset : presets)
    {
        const std::string bank = bankUri (preset.category);
        bool known = false;
        for (const std::string& b : banks)
            known = known || b == bank;
        if (known)
            continue;
        banks.push_back (bank);
        ttl += "\n<" + bank + ">\n    a pset:Bank ;\n    rdfs:label " + quoted (preset.category) + " .\n";
    }
    for (const LibraryPreset& preset : presets)
    {
        ttl += "\n<" + lv2PresetUri (preset) + ">\n    a pset:Preset ;\n    lv2:appliesTo " + appliesTo (preset) +
               " ;\n    rdfs:label " + quoted (preset.name) + " ;\n    rdfs:comment " + quoted (preset.purpose) +
               " ;\n    pset:bank <" + bankUri (preset.category) + "> ;\n    lv2:port ";
        bool first = true;
        // preset.values is read at registry index i, so it must line up with the registry entry
        // for entry, skipped entries included. Null and editor parameters get no port.
        for (size_t i = 0; i < kernel.registry.size (); ++i)
        {
            const PluginParameter* parameter = kernel.registry[i];
            if (!parameter || isEditorParameter (*parameter))
                continue;
            ttl += std::string (first ? "" : " , ") + "[\n        lv2:symbol " +
                   quoted (lv2Symbol (parameter->controlName)) + " ;\n        pset:value " +
                   number (preset.values[i]) + "\n    ]";
            first = false;
        }
        ttl += " .\n";
    }
    return ttl;
}

std::string lv2ManifestTurtle (const std::vector<LibraryPreset>& presets, const std::string& presetFileName)
{
    // Lists only the preset subjects, each pointing at presetFileName for its full description;
    // the banks are described only in that file.
    std::string ttl = std::string ("\n# The preset library\n") + kPrefixes;
    for (const LibraryPreset& preset : presets)
        ttl += "\n<" + lv2PresetUri (preset) + ">\n    a pset:Preset ;\n    lv2:appliesTo " + appliesTo (preset) +
               " ;\n    rdfs:seeAlso <" + presetFileName + "> .\n";
    return ttl;
}
