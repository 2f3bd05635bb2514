// SPDX-License-Identifier: GPL-3.0-or-later
#include "vst3plugin.h"

#include "guipluginconnector.h"
#include "plugineditor.h"

#include <algorithm>
#include <cstring>

namespace Steinberg {
namespace Vst {
namespace Oriel {

IPlugView* PLUGIN_API VST3Plugin::createView(FIDString name)
{
    // Only the editor view type is served, and only while a kernel exists, so no editor is created
    // outside initialize..terminate.
    if (!kernel || !name || std::strcmp(name, ViewType::kEditor) != 0)
        return nullptr;
    try {
        // A failed construction becomes a null view, so no exception crosses the host interface.
        return new PluginEditor("PluginGUI.uidesc", this);
    } catch (...) {
        return nullptr;
    }
}

void VST3Plugin::createGuiConnector()
{
    guiConnector = new GUIPluginConnector(kernel, this);
}

void VST3Plugin::deleteGuiConnector()
{
    delete guiConnector;
    guiConnector = nullptr;
}

void VST3Plugin::editorOpened(PluginEditor* editor)
{
    editors.push_back(editor);
}

void VST3Plugin::editorClosed(PluginEditor* editor)
{
    // The remove-erase drops every copy of the pointer, so an editor registered twice is still
    // fully forgotten.
    editors.erase(std::remove(editors.begin(), editors.end(), editor), editors.end());
}

void VST3Plugin::removeEditors()
{
    // An editor outliving the kernel must not keep reaching it.
    const auto open = editors;
    // The loop walks a copy, so an editor that signs out through editorClosed during removed()
    // cannot invalidate it.
    for (PluginEditor* editor : open)
        editor->removed();
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
