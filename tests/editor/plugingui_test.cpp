// SPDX-License-Identifier: GPL-3.0-or-later
// The GUI controller on a small stand-in layout, embedded in a window of a
// private X server: what it builds, what it tells the plug-in side, and
// how controls follow values from both sides.
#include "fakeconnector.h"
#include "hostwindow.h"

#include "pluginkernel/plugincore.h"
#include "pluginkernel/plugingui.h"

#include "vstgui/cframe.h"
#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/csegmentbutton.h"
#include "vstgui/controls/cslider.h"
#include "vstgui/controls/ctextedit.h"
#include "vstgui/platform/linux/x11frameconfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace VSTGUI;
using namespace EditorTest;

namespace {

// The first control of this class and tag in the view tree.
template <class T>
T* findControl(CView* view, int32 tag)
{
    // The search is depth-first with the parent before its children, so the first match in tree
    // order wins; a view that is neither a match nor a container ends its branch.
    if (auto* control = dynamic_cast<T*>(view); control && control->getTag() == tag)
        return control;
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            if (T* found = findControl<T>(container->getView(i), tag))
                return found;
    return nullptr;
}

class PluginGuiTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body and reports the server's error.
        ASSERT_TRUE(host.ok()) << HostWindow::server().error();
        // The editor's timers and event handlers go on the host window's loop, so they run only
        // while a test pumps it.
        config.runLoop = &host.loop();
        gui = std::make_unique<PluginGUI>(BRISVAN_EDITOR_FIXTURES "/editor.uidesc");
    }
    void TearDown() override
    {
        // Closing here ends any open gesture and removes the editor's timers before the fixture's
        // members are destroyed.
        if (gui)
            gui->closeGui();
    }

    bool open()
    {
        const auto parameters = kernel.copyParameters(true);
        // Opens the "Editor" template into the host's parent window as an X11 embed, reporting to
        // the fake connector.
        return gui->openGui("Editor", host.parentHandle(), &parameters,
                            PlatformType::kX11EmbedWindowID, &connector, &config);
    }
    template <class T>
    T* control(int32 tag)
    {
        return findControl<T>(gui->getFrame(), tag);
    }
    // Shows a view by its index, as a click on the segmented button would.
    void showView(int index)
    {
        auto* segments = control<CSegmentButton>(29);
        ASSERT_NE(segments, nullptr);
        // The begin, change, end order matches a click, and the pump gives the editor time to
        // build the newly shown view.
        segments->beginEdit();
        segments->setValue(static_cast<float>(index));
        segments->valueChanged();
        segments->endEdit();
        host.pump(100);
    }
    // A value typed into a field and committed.
    void type(CTextEdit* field, const std::string& text)
    {
        // Setting the text and calling valueChanged inside a begin and end pair commits it as a
        // finished entry.
        field->setText(text);
        field->beginEdit();
        field->valueChanged();
        field->endEdit();
    }
    std::vector<std::string> logAfterOpening() const
    {
        // Drops the "opened" entry, so the log must hold at least one entry, which a successful
        // open provides.
        std::vector<std::string> after(connector.log.begin() + 1, connector.log.end());
        return after;
    }

    // Members are destroyed in reverse order, so the GUI goes before the connector, kernel and
    // host window it uses.
    HostWindow host{800, 800};
    X11::FrameConfig config;
    PluginCore kernel;
    FakeConnector connector{kernel};
    std::unique_ptr<PluginGUI> gui;
};

TEST_F(PluginGuiTest, OpensTheTemplateAtItsSizeThenTellsTheKernelAndTicksUntilClosed)
{
    ASSERT_TRUE(open());
    CRect size;
    gui->getFrame()->getSize(size);
    EXPECT_EQ(size.getWidth(), 741);
    EXPECT_EQ(size.getHeight(), 700);
    EXPECT_EQ(connector.log, std::vector<std::string>{"opened"});
    EXPECT_EQ(gui->getKnobMode(), kLinearMode);

    EXPECT_TRUE(host.runUntil([&] { return connector.ticks >= 3; }));
    gui->closeGui();
    EXPECT_EQ(connector.log.back(), "closing");
    EXPECT_EQ(gui->getFrame(), nullptr);
    // After closing, no more ticks arrive and no timer or event handler is left on the loop.
    const int ticks = connector.ticks;
    host.pump(200);
    EXPECT_EQ(connector.ticks, ticks);
    EXPECT_EQ(host.loop().timerCount(), 0u);
    EXPECT_EQ(host.loop().eventHandlerCount(), 0u);
}

TEST_F(PluginGuiTest, OpensOnTheViewThatTheViewParameterNames)
{
    // A normalized 2/3 reads as index 2 of the segmented button, and the view it opens holds the
    // size menu.
    connector.values[29] = 2.0 / 3.0;
    ASSERT_TRUE(open());
    host.pump(100);
    EXPECT_NE(control<COptionMenu>(PluginGUI::kScaleGuiSizeId), nullptr);
    EXPECT_EQ(control<CSegmentButton>(29)->getValue(), 2.0f);
}

TEST_F(PluginGuiTest, AGestureReachesThePluginBetweenBeginAndEndAndTheValueFieldFollows)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* slider = control<CSlider>(1);
    auto* field = control<CTextEdit>(1);
    ASSERT_TRUE(slider && field);
    EXPECT_EQ(field->getText(), "0.18 Hz");

    slider->beginEdit();
    slider->setValueNormalized(0.5f);
    slider->valueChanged();
    slider->setValueNormalized(1.0f);
    slider->valueChanged();
    slider->endEdit();

    const auto log = logAfterOpening();
    ASSERT_EQ(log.size(), 4u);
    EXPECT_EQ(log[0], "begin 1");
    // Only the prefix of the halfway entry is checked; the full-scale step reads as actual 1.25,
    // normalized 1.
    EXPECT_EQ(log[1].rfind("edit 1 ", 0), 0u);
    EXPECT_EQ(log[2], "edit 1 1.25 1");
    EXPECT_EQ(log[3], "end 1");
    EXPECT_EQ(field->getText(), "1.25 Hz");
}

TEST_F(PluginGuiTest, AChangeOutsideAGestureGetsItsOwnBeginAndEnd)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* slider = control<CSlider>(1);
    ASSERT_NE(slider, nullptr);
    // Without a beginEdit, the change is wrapped in a begin and an end of its own.
    slider->setValueNormalized(1.0f);
    slider->valueChanged();
    EXPECT_EQ(logAfterOpening(), (std::vector<std::string>{"begin 1", "edit 1 1.25 1", "end 1"}));
}

TEST_F(PluginGuiTest, ClosingInTheMiddleOfAGestureEndsIt)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* slider = control<CSlider>(1);
    ASSERT_NE(slider, nullptr);
    slider->beginEdit();
    slider->setValueNormalized(1.0f);
    slider->valueChanged();
    gui->closeGui();
    // Closing emits the pending end, so begin and end still pair up.
    EXPECT_EQ(connector.entries("begin").size(), 1u);
    EXPECT_EQ(connector.entries("end"), std::vector<std::string>{"end 1"});
}

TEST_F(PluginGuiTest, AValueFromThePluginSideIsDroppedWhileTheUserDrags)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* slider = control<CSlider>(1);
    auto* field = control<CTextEdit>(1);
    ControlBinding* binding = gui->findBinding(1);
    ASSERT_TRUE(slider && field && binding);
    slider->beginEdit();
    // setValueNormalized alone sends nothing, and the value from the plug-in side that arrives
    // mid-gesture changes neither the slider, the field nor the binding.
    slider->setValueNormalized(0.25f);
    binding->setActualValue(1.0, nullptr);
    EXPECT_EQ(slider->getValueNormalized(), 0.25f);
    EXPECT_EQ(field->getText(), "0.18 Hz");
    EXPECT_FLOAT_EQ(binding->actualValue(), 0.18f);
    slider->endEdit();

    // Once the gesture has ended, the same value is taken and shown with two decimals.
    binding->setActualValue(1.0, nullptr);
    EXPECT_EQ(field->getText(), "1.00 Hz");
}

// Depth: 0 to 100 %, 50 by default.
TEST_F(PluginGuiTest, TypedNumbersFollowTheTextEntryRules)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* field = control<CTextEdit>(2);
    ASSERT_NE(field, nullptr);
    // Each case types into the field as the previous one left it, so a rejected entry keeps the
    // last accepted text. "abc" keeps the default 50.00 %, and "-0", "1e999", "nan" and the empty
    // text keep 0.00 %. Out-of-range numbers are accepted and clamped, so 150 shows 100.00 % and
    // -7 shows 0.00 %.
    const struct {
        const char* typed;
        bool accepted;
        const char* shown;
    } cases[] = {{"abc", false, "50.00 %"},        {"0abc", true, "0.00 %"},
                 {"-0", false, "0.00 %"},          {"150", true, "100.00 %"},
                 {"42.125", true, "42.12 %"},      {"-7", true, "0.00 %"},
                 {"1e999", false, "0.00 %"},       {"nan", false, "0.00 %"},
                 {"", false, "0.00 %"},            {"12", true, "12.00 %"}};
    size_t edits = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        type(field, c.typed);
        EXPECT_EQ(field->getText(), c.shown);
        edits += c.accepted;
        // The edit count grows by one for each accepted case and stays put for each rejected one.
        EXPECT_EQ(connector.entries("edit").size(), edits);
    }
}

TEST_F(PluginGuiTest, PickingAGuiSizeRescalesAndTellsThePlugin)
{
    connector.values[29] = 2.0 / 3.0;
    ASSERT_TRUE(open());
    FakeWindowFrame window;
    gui->setWindowFrame(&window);
    host.pump(100);
    auto* menu = control<COptionMenu>(PluginGUI::kScaleGuiSizeId);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->getNbEntries(), 6);
    EXPECT_EQ(menu->getEntry(4)->getTitle(), "Large");

    // Sizes are the template's 741 by 700 times the scale, truncated by the int casts. A scale of
    // 1.25 gives 926.25 by 875, read as 926 by 875, and 0.65f gives 481.65 by about 454.99998,
    // read as 481 by 454. The normalized value sent is the index over 5, so index 4 sends 0.8.
    const struct {
        int index;
        int width, height;
        const char* sent;
    } cases[] = {{4, 926, 875, "edit 131077 4 0.8"},
                 {5, 1111, 1050, "edit 131077 5 1"},
                 {0, 481, 454, "edit 131077 0 0"},
                 {3, 741, 700, "edit 131077 3 0.6"}};
    for (const auto& c : cases) {
        // Selecting an entry resizes both the host window frame and the editor's frame to the same
        // size, and reports the index through the connector.
        menu->selectEntry(c.index);
        EXPECT_EQ(static_cast<int>(window.width), c.width) << c.index;
        EXPECT_EQ(static_cast<int>(window.height), c.height) << c.index;
        CRect size;
        gui->getFrame()->getSize(size);
        EXPECT_EQ(static_cast<int>(size.getWidth()), c.width) << c.index;
        EXPECT_EQ(connector.entries("edit").back(), c.sent);
    }
}

TEST_F(PluginGuiTest, ScaleIndicesOutsideTheListGiveFullSize)
{
    ASSERT_TRUE(open());
    // An index outside 0 to 5 falls back to a scale of 1, the same as index 3.
    for (int index : {7, -1, 3}) {
        gui->applyGuiScale(index);
        EXPECT_EQ(gui->getScaleFactor(), 1.0) << index;
    }
    gui->applyGuiScale(0);
    // The factor is the float 0.65f widened to double, not the double 0.65.
    EXPECT_EQ(gui->getScaleFactor(), static_cast<double>(0.65f));
}

TEST_F(PluginGuiTest, AViewShownLaterTakesThePluginsCurrentValues)
{
    ASSERT_TRUE(open());
    host.pump(100);
    // The slider for tag 11 is not built until its view is shown, so the value set afterwards can
    // only reach it through a fresh read.
    EXPECT_EQ(control<CSlider>(11), nullptr);
    connector.values[11] = 0.9;
    showView(1);
    auto* slider = control<CSlider>(11);
    ASSERT_NE(slider, nullptr);
    EXPECT_NEAR(slider->getValueNormalized(), 0.9f, 1e-6);
}

TEST_F(PluginGuiTest, NonFiniteValuesNeverReachAControl)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* slider = control<CSlider>(1);
    auto* field = control<CTextEdit>(1);
    ASSERT_TRUE(slider && field);
    const float before = slider->getValue();
    // NaN and infinity are tried three ways: a refresh from the plug-in, an actual value and a
    // normalized value. Each time the slider and the field keep their starting state.
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        connector.values[1] = bad;
        gui->refreshFromPlugin(1);
        gui->findBinding(1)->setActualValue(bad, nullptr);
        gui->findBinding(1)->setFromNormalized(static_cast<float>(bad), nullptr);
        EXPECT_EQ(slider->getValue(), before);
        EXPECT_EQ(field->getText(), "0.18 Hz");
    }
}

TEST_F(PluginGuiTest, ThePresetSwitchSpringsBackAndSendsNothing)
{
    ASSERT_TRUE(open());
    host.pump(100);
    auto* button = control<CControl>(PluginGUI::kWritePresetFileId);
    ASSERT_NE(button, nullptr);
    button->setValue(1.0f);
    button->valueChanged();
    // The switch returns to 0 at once, and no parameter edit is logged.
    EXPECT_EQ(button->getValue(), 0.0f);
    EXPECT_TRUE(connector.entries("edit").empty());
}

TEST_F(PluginGuiTest, ADescriptionThatCannotBeReadFailsToOpen)
{
    gui = std::make_unique<PluginGUI>("no-such-description.uidesc");
    // A description that cannot be read fails before any message is sent or any timer is added,
    // and no frame is left behind.
    EXPECT_FALSE(open());
    EXPECT_EQ(gui->getFrame(), nullptr);
    EXPECT_TRUE(connector.log.empty());
    EXPECT_EQ(host.loop().timerCount(), 0u);
}

} // namespace
