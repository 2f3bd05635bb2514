// SPDX-License-Identifier: GPL-3.0-or-later
#include "presetlibrary.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/plugincore.h"
#include "pluginkernel/pluginparameter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Strips spaces, tabs and '\r' at both ends, so lines with CRLF endings read like LF ones. A line
// of blanks only gives an empty string rather than a substr from npos.
std::string trimmed (const std::string& text)
{
    const auto first = text.find_first_not_of (" \t\r");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of (" \t\r");
    return text.substr (first, last - first + 1);
}

// %g keeps error messages short, e.g. 0.5 gives "0.5" and 100 gives "100".
std::string shortNumber (double value)
{
    char text[32];
    std::snprintf (text, sizeof text, "%g", value);
    return text;
}

// Splits at every comma and trims each item, keeping empty ones. For example, "stereo,,mono" gives
// three items with an empty middle one, and a trailing comma gives a final empty item. The layout
// check rejects empty items as unknown.
std::vector<std::string> commaList (const std::string& text)
{
    std::vector<std::string> items;
    size_t start = 0;
    while (start <= text.size ())
    {
        const size_t comma = text.find (',', start);
        items.push_back (trimmed (text.substr (start, comma == std::string::npos ? std::string::npos : comma - start)));
        if (comma == std::string::npos)
            break;
        start = comma + 1;
    }
    return items;
}

// Preset names become file names on every platform and Turtle strings.
bool isUsableName (const std::string& name)
{
    // Names must be non-empty, must not start with a dot and must not end with a dot or space.
    // Every character must be printable ASCII and not one of the listed path and quote characters,
    // which also keeps '"' out of Turtle strings.
    if (name.empty () || name.front () == '.' || name.back () == '.' || name.back () == ' ')
        return false;
    return std::all_of (name.begin (), name.end (), [] (char c) {
        return static_cast<unsigned char> (c) >= 0x20 && static_cast<unsigned char> (c) < 0x7f &&
               std::string ("/\\:*?\"<>|").find (c) == std::string::npos;
    });
}

// Takes the file one line at a time. The last preset in presets_ is always the one being filled,
// and it is checked for purpose and category when the next header starts or at finish.
class Reader
{
public:
    Reader (const std::string& sourceName, const PluginBase& kernel) : source_ (sourceName), kernel_ (kernel) {}

    // line_ counts every line read, blanks and comments included, so messages point to the file's
    // own line numbers.
    [[noreturn]] void fail (const std::string& message) const
    {
        throw PresetLibraryError (source_ + ":" + std::to_string (line_) + ": " + message);
    }

    // Blank and comment lines are skipped, then headers are handled, then key = value lines. Only
    // the first '=' splits, so a value may itself contain '='.
    void readLine (const std::string& raw)
    {
        ++line_;
        const std::string text = trimmed (raw);
        if (text.empty () || text[0] == '#')
            return;
        if (text.front () == '[')
            return startPreset (text);
        if (presets_.empty ())
            fail ("a setting before the first [preset name]");
        const auto equals = text.find ('=');
        if (equals == std::string::npos)
            fail ("\"" + text + "\" is neither [preset name] nor key = value");
        setKey (trimmed (text.substr (0, equals)), trimmed (text.substr (equals + 1)));
    }

    // The last preset has no following header to check it, so finishPreset runs here. presets_ is
    // moved out, so a Reader makes one library only.
    std::vector<LibraryPreset> finish ()
    {
        finishPreset ();
        if (presets_.empty ())
            fail ("the file holds no preset");
        return std::move (presets_);
    }

private:
    // The order of checks sets which error appears. A bad name is reported at its own line before
    // the previous preset's missing purpose or category, and duplicates are found only after that.
    // "[ Lush ]" gives the name "Lush"; "[]" gives "" and fails.
    void startPreset (const std::string& text)
    {
        if (text.back () != ']')
            fail ("a preset name ends with ']'");
        const std::string name = trimmed (text.substr (1, text.size () - 2));
        if (!isUsableName (name))
            fail ("\"" + name + "\" cannot name a preset file (printable ASCII without / \\ : * ? \" < > |)");
        finishPreset ();
        for (const LibraryPreset& other : presets_)
            if (other.name == name)
                fail ("a second preset named \"" + name + "\"");
        LibraryPreset preset;
        preset.name = name;
        // A preset applies to every layout until a layouts key narrows it.
        preset.layouts = presetLayouts ();
        // Values start at each parameter's default so unnamed parameters keep it. A null registry
        // slot gets 0 so indices stay aligned with the registry.
        for (const PluginParameter* parameter : kernel_.registry)
            preset.values.push_back (parameter ? parameter->defaultValue : 0.0);
        presets_.push_back (std::move (preset));
        // A missing key is found only when the section ends, and the error should point to the
        // header line.
        presetLine_ = line_;
    }

    void finishPreset ()
    {
        if (presets_.empty ())
            return;
        const LibraryPreset& preset = presets_.back ();
        // Purpose is checked first, so a preset lacking both keys is reported as having no
        // purpose.
        const auto missing = preset.purpose.empty () ? "purpose" : preset.category.empty () ? "category" : nullptr;
        if (missing)
            throw PresetLibraryError (source_ + ":" + std::to_string (presetLine_) + ": the preset \"" +
                                      preset.name + "\" has no " + missing);
    }

    // purpose and category may repeat, with the last one winning, and a later layouts line
    // replaces an earlier one. Any other key is taken as a parameter name.
    void setKey (const std::string& key, const std::string& value)
    {
        LibraryPreset& preset = presets_.back ();
        if (value.empty ())
            fail ("\"" + key + "\" has no value");
        if (key == "purpose")
            preset.purpose = value;
        else if (key == "category")
            preset.category = value;
        else if (key == "layouts")
        {
            // This drops the default of all layouts before the listed ones are added.
            preset.layouts.clear ();
            for (const std::string& layout : commaList (value))
            {
                const auto& known = presetLayouts ();
                if (std::find (known.begin (), known.end (), layout) == known.end ())
                    fail ("unknown layout \"" + layout + "\" (stereo, mono-stereo or mono)");
                preset.layouts.push_back (layout);
            }
        }
        else
            setParameter (preset, key, value);
    }

    void setParameter (LibraryPreset& preset, const std::string& name, const std::string& text)
    {
        // Searches the registry by displayed name; the index is kept because values follows
        // registry order.
        size_t index = 0;
        while (index < kernel_.registry.size () &&
               !(kernel_.registry[index] && kernel_.registry[index]->controlName == name))
            ++index;
        if (index == kernel_.registry.size ())
            fail ("the plug-in has no parameter \"" + name + "\"");
        const PluginParameter& parameter = *kernel_.registry[index];
        if (isEditorParameter (parameter))
            fail ("\"" + name + "\" belongs to the editor; presets leave it as the user has it");
        for (const auto& setting : preset.settings)
            if (setting.first == name)
                fail ("\"" + name + "\" is set twice");

        double value = 0;
        // A list setting names an entry and stores its index, e.g. the third entry stores 2.0; no
        // range check is needed.
        if (parameter.kind == kUnsignedListParameter)
        {
            const int32_t entry = parameter.indexOfString (text);
            if (entry < 0)
                fail ("\"" + text + "\" is no entry of \"" + name + "\"");
            value = entry;
        }
        else
        {
            char* end = nullptr;
            // strtod must use up the whole text, so "0.5 Hz" fails. NaN and infinity are rejected
            // before the range check, where NaN would compare false both ways. The range is
            // inclusive at both ends.
            value = std::strtod (text.c_str (), &end);
            if (end != text.c_str () + text.size () || !std::isfinite (value))
                fail ("\"" + text + "\" is not a number (\"" + name + "\")");
            if (value < parameter.minValue || value > parameter.maxValue)
                fail ("\"" + name + "\" = " + text + " is outside its range, " + shortNumber (parameter.minValue) +
                      " to " + shortNumber (parameter.maxValue));
        }
        // settings keep the text as written, so the documentation repeats "0.50" rather than a
        // reformatted number.
        preset.values[index] = value;
        preset.settings.emplace_back (name, text);
    }

    std::string source_;
    const PluginBase& kernel_;
    std::vector<LibraryPreset> presets_;
    int line_ = 0;
    int presetLine_ = 0;
};

} // namespace

// A function-local static, built once on first use. Its order is the one the layouts are listed
// in.
const std::vector<std::string>& presetLayouts ()
{
    static const std::vector<std::string> layouts {"stereo", "mono-stereo", "mono"};
    return layouts;
}

bool isEditorParameter (const PluginParameter& parameter)
{
    // Matched by control id, not by name.
    return parameter.controlId == PluginCore::kView || parameter.controlId == PluginCore::kScaleGui;
}

std::vector<LibraryPreset> readPresetLibrary (std::istream& in, const std::string& sourceName,
                                              const PluginBase& kernel)
{
    // std::getline also returns a last line that has no newline. Only bad() marks a read error,
    // since eof and the final failbit are the normal end.
    Reader reader (sourceName, kernel);
    std::string line;
    while (std::getline (in, line))
        reader.readLine (line);
    if (in.bad ())
        throw PresetLibraryError ("cannot read " + sourceName);
    return reader.finish ();
}
