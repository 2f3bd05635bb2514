// SPDX-License-Identifier: GPL-3.0-or-later
// The test-only module's editor resources: its own layout under the name
// the editor asks for, and the PNG bitmaps the layout's custom views name,
// each under its name + ".png" as the custom view factory looks them up.
#include "editorresources.h"

#include "vstgui/cresourcedescription.h"

#include <cstddef>

#define EMBEDDED(symbol)                                                                            \
    extern const unsigned char symbol[];                                                            \
    extern const std::size_t symbol##Size;
EMBEDDED(embeddedLayout)
EMBEDDED(embeddedProbeKnob)
EMBEDDED(embeddedProbeButton)
EMBEDDED(embeddedProbeTrack)
EMBEDDED(embeddedProbeHandle)
EMBEDDED(embeddedProbeLedOn)
EMBEDDED(embeddedProbeLedOff)
EMBEDDED(embeddedProbeNeedle)
#undef EMBEDDED

namespace {

struct Resource {
    const char* name;
    const unsigned char* data;
    const std::size_t& size;
};

const Resource resources[] = {
    {"PluginGUI.uidesc", embeddedLayout, embeddedLayoutSize},
    {"ProbeKnob.png", embeddedProbeKnob, embeddedProbeKnobSize},
    {"ProbeButton.png", embeddedProbeButton, embeddedProbeButtonSize},
    {"ProbeTrack.png", embeddedProbeTrack, embeddedProbeTrackSize},
    {"ProbeHandle.png", embeddedProbeHandle, embeddedProbeHandleSize},
    {"ProbeLedOn.png", embeddedProbeLedOn, embeddedProbeLedOnSize},
    {"ProbeLedOff.png", embeddedProbeLedOff, embeddedProbeLedOffSize},
    {"ProbeNeedle.png", embeddedProbeNeedle, embeddedProbeNeedleSize},
};

// Only the user-interface thread registers and unregisters.
int registrations = 0;

} // namespace

void registerEditorResources()
{
    if (registrations++ == 0)
        for (const auto& resource : resources)
            VSTGUI::registerResource(resource.name, resource.data, resource.size);
}

void unregisterEditorResources()
{
    if (registrations == 0)
        return;
    if (--registrations == 0)
        for (const auto& resource : resources)
            VSTGUI::unregisterResource(resource.name);
}
