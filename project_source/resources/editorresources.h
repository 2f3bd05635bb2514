// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's resources inside the module. The editor's UI description is
// found through the toolkit by the name "PluginGUI.uidesc" while at least one
// registration is held: call registerEditorResources() when the first editor
// object is made and unregisterEditorResources() when the last one goes.
// Registrations are counted; an unregister without a matching register does
// nothing. Both run on the user-interface thread.

void registerEditorResources();
void unregisterEditorResources();
