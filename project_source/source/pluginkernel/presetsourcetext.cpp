// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/presetsourcetext.h"

#include "pluginkernel/filereplacement.h"

#include <cstdio>
#include <locale>
#include <sstream>

namespace PresetSourceText {

std::string presetNameForPath(const std::string& path)
{
    // Takes the text after the last slash and cuts at its last dot: "/presets/My.Preset.txt" gives
    // "My.Preset"; a name without a dot stays whole.
    const size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string make(const std::string& presetName, const std::vector<ParameterLine>& parameters)
{
    const std::string& n = presetName;
    std::ostringstream text;
    // The classic locale prints numbers with a dot and without digit grouping; the stream's
    // default precision keeps six significant digits.
    text.imbue(std::locale::classic());
    text << "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n";
    text << "\t// --- Plugin Preset: " << n << "\n";
    // The preset name serves as both variable name and quoted string.
    text << "\tPresetInfo* " << n << " = new PresetInfo(index++, \"" << n << "\");\n";
    text << "\tinitPresetParameters(" << n << "->presetParameters);\n";
    for (const auto& parameter : parameters)
        text << "\tsetPresetParameter(" << n << "->presetParameters, " << parameter.controlId << ", "
             << parameter.value << ");\t// --- " << parameter.name << "\n";
    // An empty parameter list leaves out the addPreset line.
    if (!parameters.empty())
        text << "\taddPreset(" << n << ");\n\n";
    return text.str();
}

bool writeReplacing(const std::string& path, const std::string& text)
{
    FileReplacement file(path);
    std::string error;
    if (!file.create(error))
        return false;
    // Anything short of a commit leaves the temporary file to the destructor.
    return std::fwrite(text.data(), 1, text.size(), file.stream()) == text.size() && file.commit(error);
}

}  // namespace PresetSourceText
