// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The editor's UI description, read and its bitmaps decoded once for the
// module, and shared by every editor of every plug-in instance on whichever
// thread each runs: a second editor, or the same one opened again, reads
// and decodes nothing. The module keeps a document from the first request
// until releaseEditorDocuments() (the module's exit; an LV2 UI library's
// unload takes it with the library's other static objects). Editors hold a
// reference of their own, so a release while one is open lets the document
// go when the last of them does.

#include "vstgui/uidescription/uishareddocument.h"

#include <memory>
#include <string>

// The document of that resource name (found through the toolkit's
// resources); null when there is none that reads.
std::shared_ptr<const VSTGUI::UISharedDocument> editorDocument(const std::string& resourceName);
void releaseEditorDocuments();
// The documents alive, kept by the module or by editors.
int liveEditorDocuments();
