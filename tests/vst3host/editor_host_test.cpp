// SPDX-License-Identifier: GPL-3.0-or-later
// The hosting library's editor host on a private X server, against the test
// module's small X11 editor: the order of the host's calls, input reaching
// the view, resize requests, captures and the refusals.
#include "hosting/component_handler.h"
#include "hosting/editor_host_linux.h"
#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/window_input_linux.h"

#include "xvfbserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <unistd.h>

using namespace Steinberg;
using namespace Steinberg::Vst;
using vst3host::ComponentHandler;
using vst3host::EditorHost;

namespace {

constexpr uint32_t kViewColour = 0x2080C0;   // the test view's background
constexpr uint32_t kMarkerColour = 0xFFFF00; // its click marker
// Parameter ids the test view edits: clicks, drags and the wheel change id 1, and the m key
// changes id 3, as the handler records below show.
constexpr ParamID kGainId = 1;
constexpr ParamID kModeId = 3;

// Returns every line of the file in order. A file that cannot be opened gives an empty vector,
// because getline fails at once.
std::vector<std::string> readLines (const std::string& path)
{
    std::vector<std::string> lines;
    std::ifstream in (path);
    for (std::string line; std::getline (in, line);)
        lines.push_back (line);
    return lines;
}

// Matches whole lines only, so "xembed 4" does not match a line such as "xembed 40".
bool contains (const std::vector<std::string>& lines, const std::string& wanted)
{
    return std::find (lines.begin (), lines.end (), wanted) != lines.end ();
}

// Where a line first appears (lines.size () when it does not).
size_t indexOf (const std::vector<std::string>& lines, const std::string& wanted)
{
    return static_cast<size_t> (std::find (lines.begin (), lines.end (), wanted) - lines.begin ());
}

// Runs each test against one X server shared by the whole suite. Every test gets a fresh log file,
// module, plug-in instance, component handler and run loop, so nothing a test leaves behind
// reaches the next one.
class EditorHostTest : public ::testing::Test
{
protected:
    // The server object is created once per suite; SetUp asks it to start before every test and
    // fails that test if it cannot.
    static void SetUpTestSuite () { server = new VstguiTestSupport::XvfbServer; }
    static void TearDownTestSuite ()
    {
        delete server;
        server = nullptr;
    }

    void SetUp () override
    {
        ASSERT_TRUE (server->start ()) << server->error ();
        // The test view connects to $DISPLAY, as plug-ins do.
        setenv ("DISPLAY", server->displayName ().c_str (), 1);
        // mkstemp fills in the XXXXXX in place and creates the file. Only the path is needed, so
        // the descriptor is closed at once, and the test view's log goes to this file through
        // HOST_TEST_EDITOR_LOG.
        char pattern[] = "/tmp/editor-host-log-XXXXXX";
        const int fd = mkstemp (pattern);
        ASSERT_GE (fd, 0);
        close (fd);
        logPath = pattern;
        setenv ("HOST_TEST_EDITOR_LOG", logPath.c_str (), 1);
        // The refusal test sets HOST_TEST_EDITOR to a failure mode. Clearing it here keeps a
        // leftover mode from spoiling the tests that expect the normal view.
        unsetenv ("HOST_TEST_EDITOR");

        std::string error;
        module = vst3host::Module::load (HOST_TEST_GAIN_BUNDLE, error);
        ASSERT_TRUE (module) << error;
        vst3host::ClassEntry entry;
        ASSERT_TRUE (module->findClass (kVstAudioEffectClass, entry));
        instance = vst3host::PluginInstance::create (module->factory (), entry.cid, &hostContext, error);
        ASSERT_TRUE (instance) << error;
        // The handler records every begin, perform and end edit the view sends, which the input
        // tests then check.
        instance->setComponentHandler (&handler);
    }

    // Releases things in reverse order of creation: the editor holds a view the instance made, and
    // the instance's code lives in the module's library.
    void TearDown () override
    {
        editor.reset ();
        instance.reset ();
        module.reset ();
        unsetenv ("HOST_TEST_EDITOR_LOG");
        unsetenv ("HOST_TEST_EDITOR");
        std::remove (logPath.c_str ());
    }

    // Asks the instance for a kEditor view and hands it to EditorHost::open on the test's run loop
    // and X display. It returns null and fills error when the host refuses. The refusal test calls
    // this directly because it expects that failure.
    std::unique_ptr<EditorHost> open (std::string& error)
    {
        EditorHost::Options options;
        options.displayName = server->displayName ();
        return EditorHost::open (instance->createView (ViewType::kEditor), loop, options, error);
    }

    // Waits until the view's X window is embedded and has painted its background at (10, 10).
    // Capturing before that could find an empty or unpainted window.
    void openEditor ()
    {
        std::string error;
        editor = open (error);
        ASSERT_TRUE (editor) << error;
        // The view's child is in the window and painted.
        ASSERT_TRUE (loop.runUntil (
            [&] {
                vst3host::Image image;
                std::string ignored;
                return editor->window ().embeddedChild () != 0 && editor->window ().capture (image, ignored) &&
                       image.at (10, 10) == kViewColour;
            },
            10000));
    }

    // Uses EXPECT rather than ASSERT, so a failed capture returns an empty image and the test goes
    // on to fail on its pixel checks.
    vst3host::Image capture ()
    {
        vst3host::Image image;
        std::string error;
        EXPECT_TRUE (editor->window ().capture (image, error)) << error;
        return image;
    }

    // The settle hook runs the loop for 20 each time WindowInput calls it. This lets the host
    // handle the X events a synthetic input produced.
    vst3host::WindowInput input ()
    {
        vst3host::WindowInput in (editor->window ());
        in.settle = [this] { loop.runFor (20); };
        return in;
    }

    static VstguiTestSupport::XvfbServer* server;
    std::string logPath;
    vst3host::HostApplication hostContext;
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> instance;
    ComponentHandler handler;
    // The run loop is shared by the editor host and the test. Its handler count and reference
    // count show whether close released everything.
    vst3host::RunLoop loop;
    std::unique_ptr<EditorHost> editor;
};
VstguiTestSupport::XvfbServer* EditorHostTest::server = nullptr;

} // namespace

TEST_F (EditorHostTest, OpensTheViewInTheSdkOrderAndClosesItInReverse)
{
    ASSERT_NO_FATAL_FAILURE (openEditor ());
    // 200 by 120 is the size the view reports from getSize. The pixel at (199, 119) is its last
    // one, so the view's background covers the whole window.
    EXPECT_EQ (editor->size ().getWidth (), 200);
    EXPECT_EQ (editor->size ().getHeight (), 120);
    vst3host::Image image = capture ();
    EXPECT_EQ (image.width, 200);
    EXPECT_EQ (image.height, 120);
    EXPECT_EQ (image.at (199, 119), kViewColour);
    // The child heard it is embedded (XEMBED_EMBEDDED_NOTIFY) and, with the
    // window focused, active with the focus.
    EXPECT_TRUE (loop.runUntil ([&] { return contains (readLines (logPath), "xembed 4"); }, 5000));
    // After close, no event handlers may remain on the loop, and the loop's only reference is the
    // test's own.
    editor->close ();
    EXPECT_EQ (loop.eventHandlerCount (), 0u);
    EXPECT_EQ (loop.references (), 1u); // the test's own
    editor->close (); // harmless again

    const auto lines = readLines (logPath);
    for (const auto& line : lines)
        EXPECT_EQ (line.rfind ("violation", 0), std::string::npos) << line;
    const std::vector<std::string> order = {"isPlatformTypeSupported X11EmbedWindowID", "setFrame frame", "getSize",
                                            "attached", "xembed 0", "removed", "setFrame null", "destroyed"};
    // Checks the steps by the first place each appears in the log. Each step must appear at or
    // after the one before it. A missing step has index lines.size (), which the ASSERT stops on.
    size_t last = 0;
    for (const auto& step : order)
    {
        const size_t at = indexOf (lines, step);
        ASSERT_LT (at, lines.size ()) << step << " missing";
        EXPECT_GE (at, last) << step << " out of order";
        last = at;
    }
}

TEST_F (EditorHostTest, ClicksDragsWheelAndKeysReachTheViewAsAUsersWould)
{
    ASSERT_NO_FATAL_FAILURE (openEditor ());
    auto in = input ();
    ASSERT_TRUE (in.available ());

    // An edit is complete once the handler's last record is an end.
    auto edited = [&] {
        return !handler.records ().empty () && handler.records ().back ().kind == ComponentHandler::Record::end;
    };
    // The gain value is x divided by the view width: 50 / 200 = 0.25 at both the press and the
    // release.
    in.click (50, 60);
    ASSERT_TRUE (loop.runUntil (edited, 5000));
    // begin, perform at the press, perform at the release, end.
    ASSERT_EQ (handler.records ().size (), 4u);
    EXPECT_EQ (handler.records ()[0].kind, ComponentHandler::Record::begin);
    for (size_t i : {1u, 2u})
    {
        EXPECT_EQ (handler.records ()[i].kind, ComponentHandler::Record::perform);
        EXPECT_EQ (handler.records ()[i].id, kGainId);
        EXPECT_DOUBLE_EQ (handler.records ()[i].value, 50.0 / 200.0);
    }
    // An empty openEdits means every begin the view sent was matched by an end.
    EXPECT_TRUE (handler.openEdits ().empty ());
    // The click marker appears at the click point, while a point away from it keeps the background
    // colour.
    EXPECT_TRUE (loop.runUntil ([&] { return capture ().at (50, 60) == kMarkerColour; }, 5000));
    EXPECT_EQ (capture ().at (100, 100), kViewColour);

    handler.clear ();
    // The drag runs from x 20 to x 180 in 4 steps, so the first perform is 20 / 200 = 0.1. The
    // perform just before the end is 180 / 200 = 0.9, which is why it is read at size () - 2.
    in.drag (20, 40, 180, 40, 4);
    ASSERT_TRUE (loop.runUntil (edited, 5000));
    const auto& drag = handler.records ();
    EXPECT_EQ (drag.front ().kind, ComponentHandler::Record::begin);
    EXPECT_DOUBLE_EQ (drag[1].value, 20.0 / 200.0);
    EXPECT_DOUBLE_EQ (drag[drag.size () - 2].value, 180.0 / 200.0);
    EXPECT_GE (drag.size (), 5u); // begin, the press, at least one move, the release, end

    handler.clear ();
    in.wheel (100, 60, 2);
    // Each wheel step is its own begin, perform and end, so two steps give six records.
    ASSERT_TRUE (loop.runUntil ([&] { return handler.records ().size () >= 6; }, 5000));
    EXPECT_DOUBLE_EQ (instance->normalized (kGainId), 1.0); // 0.9 and two steps up, held at the top

    handler.clear ();
    std::string error;
    // One key press gives begin, perform and end, so the perform at index 1 carries the mode id.
    ASSERT_TRUE (in.key ("m", error)) << error;
    ASSERT_TRUE (loop.runUntil ([&] { return handler.records ().size () >= 3; }, 5000));
    EXPECT_EQ (handler.records ()[1].id, kModeId);
    EXPECT_EQ (instance->normalized (kModeId), 1.0);
    // Key names are checked: an unknown modifier and an unknown key are both refused, and error
    // says why.
    EXPECT_FALSE (in.key ("hyper+m", error));
    EXPECT_NE (error.find ("unknown modifier"), std::string::npos);
    EXPECT_FALSE (in.key ("NoSuchKey", error));
}

TEST_F (EditorHostTest, AResizeRequestResizesTheWindowAndThenTellsTheView)
{
    ASSERT_NO_FATAL_FAILURE (openEditor ());
    auto in = input ();
    in.moveTo (30, 30);
    std::string error;
    // The g key makes the view ask its frame for 300 by 200.
    ASSERT_TRUE (in.key ("g", error)) << error;
    // resizeRequests keeps every request the frame accepted. Once it holds one, the editor's size
    // has already changed to 300.
    ASSERT_TRUE (loop.runUntil ([&] { return editor->resizeRequests ().size () == 1; }, 5000));
    EXPECT_EQ (editor->resizeRequests ()[0].getWidth (), 300);
    EXPECT_EQ (editor->resizeRequests ()[0].getHeight (), 200);
    EXPECT_EQ (editor->size ().getWidth (), 300);
    // Waits for the X window itself to reach 300 by 200 and for the view to have painted its new
    // far corner.
    EXPECT_TRUE (loop.runUntil ([&] {
        vst3host::Image image = capture ();
        return image.width == 300 && image.height == 200 && image.at (290, 190) == kViewColour;
    }, 5000));
    const auto lines = readLines (logPath);
    // The view logs onSize with the new size, and logs 0 as the result of its own resizeView call.
    EXPECT_TRUE (contains (lines, "onSize 300 200"));
    EXPECT_TRUE (contains (lines, "resizeView 0"));

    // Requests for another view or for no size are refused.
    ViewRect none (0, 0, 0, 0);
    EXPECT_EQ (editor->frame ().resizeView (editor->view (), &none), kInvalidArgument);
    ViewRect fine (0, 0, 100, 100);
    // The loop's address is used as a pointer that is not the hosted view. The frame refuses it
    // with kInvalidArgument, as it does an empty rectangle.
    EXPECT_EQ (editor->frame ().resizeView (reinterpret_cast<IPlugView*> (&loop), &fine), kInvalidArgument);
    // Refused requests are not recorded, so the count stays at the one accepted request.
    EXPECT_EQ (editor->resizeRequests ().size (), 1u);
}

TEST_F (EditorHostTest, ViewsThatCannotBeShownAreRefusedWithAReasonAndReleased)
{
    // Each case gives a HOST_TEST_EDITOR mode, the text the error must contain, and the exact list
    // of calls the view must have logged.
    struct Case
    {
        const char* mode;
        const char* reason;
        std::vector<std::string> calls; // what the view heard
    };
    const Case cases[] = {
        {"none", "there is no view", {}},
        {"no-x11", "does not support X11 windows",
         {"created", "isPlatformTypeSupported X11EmbedWindowID", "destroyed"}},
        {"fail-attach", "did not open in the window",
         {"created", "isPlatformTypeSupported X11EmbedWindowID", "setFrame frame", "getSize", "attached",
          "setFrame null", "destroyed"}},
    };
    for (const Case& c : cases)
    {
        // Empties the log so each case compares only its own calls. In the "none" case no view
        // exists, so nothing is logged at all.
        std::ofstream (logPath, std::ios::trunc).close ();
        setenv ("HOST_TEST_EDITOR", c.mode, 1);
        std::string error;
        EXPECT_FALSE (open (error)) << c.mode;
        EXPECT_NE (error.find (c.reason), std::string::npos) << c.mode << ": " << error;
        // A refused open must leave no event handler on the loop. For fail-attach, the host must
        // also undo setFrame before the view is destroyed.
        EXPECT_EQ (loop.eventHandlerCount (), 0u) << c.mode;
        EXPECT_EQ (readLines (logPath), c.calls) << c.mode;
    }
}
