// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's shared UI description used from two threads at once, as two
// hosts' user-interface threads would: each makes editor objects and draws
// every bitmap through a description of its own, while one of them keeps
// letting the module's document go, so that documents are read, decoded and
// freed under the other's feet.
#include "editor/editordocument.h"
#include "pluginkernel/plugingui.h"

#include "vstgui/cbitmap.h"
#include "vstgui/cdrawcontext.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <thread>

using namespace VSTGUI;

namespace {

const char* const kDocument = "PluginGUI.uidesc";

// A digest of each bitmap's picture (at both resolutions for the small
// ones), drawn offscreen by a description of the module's document.
std::map<std::string, uint64_t> drawnBitmaps()
{
    auto document = editorDocument(kDocument);
    if (!document)
        return {};
    auto description = owned(new UIDescription(document));
    std::map<std::string, uint64_t> digests;
    for (const auto& [name, entry] : document->getDocument().bitmaps) {
        CBitmap* bitmap = description->getBitmap(name.c_str());
        if (!bitmap)
            return {};
        const double scale = bitmap->getWidth() * bitmap->getHeight() < 100000.0 ? 2.0 : 1.0;
        auto context = COffscreenContext::create(bitmap->getSize(), scale);
        if (!context)
            return {};
        context->drawBitmap(bitmap, CRect(CPoint(), bitmap->getSize()));
        context->flush();
        IPlatformBitmap* pixels = context->getBitmap()->getPlatformBitmap();
        const auto* bytes = reinterpret_cast<const uint8_t*>(pixels->getPixels());
        const size_t size = static_cast<size_t>(pixels->getBytesPerRow()) * static_cast<size_t>(pixels->getSize().y);
        uint64_t digest = 14695981039346656037ull;
        for (size_t i = 0; i < size; ++i)
            digest = (digest ^ bytes[i]) * 1099511628211ull;
        digests[name] = digest;
    }
    return digests;
}

TEST(EditorDocumentThreads, TwoThreadsMakeEditorsAndDrawWhileTheDocumentIsReleasedAndReadAgain)
{
    // An editor object holds the toolkit and the module's resources.
    auto first = std::make_unique<PluginGUI>(kDocument);
    const auto expected = drawnBitmaps();
    first.reset();
    ASSERT_GE(expected.size(), 5u);

    constexpr int kRounds = 4;
    bool alike[2][kRounds] = {};
    auto user = [&](int thread) {
        for (int round = 0; round < kRounds; ++round) {
            if (thread == 0)
                releaseEditorDocuments();
            auto editor = std::make_unique<PluginGUI>(kDocument);
            alike[thread][round] = editor->scaledWidth() == 741.0 && drawnBitmaps() == expected;
        }
    };
    std::thread other(user, 1);
    user(0);
    other.join();
    for (int thread = 0; thread < 2; ++thread)
        for (int round = 0; round < kRounds; ++round)
            EXPECT_TRUE(alike[thread][round]) << "thread " << thread << ", round " << round;

    releaseEditorDocuments();
    EXPECT_EQ(liveEditorDocuments(), 0);
}

} // namespace

