// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Handed to initializeContext once after construction.
struct InitContext {
    // Folder of the plug-in bundle; owned by the caller, valid during the call only.
    const char* pluginFolderPath = nullptr;
};
