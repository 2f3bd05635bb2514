// SPDX-License-Identifier: GPL-3.0-or-later
#include "editordocument.h"

#include <atomic>
#include <map>
#include <mutex>

using VSTGUI::UISharedDocument;

namespace {

// Two hosts' user-interface threads may open editors at once.
std::mutex keeping;
// One reference per resource name stays here from its first successful load until
// releaseEditorDocuments() empties the map; each lookup and insert happens under `keeping`.
std::map<std::string, std::shared_ptr<const UISharedDocument>> kept;
std::atomic<int> live{0};

} // namespace

std::shared_ptr<const UISharedDocument> editorDocument(const std::string& resourceName)
{
    std::lock_guard<std::mutex> lock(keeping);
    auto found = kept.find(resourceName);
    if (found != kept.end())
        return found->second;
    auto loaded = UISharedDocument::load(VSTGUI::CResourceDescription(resourceName));
    if (!loaded)
        return nullptr;
    // The count rises before the shared pointer exists and falls in its deleter after the delete,
    // so it covers each document from load to destruction, including one held only by editors
    // after a release.
    ++live;
    std::shared_ptr<const UISharedDocument> document(loaded.release(), [](const UISharedDocument* gone) {
        delete gone;
        --live;
    });
    kept.emplace(resourceName, document);
    return document;
}

void releaseEditorDocuments()
{
    std::map<std::string, std::shared_ptr<const UISharedDocument>> released;
    {
        std::lock_guard<std::mutex> lock(keeping);
        // The swap leaves `kept` empty under the lock; the swapped-out references drop when
        // `released` goes out of scope at return.
        released.swap(kept);
    }
    // Destroyed here, outside the lock: nobody waits for that.
}

int liveEditorDocuments()
{
    return live.load();
}
