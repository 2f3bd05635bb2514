// SPDX-License-Identifier: GPL-3.0-or-later
// On Linux the module carries the editor's files (the assembled UI
// description and the double-resolution bitmaps) as byte arrays generated at
// build time, and lends them to the toolkit's resource registry by their file
// names (on Windows the same files are resources of the module).

#include "editorresources.h"
#include "embeddedfiles.h"

#include "vstgui/cresourcedescription.h"

namespace {

// Only the user-interface thread registers and unregisters.
int registrations = 0;

} // namespace

void registerEditorResources()
{
    if (registrations++ > 0)
        return;
    for (std::size_t i = 0; i < editorResourceFilesCount; ++i)
        VSTGUI::registerResource(editorResourceFiles[i].name, editorResourceFiles[i].data, editorResourceFiles[i].size);
}

void unregisterEditorResources()
{
    if (registrations == 0 || --registrations > 0)
        return;
    for (std::size_t i = 0; i < editorResourceFilesCount; ++i)
        VSTGUI::unregisterResource(editorResourceFiles[i].name);
}
