// SPDX-License-Identifier: GPL-3.0-or-later
// The UI description the module's editors share: read once for all of
// them, kept between openings, and gone once the module lets it go and the
// last editor holding it has closed.
#include "fakeconnector.h"
#include "hostwindow.h"

#include "editor/editordocument.h"
#include "pluginkernel/plugincore.h"
#include "pluginkernel/plugingui.h"

#include "vstgui/platform/linux/x11frameconfig.h"

#include <gtest/gtest.h>

#include <memory>

using namespace EditorTest;

namespace {

// Joined at compile time from the fixtures folder the build defines, so both tests and every
// PluginGUI read the same path and therefore share one cached document.
const char* const kLayout = BRISVAN_EDITOR_FIXTURES "/editor.uidesc";

// Two host windows, each with its own run loop handed to the editor through its own FrameConfig.
// Both editors talk to one kernel through one fake connector.
class EditorDocument : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(hostA.ok() && hostB.ok()) << HostWindow::server().error();
        configA.runLoop = &hostA.loop();
        configB.runLoop = &hostB.loop();
        // What earlier tests left kept.
        releaseEditorDocuments();
        // Every test must start with no document alive, or the counts below would include ones
        // from earlier tests.
        ASSERT_EQ(liveEditorDocuments(), 0);
    }
    // Drops the module's hold so that a later test's SetUp finds zero again.
    void TearDown() override { releaseEditorDocuments(); }

    // The parameters are copied from the kernel for each opening. The config passed in chooses
    // which host's run loop the editor's timers and X events land on.
    bool open(PluginGUI& gui, HostWindow& host, VSTGUI::X11::FrameConfig& config)
    {
        const auto parameters = kernel.copyParameters(true);
        return gui.openGui("Editor", host.parentHandle(), &parameters, VSTGUI::PlatformType::kX11EmbedWindowID,
                           &connector, &config);
    }

    HostWindow hostA{800, 800}, hostB{800, 800};
    VSTGUI::X11::FrameConfig configA, configB;
    PluginCore kernel;
    FakeConnector connector{kernel};
};

TEST_F(EditorDocument, EditorsShareOneDocumentThatOutlivesThemUntilReleased)
{
    // Asking twice for the same path gives the same pointer. Dropping the local handle still
    // leaves the module's own hold, so the count stays at 1.
    auto document = editorDocument(kLayout);
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(editorDocument(kLayout), document);
    document = nullptr;

    auto first = std::make_unique<PluginGUI>(kLayout);
    auto second = std::make_unique<PluginGUI>(kLayout);
    ASSERT_TRUE(open(*first, hostA, configA));
    ASSERT_TRUE(open(*second, hostB, configB));
    hostA.pump(100);
    hostB.pump(100);
    // Two open editors, yet only one document is alive.
    EXPECT_EQ(liveEditorDocuments(), 1);
    second->closeGui();
    second.reset();
    first->closeGui();
    first.reset();
    // Closing and destroying both editors does not free it, because the module still holds it.
    EXPECT_EQ(liveEditorDocuments(), 1) << "kept for the next opening";

    auto reopened = std::make_unique<PluginGUI>(kLayout);
    ASSERT_TRUE(open(*reopened, hostA, configA));
    EXPECT_EQ(liveEditorDocuments(), 1) << "the same document, not read again";
    reopened.reset();

    // With no editor left, releasing the module's hold frees the document.
    releaseEditorDocuments();
    EXPECT_EQ(liveEditorDocuments(), 0);
}

TEST_F(EditorDocument, AReleaseWhileAnEditorIsOpenLetsTheDocumentGoWhenItCloses)
{
    auto gui = std::make_unique<PluginGUI>(kLayout);
    // The release drops only the module's hold; the constructed PluginGUI keeps the document
    // alive.
    releaseEditorDocuments();
    EXPECT_EQ(liveEditorDocuments(), 1) << "the editor still holds it";
    ASSERT_TRUE(open(*gui, hostA, configA));
    hostA.pump(100);
    EXPECT_EQ(gui->scaledWidth(), 741.0);

    auto next = std::make_unique<PluginGUI>(kLayout);
    // The released document is no longer cached, so this PluginGUI reads a second copy while the
    // first is still held.
    EXPECT_EQ(liveEditorDocuments(), 2) << "a new editor reads it anew";
    next.reset();
    // Both holds are gone only after the release and the destruction of the last editor.
    releaseEditorDocuments();
    gui.reset();
    EXPECT_EQ(liveEditorDocuments(), 0);
    // An unreadable path gives null and leaves nothing counted.
    EXPECT_EQ(editorDocument("/nonexistent/none.uidesc"), nullptr);
    EXPECT_EQ(liveEditorDocuments(), 0);
}

} // namespace
