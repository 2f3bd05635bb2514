// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The files the module carries on platforms without resources in their
// binaries, generated at build time (tools/embed-file): the editor's UI
// description "PluginGUI.uidesc" and, beside it, each of its bitmaps at
// twice the pixel size as "NAME@2x.png" (NAME the bitmap's name in the
// document) for high-density screens.

#include <cstddef>

struct EmbeddedFile
{
    const char* name;
    const unsigned char* data;
    std::size_t size;
};

extern const EmbeddedFile editorResourceFiles[];
extern const std::size_t editorResourceFilesCount;
