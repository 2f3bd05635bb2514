// SPDX-License-Identifier: GPL-3.0-or-later
#include "presetsmarkdown.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/pluginparameter.h"

namespace {

// The fixed start of the page, emitted unchanged before the generated table and sections. Its
// paths and links are plain text and are not checked here.
const char* const kIntroduction = R"(# Presets

<!-- Made from project_source/resources/presets.ini by tools/preset-library
     (bash scripts/presets-docs.sh); edit the data file, not this page. -->

Brisvan comes with a library of designed presets: starting points for the
uses people reach for a chorus for. Every format's presets are made from one
data file, `project_source/resources/presets.ini`, by the build.

| where | what |
|---|---|
| `~/.vst3/presets/Orbrook Audio/BrisvanV0030/` | the `.vstpreset` files, installed by `cmake --install` (and so by the demo) |
| `/usr/share/vst3/presets/Orbrook Audio/BrisvanV0030/` | the same files, installed by the `.deb` for every user |
| `Presets/` in the Windows `.zip` and the Linux `.tar.gz` | the same files; its `README.txt` says where they go (on Windows `%APPDATA%\VST3 Presets\Orbrook Audio\BrisvanV0030\` for you, `%PROGRAMDATA%\VST3 Presets\Orbrook Audio\BrisvanV0030\` for every user) |
| the LV2 bundle `Brisvan.lv2` | the same presets as LV2 presets, listed in its `manifest.ttl` |

VST3 hosts list the presets of those folders in their own preset browser,
grouped by the category each file carries in its meta-information; LV2 hosts
list the bundle's presets, grouped by bank. From the command line:

```sh
vst3host presets ~/.vst3/BrisvanVThree.vst3
vst3host render ~/.vst3/BrisvanVThree.vst3 out/demo/pad.wav out/demo/pad-lush.wav --preset "Slow Lush Sweep"
vst3host render ~/.vst3/BrisvanVThree.vst3 out/demo/pad.wav out/demo/pad-mine.wav --preset "Slow Lush Sweep" --set Rate=0.2
```

`--preset` takes an installed preset's name or a `.vstpreset` file; `--set`
applies on top of it.

A preset sets the sound parameters only. "VIEW" and "Scale GUI" choose what
the editor shows: an LV2 preset leaves them out, so LV2 hosts keep them as
you have them. A `.vstpreset` holds the plug-in's whole state, which has a
value for every parameter, so loading one in a VST3 host also shows the
left unit's view ("VIEW" "Left") at the "Normal" size ("Scale GUI"). Sound
parameters a preset does not name are at their defaults (see
[parameters.md](parameters.md)).

The delay sweep of both units over four seconds, for every preset (the
left unit solid, the right one dashed):

![The two units' delay sweep of every preset](images/preset-sweeps.png)

## The presets

)";

// 0.22 Hz, 12 %, 9 mSec, "Tri": a setting as the data file writes it, with
// the parameter's unit, a list entry quoted as the plug-in shows it.
std::string withUnit (const PluginParameter& parameter, const std::string& value)
{
    // A list value is an entry name, so it is quoted and gets no unit. Other values get the unit
    // after one space, e.g. "3" with "mSec" gives "3 mSec", or stay bare when the parameter has
    // none.
    if (parameter.kind == kUnsignedListParameter)
        return "\"" + value + "\"";
    if (parameter.units.empty ())
        return value;
    return value + " " + parameter.units;
}

// Returns nullptr when no registry entry has this name; the caller then prints the raw value.
const PluginParameter* parameterNamed (const PluginBase& kernel, const std::string& name)
{
    for (const PluginParameter* parameter : kernel.registry)
        if (parameter && parameter->controlName == name)
            return parameter;
    return nullptr;
}

} // namespace

// Two passes over the presets in library order: first one summary table row each, then one section
// each with its settings.
std::string presetsMarkdown (const std::vector<LibraryPreset>& presets, const PluginBase& kernel)
{
    std::string md = kIntroduction;
    md += "| preset | category | purpose |\n|---|---|---|\n";
    for (const LibraryPreset& preset : presets)
        md += "| " + preset.name + " | " + preset.category + " | " + preset.purpose + " |\n";
    for (const LibraryPreset& preset : presets)
    {
        md += "\n### " + preset.name + "\n\n" + preset.purpose + " (" + preset.category + ")\n\n";
        std::string values;
        for (const auto& [name, value] : preset.settings)
        {
            const PluginParameter* parameter = parameterNamed (kernel, name);
            // Joins the settings with ", " in data file order, e.g. Rate=0.22 with unit Hz gives
            // "\"Rate\" 0.22 Hz". A preset without settings gets just ".".
            values += (values.empty () ? "" : ", ") + std::string ("\"") + name + "\" " +
                      (parameter ? withUnit (*parameter, value) : value);
        }
        md += values + ".\n";
        // The note appears when the preset lists fewer layouts than are known. The comparison is
        // by count.
        if (preset.layouts.size () < presetLayouts ().size ())
        {
            std::string layouts;
            for (const std::string& layout : preset.layouts)
                layouts += (layouts.empty () ? "" : ", ") + layout;
            md += "\nAs an LV2 preset for the " + layouts + " plug-ins only: its sound needs both units.\n";
        }
    }
    return md;
}
