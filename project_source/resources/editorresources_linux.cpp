// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the module carries the editor's UI description as a byte array,
// generated at build time from the assembled document, and lends it to the
// toolkit's resource registry (on Windows the same document is a "DATA"
// resource of the module).

#include "editorresources.h"

#include "vstgui/cresourcedescription.h"

#include <cstddef>

extern const unsigned char pluginGuiDescription[];
extern const std::size_t pluginGuiDescriptionSize;

namespace {

constexpr const char* kDescriptionName = "PluginGUI.uidesc";

// Only the user-interface thread registers and unregisters.
int registrations = 0;

} // namespace

void registerEditorResources()
{
    if (registrations++ == 0)
        VSTGUI::registerResource(kDescriptionName, pluginGuiDescription, pluginGuiDescriptionSize);
}

void unregisterEditorResources()
{
    if (registrations == 0)
        return;
    if (--registrations == 0)
        VSTGUI::unregisterResource(kDescriptionName);
}
