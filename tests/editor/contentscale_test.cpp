// SPDX-License-Identifier: GPL-3.0-or-later
// The editor on high-density displays: the host's content scale (or the
// desktop's) times the user's GUI size gives the sizes the host sees, while
// the layout and the mouse stay in the layout's own points.
#include "editorresources.h"
#include "hostededitor.h"
#include "support/hostedplugin.h"

#include "vstgui/cbitmap.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <thread>

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using namespace EditorTest;

namespace {

constexpr ParamID kRate = 1, kView = 29, kScaleGui = 131077;

class ContentScale : public ::testing::Test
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
        if (view)
            view->removed();
        view = nullptr;
        plugin.controller()->setComponentHandler(nullptr);
    }

    // A new editor, told the factor (when one is given) before anything else.
    void create(double factor = 0.0)
    {
        view = owned(plugin.controller()->createView(ViewType::kEditor));
        ASSERT_TRUE(view);
        ASSERT_EQ(view->setFrame(&frame), kResultOk);
        if (factor > 0.0) {
            ASSERT_EQ(tell(factor), kResultTrue);
        }
    }
    tresult tell(double factor)
    {
        IPlugViewContentScaleSupport* scaling = nullptr;
        if (view->queryInterface(IPlugViewContentScaleSupport_iid, reinterpret_cast<void**>(&scaling)) != kResultOk ||
            !scaling)
            return kNoInterface;
        const tresult result =
            scaling->setContentScaleFactor(static_cast<IPlugViewContentScaleSupport::ScaleFactor>(factor));
        scaling->release();
        return result;
    }
    void open(double factor = 0.0)
    {
        create(factor);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        host.pump(200);
    }
    ViewRect size()
    {
        ViewRect rect;
        view->getSize(&rect);
        return rect;
    }
    void expectSize(int width, int height)
    {
        const ViewRect now = size();
        EXPECT_EQ(now.getWidth(), width);
        EXPECT_EQ(now.getHeight(), height);
    }

    HostWindow host{1200, 1100};
    HostedPlugin plugin;
    HostPlugFrame frame{host.loop()};
    EditRecorder recorder;
    IPtr<IPlugView> view;
};

TEST_F(ContentScale, TwiceTheNormalSizeAtFactorTwo)
{
    create(2.0);
    expectSize(1482, 1400);
    ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
    ASSERT_FALSE(frame.resizes.empty());
    EXPECT_EQ(frame.resizes.back().getWidth(), 1482);
    EXPECT_EQ(frame.resizes.back().getHeight(), 1400);
    host.pump(100);
    int width = 0, height = 0;
    host.childSize(width, height);
    EXPECT_EQ(width, 1482);
    EXPECT_EQ(height, 1400);
    // The host's proposals come back at the scaled size too.
    ViewRect proposed(0, 0, 800, 600);
    EXPECT_EQ(view->checkSizeConstraint(&proposed), kResultFalse);
    EXPECT_EQ(proposed.getWidth(), 1482);
    EXPECT_EQ(proposed.getHeight(), 1400);
}

TEST_F(ContentScale, TheGuiSizeMultipliesTheFactorAndTruncatesLikeTheSteps)
{
    // "Large" (125 %) at 1.5: 741 x 700 times 1.875 is 1389.4 x 1312.5.
    plugin.controller()->setParamNormalized(kScaleGui, 0.8);
    plugin.controller()->setParamNormalized(kView, 2.0 / 3.0);
    open(1.5);
    ASSERT_FALSE(frame.resizes.empty());
    EXPECT_EQ(frame.resizes.back().getWidth(), 1389);
    EXPECT_EQ(frame.resizes.back().getHeight(), 1312);
    expectSize(1389, 1312);
    int width = 0, height = 0;
    host.childSize(width, height);
    EXPECT_EQ(width, 1389);
    EXPECT_EQ(height, 1312);
}

TEST_F(ContentScale, AChangeWhileOpenResizesTheHostWindowOnce)
{
    open();
    expectSize(741, 700);
    const size_t before = frame.resizes.size();
    ASSERT_EQ(tell(2.0), kResultTrue);
    ASSERT_EQ(frame.resizes.size(), before + 1);
    EXPECT_EQ(frame.resizes.back().getWidth(), 1482);
    EXPECT_EQ(frame.resizes.back().getHeight(), 1400);
    expectSize(1482, 1400);
    // The same factor again changes nothing.
    ASSERT_EQ(tell(2.0), kResultTrue);
    EXPECT_EQ(frame.resizes.size(), before + 1);
    host.pump(100);
    int width = 0, height = 0;
    host.childSize(width, height);
    EXPECT_EQ(width, 1482);
    EXPECT_EQ(height, 1400);
}

TEST_F(ContentScale, FactorsThatCannotBeOneKeepTheLastGoodOne)
{
    open(1.5);
    const size_t before = frame.resizes.size();
    const double inf = std::numeric_limits<double>::infinity();
    for (double bad : {0.0, -1.0, -0.0, std::numeric_limits<double>::quiet_NaN(), inf, -inf, 1e9}) {
        EXPECT_EQ(tell(bad), kResultFalse) << bad;
        expectSize(1111, 1050);
    }
    EXPECT_EQ(frame.resizes.size(), before);
    view->removed();
    // Closed, the editor keeps the factor for the next opening.
    EXPECT_EQ(tell(0.0), kResultFalse);
    expectSize(1111, 1050);
}

// At factor 2 a knob shows the pixels of the double-resolution art one for
// one, not the ordinary art stretched: compared where the art is opaque.
TEST_F(ContentScale, AtFactorTwoAKnobIsAsSharpAsTheDoubleResolutionArt)
{
    registerEditorResources();
    const void* data = nullptr;
    size_t bytes = 0;
    const bool found = VSTGUI::findResource(VSTGUI::CResourceDescription("Silver_for_Pedals@2x.png"), data, bytes);
    auto art = found ? VSTGUI::CBitmap::createFromPNG(data, bytes) : nullptr;
    unregisterEditorResources();
    ASSERT_TRUE(art) << "the module carries the double-resolution knobs";

    plugin.controller()->setParamNormalized(kRate, 0.0); // frame 0 of the strip
    open(2.0);
    host.pump(200);
    // The Rate knob: 96 x 96 points at (220, 97); its group hides its last
    // three rows.
    const int left = 440, top = 194, width = 192, height = 186;
    const auto shown = host.capture(left, top, width, height);
    ASSERT_EQ(shown.size(), static_cast<size_t>(width * height));
    int compared = 0, differing = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const VSTGUI::CColor pixel = art->getPixel(x, y);
            if (pixel.alpha != 255)
                continue;
            const uint32_t screen = shown[static_cast<size_t>(y * width + x)];
            const int r = (screen >> 16) & 0xFF, g = (screen >> 8) & 0xFF, b = screen & 0xFF;
            ++compared;
            differing += std::abs(r - pixel.red) > 8 || std::abs(g - pixel.green) > 8 || std::abs(b - pixel.blue) > 8;
        }
    }
    ASSERT_GT(compared, width * height / 4);
    EXPECT_LT(differing, compared / 100) << differing << " of " << compared << " pixels differ";
}

// Dragging a knob moves it by the same parameter amount per layout point,
// whatever the factor: the mouse is read in the layout's points.
TEST_F(ContentScale, DragsMoveKnobsByTheSameAmountPerLayoutPoint)
{
    std::vector<double> moved;
    for (double factor : {1.0, 2.0}) {
        plugin.controller()->setParamNormalized(kRate, 0.25);
        open(factor);
        const auto at = [&](double points) { return static_cast<int>(std::lround(points * factor)); };
        host.drag(at(268), at(150), at(268), at(110), 10);
        host.pump(150);
        moved.push_back(plugin.controller()->getParamNormalized(kRate) - 0.25);
        view->removed();
        view = nullptr;
    }
    ASSERT_GT(moved[0], 0.05);
    EXPECT_NEAR(moved[1], moved[0], 0.01);
}

// The desktop's announcement when the host tells nothing: the X resource
// "Xft.dpi" over 96, else GTK's GDK_SCALE, else 1.
class DesktopContentScale : public ContentScale
{
protected:
    void setXftDpi(const char* resources)
    {
        Display* display = host.hostDisplay();
        const Window root = DefaultRootWindow(display);
        if (resources)
            XChangeProperty(display, root, XA_RESOURCE_MANAGER, XA_STRING, 8, PropModeReplace,
                            reinterpret_cast<const unsigned char*>(resources),
                            static_cast<int>(std::char_traits<char>::length(resources)));
        else
            XDeleteProperty(display, root, XA_RESOURCE_MANAGER);
        XSync(display, False);
    }
    void TearDown() override
    {
        ContentScale::TearDown();
        setXftDpi(nullptr);
        unsetenv("GDK_SCALE");
    }
};

TEST_F(DesktopContentScale, XftDpiThenGdkScaleThenOne)
{
    const struct {
        const char* resources;
        const char* gdkScale;
        int width, height;
    } cases[] = {
        {nullptr, nullptr, 741, 700},
        {"Xft.dpi:\t144\n", nullptr, 1111, 1050},
        {"Xft.antialias:\t1\nXft.dpi:\t192\n", "3", 1482, 1400},
        {nullptr, "2", 1482, 1400},
        {"Xft.dpi:\tnonsense\n", "2", 1482, 1400},
        {"Xft.dpi:\t0\n", "nonsense", 741, 700},
    };
    for (const auto& c : cases) {
        const std::string name = std::string(c.resources ? c.resources : "-") + " " + (c.gdkScale ? c.gdkScale : "-");
        setXftDpi(c.resources);
        if (c.gdkScale)
            setenv("GDK_SCALE", c.gdkScale, 1);
        else
            unsetenv("GDK_SCALE");
        create();
        frame.resizes.clear();
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk) << name;
        ASSERT_FALSE(frame.resizes.empty()) << name;
        EXPECT_EQ(frame.resizes.back().getWidth(), c.width) << name;
        EXPECT_EQ(frame.resizes.back().getHeight(), c.height) << name;
        // The host's own factor wins.
        ASSERT_EQ(tell(1.0), kResultTrue);
        EXPECT_EQ(frame.resizes.back().getWidth(), 741) << name;
        EXPECT_EQ(frame.resizes.back().getHeight(), 700) << name;
        view->removed();
        view = nullptr;
    }
}

// A host may make the editor before it connects to the X server itself. An
// X server that resets when its last client leaves refuses connections for a
// moment afterwards, so the editor must not connect as the only client then:
// before it is placed, it does not connect at all. A listening socket where
// the X server of display ":N" would be sees every attempt (and closes it at
// once, which ends the attempt).
TEST_F(DesktopContentScale, MadeBeforeItIsPlacedTheEditorDoesNotConnectToTheXServer)
{
    const int listener = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(listener, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    int display = 900;
    for (; display < 1000; ++display) {
        // The abstract name Xlib tries first.
        const std::string name = "/tmp/.X11-unix/X" + std::to_string(display);
        std::memcpy(address.sun_path + 1, name.data(), name.size());
        if (bind(listener, reinterpret_cast<sockaddr*>(&address), socklen_t(offsetof(sockaddr_un, sun_path) + 1 + name.size())) == 0)
            break;
    }
    ASSERT_LT(display, 1000);
    ASSERT_EQ(listen(listener, 8), 0);
    std::atomic<int> attempts{0};
    std::atomic<bool> done{false};
    std::thread server([&] {
        while (!done) {
            pollfd ready{listener, POLLIN, 0};
            if (poll(&ready, 1, 20) > 0) {
                close(accept(listener, nullptr, nullptr));
                ++attempts;
            }
        }
    });
    const std::string previous = std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "";
    setenv("DISPLAY", (":" + std::to_string(display)).c_str(), 1);
    create();
    const ViewRect before = size();
    if (previous.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previous.c_str(), 1);
    done = true;
    server.join();
    close(listener);
    EXPECT_EQ(attempts, 0);
    EXPECT_EQ(before.getWidth(), 741);
}

// The desktop may change its factor (or, on other systems, the monitor may
// differ) between making the editor and placing it: placed, it takes the
// desktop's factor of that moment, unless the host told its own.
TEST_F(DesktopContentScale, PlacedTheEditorTakesTheDesktopsFactorUnlessTheHostToldOne)
{
    for (const bool hostTells : {false, true}) {
        setXftDpi(nullptr);
        create(hostTells ? 1.0 : 0.0);
        expectSize(741, 700);
        setXftDpi("Xft.dpi:\t192\n");
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        ASSERT_FALSE(frame.resizes.empty());
        EXPECT_EQ(frame.resizes.back().getWidth(), hostTells ? 741 : 1482) << hostTells;
        EXPECT_EQ(frame.resizes.back().getHeight(), hostTells ? 700 : 1400) << hostTells;
        view->removed();
        view = nullptr;
    }
}

} // namespace
