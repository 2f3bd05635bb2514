// SPDX-License-Identifier: GPL-3.0-or-later
// The editor as an LV2 UI, loaded from the built bundle by a minimal host
// of the test's own, in windows of a private X server: what it draws next
// to the VST3 editor, what it writes for a drag, how port events, GUI
// sizes and the host's scale factor reach it, and how it opens and closes.
#include "hostededitor.h"
#include "lv2uihost.h"
#include "support/hostedplugin.h"

#include "pluginkernel/plugincore.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <thread>

using namespace Lv2UiTest;
using EditorTest::HostWindow;

namespace {

// The URI the UI descriptor is expected to report.
constexpr const char* kUiUri = "http://orbrook.audio/plugins/brisvan/ui";
constexpr uint32_t kRateId = PluginCore::kRate;

// The port of a kernel parameter: its registry index.
uint32_t portOf(uint32_t controlId)
{
    // Registry order is port order, so the index found is the port number; ~0u means no parameter
    // has that control id.
    const auto parameters = PluginCore().copyParameters(false);
    for (uint32_t i = 0; i < parameters.size(); ++i)
        if (parameters[i]->controlId == controlId)
            return i;
    return ~0u;
}

// Share of pixels whose colour differs by more than a little.
double differing(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
{
    // Different sizes or empty captures count as entirely different.
    if (a.size() != b.size() || a.empty())
        return 1.0;
    size_t count = 0;
    for (size_t i = 0; i < a.size(); ++i)
        for (int shift : {0, 8, 16})
            if (std::abs(static_cast<int>((a[i] >> shift) & 0xFF) - static_cast<int>((b[i] >> shift) & 0xFF)) > 8) {
                ++count;
                break;
            }
    return static_cast<double>(count) / static_cast<double>(a.size());
}

// The segmented view switch along the bottom: the chosen segment is dark
// grey, the others light (as the VST3 editor tests read it).
bool viewSwitchDrawn(HostWindow& host, int originX)
{
    for (int i = 0; i < 4; ++i) {
        // Samples each of the four segments 6 pixels into it on row 684: x offsets 226, 288, 351
        // and 413, the halves truncated.
        const EditorTest::Rgb p = host.pixel(originX + static_cast<int>(220 + 62.5 * i + 6), 684);
        const int expected = i == 0 ? 100 : 200;
        // The first segment must read about 100 and the rest about 200 in every channel, within
        // 24.
        if (std::abs(p.r - expected) > 24 || std::abs(p.g - expected) > 24 || std::abs(p.b - expected) > 24)
            return false;
    }
    return true;
}

// What the VST3 editor draws and sends for the same drag, as the reference.
struct Vst3Reference
{
    std::vector<uint32_t> picture;
    double dragPlainValue = 0.0;
};

class Lv2Ui : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(host.ok()) << HostWindow::server().error();
        std::string error;
        ASSERT_TRUE(uiDescriptor(error)) << error;
    }

    std::unique_ptr<HostedUi> open(HostedUi::Options options = {})
    {
        if (!options.parent)
            options.parent = host.parentHandle();
        return std::make_unique<HostedUi>(options);
    }
    // Idles the UIs as a host does, until done or the limit.
    bool runUntil(const std::vector<HostedUi*>& uis, const std::function<bool()>& done, int limitMs = 10000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
        // At the deadline done() is checked once more, so a condition met during the last idle
        // still passes.
        while (!done()) {
            if (std::chrono::steady_clock::now() >= end)
                return done();
            idleOnce(uis);
        }
        return true;
    }
    void pump(const std::vector<HostedUi*>& uis, int ms)
    {
        // A condition that never holds makes this idle for the full time; the result is ignored.
        runUntil(uis, [] { return false; }, ms);
    }
    void idleOnce(const std::vector<HostedUi*>& uis)
    {
        for (HostedUi* ui : uis)
            ui->idle();
        // Five milliseconds between rounds keeps the loop from spinning while the UIs draw.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    bool drawn(HostedUi& ui, int originX = 0)
    {
        return runUntil({&ui}, [&] { return viewSwitchDrawn(host, originX); });
    }
    // A mouse drag at parent coordinates, the UIs idling between steps.
    void drag(const std::vector<HostedUi*>& uis, int x, int fromY, int toY)
    {
        Display* display = host.hostDisplay();
        XTestFakeMotionEvent(display, DefaultScreen(display), x, fromY, CurrentTime);
        XTestFakeButtonEvent(display, 1, True, CurrentTime);
        XFlush(display);
        pump(uis, 30);
        // The pointer moves in eight equal steps with integer division: from 150 to 90 the first
        // step lands on 143 (150 − 7) and the last exactly on toY.
        for (int i = 1; i <= 8; ++i) {
            XTestFakeMotionEvent(display, DefaultScreen(display), x, fromY + (toY - fromY) * i / 8, CurrentTime);
            XFlush(display);
            pump(uis, 20);
        }
        XTestFakeButtonEvent(display, 1, False, CurrentTime);
        XFlush(display);
        pump(uis, 100);
    }
    std::vector<HostedUi::Write> writesTo(const HostedUi& ui, uint32_t port)
    {
        std::vector<HostedUi::Write> found;
        for (const auto& write : ui.writes)
            if (write.port == port)
                found.push_back(write);
        return found;
    }

    // The VST3 editor in a window of its own at the same place: its picture
    // at rest and the plain value of its last edit for the knob drag.
    static const Vst3Reference& vst3Reference()
    {
        // Built once on first use and shared by every test; if the window or plug-in is not ready
        // it stays empty, which the test using it asserts against.
        static const Vst3Reference reference = [] {
            Vst3Reference result;
            HostWindow window{1200, 1100};
            HostedPlugin plugin;
            EditorTest::HostPlugFrame frame{window.loop()};
            EditorTest::EditRecorder recorder;
            if (!window.ok() || !plugin.ready())
                return result;
            plugin.controller()->setComponentHandler(&recorder);
            auto view = Steinberg::owned(plugin.controller()->createView(Steinberg::Vst::ViewType::kEditor));
            if (view && view->setFrame(&frame) == Steinberg::kResultOk &&
                view->attached(window.parentHandle(), Steinberg::kPlatformTypeX11EmbedWindowID) ==
                    Steinberg::kResultOk) {
                window.runUntil([&] { return viewSwitchDrawn(window, 0); });
                window.pump(400);
                // Captured before the drag, so the picture shows the knob at rest.
                result.picture = window.capture(0, 0, 741, 700);
                window.drag(268, 150, 268, 90);
                window.pump(100);
                // Each matching perform overwrites the value, so the last edit of the drag is
                // kept.
                for (const auto& entry : recorder.log)
                    if (entry.what == "perform" && entry.id == kRateId)
                        result.dragPlainValue = plugin.controller()->normalizedParamToPlain(kRateId, entry.value);
                view->removed();
            }
            plugin.controller()->setComponentHandler(nullptr);
            return result;
        }();
        return reference;
    }

    // Large enough that two 741-wide UIs fit side by side.
    HostWindow host{1600, 1500};
    const uint32_t ratePort = portOf(kRateId);
    const uint32_t scaleGuiPort = portOf(PluginCore::kScaleGui);
};

TEST_F(Lv2Ui, DescribesItselfAndRefusesWhatItCannotServe)
{
    std::string error;
    const LV2UI_Descriptor* descriptor = uiDescriptor(error);
    EXPECT_STREQ(descriptor->URI, kUiUri);
    EXPECT_NE(descriptor->extension_data(LV2_UI__idleInterface), nullptr);
    EXPECT_EQ(descriptor->extension_data(LV2_UI__showInterface), nullptr);
    EXPECT_EQ(descriptor->extension_data("http://example.org/nothing"), nullptr);

    HostedUi::Options withoutParent;
    withoutParent.parent = nullptr;
    // A null parent must be refused.
    EXPECT_FALSE(HostedUi(withoutParent).ok());
    for (const char* uri : {"http://orbrook.audio/plugins/brisvan/other", "", "http://example.org/plugin"}) {
        HostedUi::Options foreign;
        foreign.parent = host.parentHandle();
        foreign.pluginUri = uri;
        EXPECT_FALSE(HostedUi(foreign).ok()) << uri;
    }
    // child() is 0 when nothing is embedded in the parent window.
    EXPECT_EQ(host.child(), 0u) << "a refused UI leaves no window behind";
}

TEST_F(Lv2Ui, OpensAt741By700DrawingWhatTheVst3EditorDrawsAndWritesWhatItSends)
{
    const Vst3Reference& reference = vst3Reference();
    ASSERT_FALSE(reference.picture.empty());

    auto ui = open();
    ASSERT_TRUE(ui->ok());
    ASSERT_TRUE(drawn(*ui));
    ASSERT_FALSE(ui->resizes.empty());
    EXPECT_EQ(ui->resizes.back().width, 741);
    EXPECT_EQ(ui->resizes.back().height, 700);
    int width = 0, height = 0;
    host.childSize(width, height);
    EXPECT_EQ(width, 741);
    EXPECT_EQ(height, 700);
    EXPECT_EQ(ui->widget(), host.child());
    pump({ui.get()}, 400);
    // At most 1% of the pixels may differ from the VST3 editor's picture.
    EXPECT_LT(differing(reference.picture, host.capture(0, 0, 741, 700)), 0.01);

    // The same drag on the rate knob: one touch gesture around plain values,
    // the last one the plain value of the VST3 editor's last edit.
    drag({ui.get()}, 268, 150, 90);
    const auto writes = writesTo(*ui, ratePort);
    ASSERT_FALSE(writes.empty());
    EXPECT_EQ(writes.size(), ui->writes.size()) << "only the rate port is written";
    // The tolerance is relative: one part in 100000 of the reference value.
    EXPECT_NEAR(writes.back().value, reference.dragPlainValue, 1e-5 * std::abs(reference.dragPlainValue));
    // Exactly one gesture: a grab at the start and a release at the end, both on the rate port.
    ASSERT_EQ(ui->touches.size(), 2u);
    EXPECT_EQ(ui->touches.front().port, ratePort);
    EXPECT_TRUE(ui->touches.front().grabbed);
    EXPECT_EQ(ui->touches.back().port, ratePort);
    EXPECT_FALSE(ui->touches.back().grabbed);
}

TEST_F(Lv2Ui, PortEventsMoveTheKnobAndAreNotWrittenBack)
{
    auto ui = open();
    ASSERT_TRUE(drawn(*ui));
    pump({ui.get()}, 300);
    // The rate knob's area, used as the reference for every later comparison.
    const auto knob = host.capture(230, 100, 80, 100);

    // No port of the editor's: ignored.
    ui->portEvent(9999, 9.0f);
    pump({ui.get()}, 200);
    EXPECT_LT(differing(knob, host.capture(230, 100, 80, 100)), 0.001);

    const auto parameters = PluginCore().copyParameters(false);
    // The maximum must change more than 2% of the knob area.
    ui->portEvent(ratePort, static_cast<float>(parameters[ratePort]->maxValue));
    EXPECT_TRUE(runUntil({ui.get()}, [&] { return differing(knob, host.capture(230, 100, 80, 100)) > 0.02; }));
    const auto moved = host.capture(230, 100, 80, 100);
    // Out of range and not a number: the range's end and the default.
    ui->portEvent(ratePort, 1.0e9f);
    pump({ui.get()}, 200);
    // A value far above the range draws the same as the maximum.
    EXPECT_LT(differing(moved, host.capture(230, 100, 80, 100)), 0.001);
    ui->portEvent(ratePort, std::nanf(""));
    // NaN brings back the first picture, which shows the knob at its default.
    EXPECT_TRUE(runUntil({ui.get()}, [&] { return differing(knob, host.capture(230, 100, 80, 100)) < 0.001; }));
    // Values set by the host are never written back or touched.
    EXPECT_TRUE(ui->writes.empty());
    EXPECT_TRUE(ui->touches.empty());
}

TEST_F(Lv2Ui, GuiSizeChangesAreToldThroughResize)
{
    auto ui = open();
    ASSERT_TRUE(drawn(*ui));
    // The size menu is on the options view.
    ui->portEvent(portOf(PluginCore::kView), 2.0f);
    pump({ui.get()}, 300);
    const struct {
        float index;
        int width, height;
    } steps[] = {{0, 481, 454}, {5, 1111, 1050}, {3, 741, 700}};
    for (const auto& step : steps) {
        ui->portEvent(scaleGuiPort, step.index);
        pump({ui.get()}, 100);
        ASSERT_FALSE(ui->resizes.empty());
        EXPECT_EQ(ui->resizes.back().width, step.width) << step.index;
        EXPECT_EQ(ui->resizes.back().height, step.height) << step.index;
        int width = 0, height = 0;
        host.childSize(width, height);
        EXPECT_EQ(width, step.width);
        EXPECT_EQ(height, step.height);
    }
    // Size changes arrive by port event and are reported only through resize, never as writes.
    EXPECT_TRUE(ui->writes.empty());
}

TEST_F(Lv2Ui, TheHostsScaleFactorWhenUsableElseTheDesktops)
{
    const struct {
        float factor;
        int width, height;
    } cases[] = {{2.0f, 1482, 1400}, {1.5f, 1111, 1050}, {-1.0f, 741, 700}, {std::nanf(""), 741, 700},
                 {100.0f, 741, 700}, {0.0f, 741, 700}};
    for (const auto& c : cases) {
        HostedUi::Options options;
        options.scaleFactor = c.factor;
        auto ui = open(options);
        ASSERT_TRUE(ui->ok());
        ASSERT_FALSE(ui->resizes.empty());
        EXPECT_EQ(ui->resizes.back().width, c.width) << c.factor;
        EXPECT_EQ(ui->resizes.back().height, c.height) << c.factor;
    }
}

TEST_F(Lv2Ui, OpensAndClosesTwiceInARow)
{
    for (int round = 0; round < 2; ++round) {
        auto ui = open();
        ASSERT_TRUE(ui->ok()) << round;
        ASSERT_TRUE(drawn(*ui)) << round;
        ui->close();
        host.pump(50);
        // After close the UI's window must be gone from the parent.
        EXPECT_EQ(host.child(), 0u) << "closed, the UI's window is gone";
        ui->idle(); // a host's late idle call reaches nothing
    }
}

TEST_F(Lv2Ui, TwoUisSideBySideKeepToThemselves)
{
    Display* display = host.hostDisplay();
    const Window parent = static_cast<Window>(reinterpret_cast<uintptr_t>(host.parentHandle()));
    const int secondX = 760;
    Window halves[2];
    for (int i = 0; i < 2; ++i) {
        // Two sibling parents, one at x 0 and one at x 760, each the editor's size.
        halves[i] = XCreateSimpleWindow(display, parent, i * secondX, 0, 741, 700, 0, 0, 0);
        XMapWindow(display, halves[i]);
    }
    XSync(display, False);
    HostedUi::Options options;
    options.parent = reinterpret_cast<void*>(static_cast<uintptr_t>(halves[0]));
    auto first = open(options);
    options.parent = reinterpret_cast<void*>(static_cast<uintptr_t>(halves[1]));
    // The second UI is for the mono plug-in.
    options.pluginUri = "http://orbrook.audio/plugins/brisvan/mono";
    auto second = open(options);
    ASSERT_TRUE(first->ok() && second->ok());
    const std::vector<HostedUi*> both{first.get(), second.get()};
    ASSERT_TRUE(runUntil(both, [&] { return viewSwitchDrawn(host, 0) && viewSwitchDrawn(host, secondX); }));
    pump(both, 300);

    // A drag on the second UI's knob must write only to that UI.
    drag(both, secondX + 268, 150, 90);
    EXPECT_TRUE(first->writes.empty());
    EXPECT_FALSE(writesTo(*second, ratePort).empty());

    const auto firstKnob = host.capture(230, 100, 80, 100);
    const auto secondKnob = host.capture(secondX + 230, 100, 80, 100);
    first->portEvent(ratePort, 0.0f);
    EXPECT_TRUE(runUntil(both, [&] { return differing(firstKnob, host.capture(230, 100, 80, 100)) > 0.02; }));
    // A port event on the first UI must leave the second one's knob as it was.
    EXPECT_LT(differing(secondKnob, host.capture(secondX + 230, 100, 80, 100)), 0.001);

    // One closes; the other goes on drawing what its host tells it.
    first->close();
    const auto afterClose = host.capture(secondX + 230, 100, 80, 100);
    second->portEvent(ratePort, 0.0f);
    EXPECT_TRUE(runUntil({second.get()},
                         [&] { return differing(afterClose, host.capture(secondX + 230, 100, 80, 100)) > 0.02; }));
    second->close();
    // The parents are destroyed only after both UIs have closed.
    for (Window half : halves)
        XDestroyWindow(display, half);
    XSync(display, False);
}

} // namespace
