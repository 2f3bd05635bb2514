// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/presetsourcetext.h"

#include <filesystem>
#include <fstream>
#include <locale>
#include <sstream>
#include <system_error>

namespace PresetSourceText {

std::string presetNameForPath(const std::string& path)
{
    const size_t slash = path.rfind('/');
    const std::string fileName = slash == std::string::npos ? path : path.substr(slash + 1);
    const size_t dot = fileName.rfind('.');
    return dot == std::string::npos ? fileName : fileName.substr(0, dot);
}

std::string make(const std::string& presetName, const std::vector<ParameterLine>& parameters)
{
    const std::string& n = presetName;
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n";
    text << "\t// --- Plugin Preset: " << n << "\n";
    text << "\tPresetInfo* " << n << " = new PresetInfo(index++, \"" << n << "\");\n";
    text << "\tinitPresetParameters(" << n << "->presetParameters);\n";
    for (const auto& parameter : parameters)
        text << "\tsetPresetParameter(" << n << "->presetParameters, " << parameter.controlId << ", "
             << parameter.value << ");\t// --- " << parameter.name << "\n";
    if (!parameters.empty())
        text << "\taddPreset(" << n << ");\n\n";
    return text.str();
}

bool writeReplacing(const std::string& path, const std::string& text)
{
    namespace fs = std::filesystem;
    const fs::path target(path);
    if (target.filename().empty())
        return false;
    fs::path temporary = target;
    temporary += ".part";
    std::error_code error;
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return false;
        file.write(text.data(), static_cast<std::streamsize>(text.size()));
        file.flush();
        file.close();
        if (file.fail()) {
            fs::remove(temporary, error);
            return false;
        }
    }
    fs::rename(temporary, target, error);
    if (error) {
        fs::remove(temporary, error);
        return false;
    }
    return true;
}

}  // namespace PresetSourceText
