// SPDX-License-Identifier: GPL-3.0-or-later
// The plug-in's editor through the built module, embedded as a Linux host
// embeds it: a top-level window on a private X server, the host's run loop
// offered by its IPlugFrame, synthetic mouse and keyboard input, and a few
// sampled pixels of the real layout.
#include "hostededitor.h"
#include "support/hostedplugin.h"

#include "pluginterfaces/gui/iplugview.h"

#include <X11/keysym.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace EditorTest;

namespace {

// Parameter IDs as the controller numbers them. kView's normalized value is segment index / 3, and
// kScaleGui's is menu index / 5.
constexpr ParamID kRate = 1, kDepth = 2, kOffOn = 39, kView = 29, kRateR = 11, kScaleGui = 131077;

// Each channel must lie within the tolerance on its own, so a pixel off by 25 in one channel fails
// at the default of 24.
bool near(const Rgb& pixel, int r, int g, int b, int tolerance = 24)
{
    return std::abs(pixel.r - r) <= tolerance && std::abs(pixel.g - g) <= tolerance &&
           std::abs(pixel.b - b) <= tolerance;
}

// Share of pixels that differ between two captures of one rectangle.
double differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    // Captures of unequal size, or empty ones, count as entirely different. Otherwise, for
    // example, 15 changed pixels out of 1000 give 0.015.
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        count += a[i] != b[i];
    return static_cast<double>(count) / static_cast<double>(a.size());
}

// The host window is 1200 by 1100 so that the largest scaled editor, 1111 by 1050, fits inside it.
// The recorder sees every edit gesture from SetUp until TearDown, which closes the view before
// unhooking it.
class EditorView : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.ok()) << HostWindow::server().error();
        ASSERT_TRUE(plugin.ready()) << plugin.error();
        plugin.controller()->setComponentHandler(&recorder);
    }
    void TearDown() override
    {
        close();
        plugin.controller()->setComponentHandler(nullptr);
    }

    // owned() adopts the reference that createView returns, so releasing the IPtr frees the view.
    IPtr<IPlugView> create()
    {
        return owned(plugin.controller()->createView(ViewType::kEditor));
    }
    // Opens the editor and waits for its first picture.
    void open()
    {
        // setFrame comes before attached so that the editor has its frame, and with it the host's
        // run loop, when it builds. The wait turns kView into a segment index, e.g. 2/3 × 3 = 2.
        view = create();
        ASSERT_TRUE(view);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        ASSERT_TRUE(host.runUntil([&] { return segmentHighlighted(value(kView) * 3.0); }))
            << "the editor draws its view switch";
    }
    void close()
    {
        // Closing is a no-op without a view, so TearDown also works after a test that has already
        // closed or dropped its view.
        if (!view)
            return;
        view->removed();
        view = nullptr;
    }
    double value(ParamID id) { return plugin.controller()->getParamNormalized(id); }
    void hostSets(ParamID id, double normalized)
    {
        plugin.controller()->setParamNormalized(id, normalized);
    }

    // The segmented view switch along the bottom: 250 points in four segments
    // from x 220, y 680; the chosen one is filled dark grey, the others light.
    int segmentX(int index) const { return static_cast<int>((220 + 62.5 * index + 6) * scale); }
    // Both coordinates follow the editor's scale. At scale 1, segment 2 is sampled at x = 220 +
    // 125 + 6 = 351; at 1.5, that becomes 526. y 684 lies just inside the switch's top edge at
    // 680.
    int segmentY() const { return static_cast<int>(684 * scale); }
    bool segmentHighlighted(double index)
    {
        // Rounding absorbs float error, so 1.9999 still selects segment 2.
        const int chosen = static_cast<int>(std::lround(index));
        for (int i = 0; i < 4; ++i) {
            const Rgb p = host.pixel(segmentX(i), segmentY());
            // The chosen segment must read near grey 100 and each other segment near 200; any
            // mismatch means it has not been drawn yet.
            if (i == chosen ? !near(p, 100, 100, 100) : !near(p, 200, 200, 200))
                return false;
        }
        return true;
    }
    void waitForView(int index)
    {
        ASSERT_TRUE(host.runUntil([&] { return segmentHighlighted(index); })) << "view " << index;
        // The highlight shows up before the fade ends, so the extra pump lets the pixels settle
        // before they are compared.
        host.pump(250); // the switch's fade
    }

    HostWindow host{1200, 1100};
    HostedPlugin plugin;
    HostPlugFrame frame{host.loop()};
    EditRecorder recorder;
    IPtr<IPlugView> view;
    // This is raised to 1.5 once the editor has grown, so that the segment coordinates match the
    // scaled picture.
    double scale = 1.0;
};

TEST_F(EditorView, AnswersOnlyTheX11PlatformTypeAndKnowsItsSizeBeforeAttaching)
{
    auto editor = create();
    ASSERT_TRUE(editor);
    // Only the exact platform string is accepted; the lowercase spelling and the empty string are
    // refused.
    EXPECT_EQ(editor->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultTrue);
    for (FIDString other : {kPlatformTypeHWND, "x11embedwindowid", ""})
        EXPECT_EQ(editor->isPlatformTypeSupported(other), kResultFalse) << other;
    ViewRect size;
    // The size is known before any parent window exists.
    EXPECT_EQ(editor->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 741);
    EXPECT_EQ(size.getHeight(), 700);
    EXPECT_EQ(editor->getSize(nullptr), kInvalidArgument);
    EXPECT_EQ(editor->attached(host.parentHandle(), kPlatformTypeHWND), kInvalidArgument);
    EXPECT_EQ(editor->canResize(), kResultFalse);
    // Only the standard editor view type yields a view; other names and null yield none.
    EXPECT_EQ(plugin.controller()->createView("Editor"), nullptr);
    EXPECT_EQ(plugin.controller()->createView(nullptr), nullptr);
}

TEST_F(EditorView, OpensAt741By700OnTheLeftView)
{
    open();
    // frame.resizes records the editor's resize requests, and the last one is the size it settled
    // on.
    ASSERT_FALSE(frame.resizes.empty());
    EXPECT_EQ(frame.resizes.back().getWidth(), 741);
    EXPECT_EQ(frame.resizes.back().getHeight(), 700);
    int width = 0, height = 0;
    host.childSize(width, height);
    EXPECT_EQ(width, 741);
    EXPECT_EQ(height, 700);
    EXPECT_TRUE(segmentHighlighted(0));

    // The editor alone decides its size, wherever the rectangle lies.
    ViewRect proposed(10, 20, 810, 620);
    // The proposal is refused and rewritten in place: the origin stays and the size becomes 741 by
    // 700, so 10 + 741 = 751 and 20 + 700 = 720.
    EXPECT_EQ(view->checkSizeConstraint(&proposed), kResultFalse);
    EXPECT_EQ(proposed.left, 10);
    EXPECT_EQ(proposed.top, 20);
    EXPECT_EQ(proposed.right, 751);
    EXPECT_EQ(proposed.bottom, 720);
}

TEST_F(EditorView, OpensOnTheOptionsViewWhenTheViewParameterSaysSo)
{
    // Set before opening, so the first picture must already show segment 2.
    hostSets(kView, 2.0 / 3.0);
    open();
    EXPECT_TRUE(segmentHighlighted(2));
}

TEST_F(EditorView, ClickingASegmentSwitchesTheViewAndIsOneEdit)
{
    open();
    // The click lands 20 points into segment 2 and 4 below the sample row.
    host.click(segmentX(2) + 20, segmentY() + 4);
    ASSERT_TRUE(host.runUntil([&] { return std::abs(value(kView) - 2.0 / 3.0) < 1e-6; }));
    waitForView(2);
    // One click is exactly one begin, one perform and one end.
    EXPECT_EQ(recorder.gesture(kView), (std::vector<std::string>{"begin", "perform", "end"}));
}

TEST_F(EditorView, DraggingAKnobIsOneGestureAndItsValueFieldFollows)
{
    open();
    host.pump(200);
    // A snapshot of the value field under the Rate knob, taken for comparison after the drag.
    const auto field = host.capture(230, 185, 75, 15);
    const double before = value(kRate);
    // Dragging up by 60 points raises the value, with several performs inside a single gesture.
    host.drag(268, 150, 268, 90);
    ASSERT_TRUE(host.runUntil([&] { return !recorder.gesture(kRate).empty() && recorder.gesture(kRate).back() == "end"; }));
    EXPECT_EQ(recorder.gesture(kRate), (std::vector<std::string>{"begin", "perform", "end"}));
    EXPECT_GT(recorder.performs(kRate), 1);
    EXPECT_GT(value(kRate), before);
    // The field counts as redrawn once more than 1% of its pixels change.
    ASSERT_TRUE(host.runUntil([&] { return differing(field, host.capture(230, 185, 75, 15)) > 0.01; }));
}

TEST_F(EditorView, TypingIntoAValueFieldSetsAcceptedNumbersOnly)
{
    open();
    host.pump(200);
    const struct {
        const char* typed;
        double expected;
    } cases[] = {{"42", 0.42}, {"abc", 0.42}, {"150", 1.0}, {"-0", 1.0}, {"0x", 0.0}};
    for (const auto& c : cases) {
        // Each entry clicks the field again so that the typed text goes into it.
        host.click(457, 192);
        host.pump(100);
        host.typeText(c.typed);
        host.pressKey(XK_Return);
        host.pump(150);
        EXPECT_NEAR(value(kDepth), c.expected, 1e-6) << c.typed;
    }
    // Accepted entries only, each its own gesture.
    EXPECT_EQ(recorder.performs(kDepth), 3);
}

TEST_F(EditorView, TheFootSwitchTogglesOnOffAndTheLedFollowsOnEveryView)
{
    open();
    host.pump(200);
    // The LED is sampled before the foot switch at 366,487 is clicked.
    const Rgb dim = host.pixel(366, 78);
    host.click(366, 487);
    ASSERT_TRUE(host.runUntil([&] { return value(kOffOn) == 1.0; }));
    EXPECT_EQ(recorder.gesture(kOffOn), (std::vector<std::string>{"begin", "perform", "end"}));
    // This waits until the LED leaves the dim colour by more than 30 in any channel, then requires
    // its red to have risen.
    ASSERT_TRUE(host.runUntil([&] { return !near(host.pixel(366, 78), dim.r, dim.g, dim.b, 30); }));
    const Rgb lit = host.pixel(366, 78);
    EXPECT_GT(lit.r, dim.r);
    for (int index : {1, 2, 3}) {
        // Views 1 to 3 come from kView = 1/3, 2/3 and 1; on each one the LED must show the lit
        // colour to within 12.
        hostSets(kView, index / 3.0);
        waitForView(index);
        EXPECT_TRUE(host.runUntil([&] { return near(host.pixel(366, 78), lit.r, lit.g, lit.b, 12); })) << "view " << index;
    }
    // A second click turns the switch back off, and the LED returns to its dim colour.
    host.click(366, 487);
    ASSERT_TRUE(host.runUntil([&] { return value(kOffOn) == 0.0; }));
    EXPECT_TRUE(host.runUntil([&] { return near(host.pixel(366, 78), dim.r, dim.g, dim.b, 12); }));
}

TEST_F(EditorView, PickingLargeAndGiantAsksTheHostForTheScaledSizes)
{
    // The test opens on the view holding the scale menu it clicks below.
    hostSets(kView, 2.0 / 3.0);
    open();
    host.pump(200);
    const struct {
        double factor;
        int width, height;
        double index;
    } steps[] = {{1.25, 926, 875, 4}, {1.5, 1111, 1050, 5}};
    double factor = 1.0;
    for (const auto& step : steps) {
        // The menu sits at 370,180 in unscaled points. It is multiplied by the factor the previous
        // step left, because the editor is already drawn at that scale.
        host.click(static_cast<int>(370 * factor), static_cast<int>(180 * factor));
        host.pump(150);
        // Down then Return picks the next menu entry, so each step moves one size up.
        host.pressKey(XK_Down);
        host.pressKey(XK_Return);
        ASSERT_TRUE(host.runUntil([&] { return frame.resizes.back().getWidth() == step.width; }))
            << step.width;
        EXPECT_EQ(frame.resizes.back().getHeight(), step.height);
        EXPECT_NEAR(value(kScaleGui), step.index / 5.0, 1e-6);
        // The child window must follow the resize request.
        int width = 0, height = 0;
        host.pump(100);
        host.childSize(width, height);
        EXPECT_EQ(width, step.width);
        EXPECT_EQ(height, step.height);
        factor = step.factor;
    }
    scale = 1.5;
    // With scale at 1.5, this checks that the segment switch itself is drawn at the new size.
    EXPECT_TRUE(host.runUntil([&] { return segmentHighlighted(2); }));
}

TEST_F(EditorView, AHostChangeMovesTheKnobAtOnceAlsoOnAViewShownLater)
{
    open();
    host.pump(200);
    // A snapshot of the Rate knob at its default, for comparison after host changes.
    const auto knobAtDefault = host.capture(225, 110, 86, 72);
    hostSets(kRate, 1.0);
    ASSERT_TRUE(host.runUntil([&] { return differing(knobAtDefault, host.capture(225, 110, 86, 72)) > 0.01; }));
    host.pump(100);
    const auto knobAtMaximum = host.capture(225, 110, 86, 72);

    // The right unit's rate is set while its view is hidden. When view 1 appears, its knob at the
    // same place must already show the maximum.
    hostSets(kRateR, 1.0);
    hostSets(kView, 1.0 / 3.0);
    waitForView(1);
    EXPECT_TRUE(host.runUntil([&] { return differing(knobAtMaximum, host.capture(225, 110, 86, 72)) < 0.01; }));
    // And the right unit's knob follows the host while its view is shown.
    hostSets(kRateR, plugin.instance().plainToNormalized(kRateR, 0.18));
    EXPECT_TRUE(host.runUntil([&] { return differing(knobAtDefault, host.capture(225, 110, 86, 72)) < 0.01; }));
}

TEST_F(EditorView, ClosingAndReopeningKeepsTheChosenView)
{
    open();
    host.click(segmentX(2) + 20, segmentY() + 4);
    waitForView(2);
    close();
    host.pump(100);
    // Closing must take down the child window and unregister every timer and event handler from
    // the host's loop.
    EXPECT_EQ(host.child(), 0u) << "the editor's window is gone";
    EXPECT_EQ(host.loop().timerCount(), 0u);
    EXPECT_EQ(host.loop().eventHandlerCount(), 0u);
    open();
    // The chosen view survives because it is kept in kView, not in the editor.
    EXPECT_TRUE(segmentHighlighted(2));
}

TEST_F(EditorView, ADestroyedParentWindowAndALateSetFrameAreSurvived)
{
    open();
    host.pump(100);
    // The frame is cleared and the parent window destroyed before removed(). The editor must still
    // answer removed() with kResultOk and leave nothing on the loop.
    view->setFrame(nullptr);
    host.destroyParent();
    host.pump(200);
    EXPECT_EQ(view->removed(), kResultOk);
    view = nullptr;
    EXPECT_EQ(host.loop().timerCount(), 0u);
    EXPECT_EQ(host.loop().eventHandlerCount(), 0u);
}

TEST_F(EditorView, AnEditorReleasedWhileAttachedRemovesItselfFirst)
{
    open();
    host.pump(100);
    // Dropping the last reference without calling removed() must still empty the loop.
    view = nullptr;
    EXPECT_EQ(host.loop().timerCount(), 0u);
    EXPECT_EQ(host.loop().eventHandlerCount(), 0u);
    // The parameters no longer reach a dead editor.
    hostSets(kRate, 0.7);
}

} // namespace

namespace {

// Reads whitespace-separated integers until the first failure, so a missing or empty file gives an
// empty list.
std::vector<int> readKinds(const std::string& path)
{
    std::vector<int> kinds;
    std::ifstream in(path);
    int kind = 0;
    while (in >> kind)
        kinds.push_back(kind);
    return kinds;
}

// The messages a kernel hears from the editor, seen through a probe kernel
// that writes each one's kind to a file.
TEST(EditorMessages, OpenedAfterTheBuildThenTicksThenClosingLast)
{
    HostWindow host(800, 800);
    ASSERT_TRUE(host.ok());
    // The probe kernel takes its log path from the environment, so the variable is set before the
    // probe bundle is loaded.
    const std::string log = testing::TempDir() + "brisvan-gui-messages.txt";
    std::remove(log.c_str());
    setenv("BRISVAN_PROBE_GUI_LOG", log.c_str(), 1);
    HostedPlugin probe(BRISVAN_VST3_PROBE_BUNDLE);
    ASSERT_TRUE(probe.ready()) << probe.error();
    HostPlugFrame frame(host.loop());
    {
        auto view = owned(probe.controller()->createView(ViewType::kEditor));
        ASSERT_TRUE(view);
        view->setFrame(&frame);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        // Right after attached, only kind 0 is logged.
        EXPECT_EQ(readKinds(log), std::vector<int>{0}) << "opened once the view is built, no tick yet";
        // This waits until the log holds at least five kinds, so the middle has ticks to check.
        EXPECT_TRUE(host.runUntil([&] { return readKinds(log).size() >= 5; }));
        view->removed();
    }
    host.pump(200);
    unsetenv("BRISVAN_PROBE_GUI_LOG");
    const auto kinds = readKinds(log);
    ASSERT_GE(kinds.size(), 5u);
    // The log must start with 0, end with 1, and hold only 2 in between.
    EXPECT_EQ(kinds.front(), 0);
    EXPECT_EQ(kinds.back(), 1) << "nothing after closing";
    for (size_t i = 1; i + 1 < kinds.size(); ++i)
        EXPECT_EQ(kinds[i], 2) << i;
    std::remove(log.c_str());
}

} // namespace

namespace {

// Two instances' editors open at once, each in its own host window with its
// own run loop: each editor's X connection and timers sit on its own loop.
TEST(TwoEditors, EachRunsOnItsOwnHostsLoop)
{
    HostWindow hostA(800, 800), hostB(800, 800);
    ASSERT_TRUE(hostA.ok() && hostB.ok());
    HostedPlugin pluginA, pluginB;
    ASSERT_TRUE(pluginA.ready() && pluginB.ready());
    HostPlugFrame frameA(hostA.loop()), frameB(hostB.loop());
    auto viewA = owned(pluginA.controller()->createView(ViewType::kEditor));
    auto viewB = owned(pluginB.controller()->createView(ViewType::kEditor));
    ASSERT_TRUE(viewA && viewB);
    viewA->setFrame(&frameA);
    viewB->setFrame(&frameB);
    ASSERT_EQ(viewA->attached(hostA.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    // Counted after A attaches and before B does, so that B's timers cannot be included.
    const size_t timersOfOneEditor = hostA.loop().timerCount();
    ASSERT_EQ(viewB->attached(hostB.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    // Each loop carries exactly one event handler, that of its own editor's X connection.
    EXPECT_EQ(hostA.loop().eventHandlerCount(), 1u);
    EXPECT_EQ(hostB.loop().eventHandlerCount(), 1u);
    EXPECT_GE(timersOfOneEditor, 3u) << "the frame's, the editor's own and the view switch's";
    EXPECT_EQ(hostA.loop().timerCount(), timersOfOneEditor) << "the second editor takes none of the first's";
    EXPECT_EQ(hostB.loop().timerCount(), timersOfOneEditor);

    // Removing A empties A's loop and leaves B's loop as it was.
    viewA->removed();
    EXPECT_EQ(hostA.loop().eventHandlerCount(), 0u);
    EXPECT_EQ(hostA.loop().timerCount(), 0u);
    EXPECT_EQ(hostB.loop().eventHandlerCount(), 1u);
    EXPECT_EQ(hostB.loop().timerCount(), timersOfOneEditor);
    hostB.pump(120);
    viewB->removed();
    EXPECT_EQ(hostB.loop().eventHandlerCount(), 0u);
}

// Editors of two instances draw from what the module read and decoded for
// the first of them: each draws as an editor opened alone, also anew (when
// uncovered) after the other one closed, whichever closes first; and one
// opened after both closed draws so too.
TEST(TwoEditors, DrawAsOneOpenedAloneWhicheverClosesFirstAndAfterBothClosed)
{
    HostWindow hostA(800, 800), hostB(800, 800);
    ASSERT_TRUE(hostA.ok() && hostB.ok());
    HostedPlugin pluginA, pluginB;
    ASSERT_TRUE(pluginA.ready() && pluginB.ready());
    HostPlugFrame frameA(hostA.loop()), frameB(hostB.loop());
    // Raises the host window first. A view that fails to attach is dropped and returned as null.
    auto open = [](HostedPlugin& plugin, HostWindow& host, HostPlugFrame& frame) {
        host.raise();
        auto view = owned(plugin.controller()->createView(ViewType::kEditor));
        if (view) {
            view->setFrame(&frame);
            if (view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID) != kResultOk)
                view = nullptr;
        }
        return view;
    };
    // The whole editor once its view switch is drawn and its fade is over,
    // the window on top.
    auto picture = [](HostWindow& host) {
        host.raise();
        // This waits until segment 0 at x 227 reads dark and segment 1 at x 290 reads light, then
        // pumps through the fade before capturing the editor's 741 × 700 area.
        host.runUntil([&] { return near(host.pixel(227, 684), 100, 100, 100) && near(host.pixel(290, 684), 200, 200, 200); });
        host.pump(300);
        return host.capture(0, 0, 741, 700);
    };

    auto alone = open(pluginA, hostA, frameA);
    ASSERT_TRUE(alone);
    const auto reference = picture(hostA);
    alone->removed();
    alone = nullptr;

    // Both closing orders are run, each with a fresh pair of editors.
    for (const bool aClosesFirst : {true, false}) {
        auto viewA = open(pluginA, hostA, frameA);
        auto viewB = open(pluginB, hostB, frameB);
        ASSERT_TRUE(viewA && viewB);
        EXPECT_EQ(differing(picture(hostB), reference), 0.0);
        EXPECT_EQ(differing(picture(hostA), reference), 0.0);
        auto& closing = aClosesFirst ? viewA : viewB;
        HostWindow& staying = aClosesFirst ? hostB : hostA;
        closing->removed();
        closing = nullptr;
        // Raising the staying window makes it draw again, and it must match the lone editor pixel
        // for pixel.
        EXPECT_EQ(differing(picture(staying), reference), 0.0) << (aClosesFirst ? "B" : "A") << " after the other closed";
        (aClosesFirst ? viewB : viewA)->removed();
    }

    // An editor opened after both have closed must still draw exactly as the reference.
    auto again = open(pluginB, hostB, frameB);
    ASSERT_TRUE(again);
    EXPECT_EQ(differing(picture(hostB), reference), 0.0);
    again->removed();
}

} // namespace
