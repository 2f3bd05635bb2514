// SPDX-License-Identifier: GPL-3.0-or-later
// Every control of the custom view factory in a real editor: a test-only
// module (its kernel in viewskernel.cpp, its layout in customviews.uidesc)
// opened as a Linux host opens it, on a private X server. The kernel pushes
// data into the pushed-data views from its own thread while the test clicks
// and drags the controls and reads the window's pixels.
#include "hostededitor.h"
#include "support/hostedplugin.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>
#include <unistd.h>

// The host's run loop interface id, which the SDK's compiled sources do not
// define (the editor's tests get it from the toolkit).
namespace Steinberg {
namespace Linux {
DEF_CLASS_IID(IRunLoop)
}
}

// Read by ThreadSanitizer's runtime. Pango has fontconfig (not instrumented)
// initialised on a thread of its own while the editor already draws text;
// what happens inside fontconfig is none of this test's business.
extern "C" __attribute__((visibility("default"))) const char* __tsan_default_suppressions()
{
    return "race:libfontconfig.so.1\ncalled_from_lib:libfontconfig.so.1\n";
}

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace EditorTest;

namespace {

// Control ids of the layout.
constexpr ParamID kSwitch = 0, kKnob = 1, kKnobB = 2, kPadX = 3, kPadY = 4, kSliderV = 5, kSliderH = 6, kKick = 7,
                  kTextButton = 8, kLevel = 9, kNeedle = 10, kLink = 12;

struct Area {
    int x, y, width, height;
};
// Where the layout puts its views (the editor opens at 100 %).
constexpr Area kSwitchKnob{10, 10, 32, 32}, kCustomKnob{60, 10, 32, 32}, kKickButton{110, 10, 24, 24},
    kPressButton{150, 10, 60, 20}, kVerticalSlider{230, 10, 20, 120}, kHorizontalSlider{270, 10, 120, 20},
    kLinkButton{10, 66, 60, 20}, kLinkedKnob{90, 60, 32, 32}, kPad{10, 120, 100, 100}, kLedMeter{130, 120, 16, 100},
    kNeedleMeter{160, 120, 60, 30}, kWave{230, 150, 150, 60}, kSpectrum{230, 220, 150, 60},
    kLabel{10, 240, 150, 20}, kMenu{10, 280, 150, 20};

int centreX(const Area& area) { return area.x + area.width / 2; }
int centreY(const Area& area) { return area.y + area.height / 2; }

std::string readFile(const std::string& path)
{
    std::ifstream file(path);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// The middle of the dark pixels inside a capture's frame (the pad's handle
// on white).
bool handle(const std::vector<uint32_t>& pixels, int width, int& x, int& y)
{
    const int height = static_cast<int>(pixels.size()) / width;
    long sumX = 0, sumY = 0, count = 0;
    for (int row = 2; row < height - 2; ++row) {
        for (int column = 2; column < width - 2; ++column) {
            const uint32_t p = pixels[static_cast<size_t>(row * width + column)];
            if (((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF) < 150) {
                sumX += column;
                sumY += row;
                ++count;
            }
        }
    }
    if (count == 0)
        return false;
    x = static_cast<int>(sumX / count);
    y = static_cast<int>(sumY / count);
    return true;
}

size_t distinctColours(const std::vector<uint32_t>& pixels)
{
    return std::set<uint32_t>(pixels.begin(), pixels.end()).size();
}

class CustomViewsEditor : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        logPath = new std::string("/tmp/brisvan-views-" + std::to_string(::getpid()) + ".log");
        ::setenv("BRISVAN_VIEWS_LOG", logPath->c_str(), 1);
    }
    static void TearDownTestSuite()
    {
        std::remove(logPath->c_str());
        delete logPath;
    }

    void SetUp() override
    {
        std::remove(logPath->c_str());
        ASSERT_TRUE(host.ok()) << HostWindow::server().error();
        plugin = std::make_unique<HostedPlugin>(BRISVAN_VIEWS_BUNDLE);
        ASSERT_TRUE(plugin->ready()) << plugin->error();
        plugin->controller()->setComponentHandler(&recorder);
        view = owned(plugin->controller()->createView(ViewType::kEditor));
        ASSERT_TRUE(view);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        // The dynamic label shows the kernel's ticks once the editor draws.
        ASSERT_TRUE(host.runUntil([&] { return distinctColours(capture(kLabel)) > 1; }));
    }
    void TearDown() override
    {
        if (view)
            view->removed();
        view = nullptr;
        if (plugin)
            plugin->controller()->setComponentHandler(nullptr);
        plugin.reset();
    }

    std::vector<uint32_t> capture(const Area& area) { return host.capture(area.x, area.y, area.width, area.height); }
    // The normalized values the host heard for an id, in order.
    std::vector<double> performed(ParamID id) const
    {
        std::vector<double> values;
        for (const auto& entry : recorder.log)
            if (entry.id == id && entry.what == "perform")
                values.push_back(entry.value);
        return values;
    }
    std::vector<std::string> logLines() const
    {
        std::vector<std::string> lines;
        std::istringstream log(readFile(*logPath));
        for (std::string line; std::getline(log, line);)
            lines.push_back(line);
        return lines;
    }
    bool logged(const std::string& line) const
    {
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // The last value the host heard for an id comes to `expected` (the
    // editor may be slow to take the input).
    bool settles(ParamID id, double expected)
    {
        const bool reached = host.runUntil([&] {
            const auto values = performed(id);
            return !values.empty() && std::fabs(values.back() - expected) < 1e-3;
        });
        if (!reached)
            ADD_FAILURE() << "parameter " << id << " heard "
                          << (performed(id).empty() ? std::string("nothing") : std::to_string(performed(id).back()))
                          << ", expected " << expected;
        return reached;
    }
    // The area shows a different picture after a while.
    bool changesOverTime(const Area& area, int ms = 1500)
    {
        const auto before = capture(area);
        return host.runUntil([&] { return capture(area) != before; }, ms);
    }

    static std::string* logPath;
    HostWindow host{500, 340};
    std::unique_ptr<HostedPlugin> plugin;
    HostPlugFrame frame{host.loop()};
    EditRecorder recorder;
    IPtr<IPlugView> view;
};

std::string* CustomViewsEditor::logPath = nullptr;

} // namespace

TEST_F(CustomViewsEditor, PushedDataViewsAreAnnouncedToTheKernelAndDrawWhatItPushesFromItsThread)
{
    for (const char* line : {"added CustomWaveView", "added CustomSpectrumView", "added CustomKnobView",
                             "added Probe_Oriel_DynamicLabel", "added Probe_Oriel_DynamicMenu", "presence ok", "opened"})
        EXPECT_TRUE(logged(line)) << line << " in\n" << readFile(*logPath);

    // Levels scroll through both wave views; the knob's opacity flips; the
    // label counts the kernel's ticks; the menu shows its first entry.
    for (const Area& area : {kWave, kSpectrum, kCustomKnob, kLabel})
        EXPECT_TRUE(changesOverTime(area)) << "view at " << area.x << ", " << area.y;
    const auto wave = capture(kWave);
    const bool hasBars = std::any_of(wave.begin(), wave.end(), [](uint32_t p) {
        const int r = (p >> 16) & 0xFF, b = p & 0xFF;
        return b - r > 60;
    });
    EXPECT_TRUE(hasBars) << "the wave's blue level bars";
    EXPECT_GT(distinctColours(capture(kMenu)), 2u) << "the menu's entry text";

    view->removed();
    view = nullptr;
    EXPECT_EQ(logLines().back(), "closing");
}

TEST_F(CustomViewsEditor, ControlsDriveTheirParametersThroughTheBindings)
{
    // A switch knob moves in the steps of its four-entry list.
    host.drag(centreX(kSwitchKnob), centreY(kSwitchKnob), centreX(kSwitchKnob) + 100, 0);
    ASSERT_TRUE(settles(kSwitch, 1.0 / 3.0));
    for (double value : performed(kSwitch))
        EXPECT_NEAR(value * 3.0, std::round(value * 3.0), 1e-6) << value;

    // The "D" kick button tells on press only, the "U" text button on
    // release only.
    host.click(centreX(kKickButton), centreY(kKickButton));
    host.click(centreX(kPressButton), centreY(kPressButton));
    ASSERT_TRUE(host.runUntil([&] { return !performed(kTextButton).empty(); }));
    host.pump(200);
    EXPECT_EQ(performed(kKick), std::vector<double>{1.0});
    EXPECT_EQ(performed(kTextButton), std::vector<double>{0.0});

    // Both sliders follow a drag to their far ends.
    host.drag(centreX(kVerticalSlider), kVerticalSlider.y + 110, centreX(kVerticalSlider), kVerticalSlider.y);
    host.drag(kHorizontalSlider.x + 10, centreY(kHorizontalSlider), kHorizontalSlider.x + 120,
              centreY(kHorizontalSlider));
    EXPECT_TRUE(settles(kSliderV, 1.0));
    EXPECT_TRUE(settles(kSliderH, 1.0));

    // The pad's top-left corner: horizontal 0, vertical 1, each parameter's
    // drag one gesture for the host.
    host.drag(centreX(kPad), centreY(kPad), kPad.x, kPad.y);
    EXPECT_TRUE(settles(kPadX, 0.0));
    EXPECT_TRUE(settles(kPadY, 1.0));
    ASSERT_TRUE(host.runUntil([&] { return recorder.gesture(kPadY).size() == 3; }));
    for (ParamID id : {kPadX, kPadY})
        EXPECT_EQ(recorder.gesture(id), (std::vector<std::string>{"begin", "perform", "end"})) << id;

    // Unlinked, a knob moves alone; linked, its partner follows.
    host.drag(centreX(kLinkedKnob), centreY(kLinkedKnob), centreX(kLinkedKnob) + 20, centreY(kLinkedKnob));
    ASSERT_TRUE(settles(kKnob, 0.1));
    host.pump(200);
    EXPECT_TRUE(performed(kKnobB).empty());
    host.click(centreX(kLinkButton), centreY(kLinkButton));
    ASSERT_TRUE(settles(kLink, 1.0));
    host.drag(centreX(kLinkedKnob), centreY(kLinkedKnob), centreX(kLinkedKnob) + 40, centreY(kLinkedKnob));
    ASSERT_TRUE(settles(kKnob, 0.3));
    EXPECT_TRUE(settles(kKnobB, 0.3)) << "the linked knob follows in normalized terms";
}

TEST_F(CustomViewsEditor, HostValuesMoveThePadAndTheMeters)
{
    // The pad's handle starts at the bottom left (both parameters 0); the
    // host moves it right, keeping it at the bottom, then up.
    const auto handleIn = [&](bool right, bool top) {
        return host.runUntil([&] {
            int x = 0, y = 0;
            return handle(capture(kPad), kPad.width, x, y) && (x > kPad.width / 2) == right &&
                   (y < kPad.height / 2) == top;
        });
    };
    EXPECT_TRUE(handleIn(false, false));
    plugin->controller()->setParamNormalized(kPadX, 1.0);
    EXPECT_TRUE(handleIn(true, false)) << "bottom right";
    plugin->controller()->setParamNormalized(kPadY, 1.0);
    EXPECT_TRUE(handleIn(true, true)) << "top right";
    EXPECT_TRUE(performed(kPadX).empty() && performed(kPadY).empty()) << "nothing goes back to the host";

    // Meters are read on the editor's ticks.
    const auto leds = capture(kLedMeter);
    const auto needle = capture(kNeedleMeter);
    plugin->controller()->setParamNormalized(kLevel, 0.9);
    plugin->controller()->setParamNormalized(kNeedle, 1.0);
    EXPECT_TRUE(host.runUntil([&] { return capture(kLedMeter) != leds; })) << "LEDs light";
    EXPECT_TRUE(host.runUntil([&] { return capture(kNeedleMeter) != needle; })) << "the needle swings";
}
