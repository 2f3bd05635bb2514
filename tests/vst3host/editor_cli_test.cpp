// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host editor on the test module's small X11 editor under a private X
// server: screenshots, scripted input, traced edits, resize requests, the
// close order and the refusals.
#include "cli_support.h"
#include "xvfbserver.h"

#include <cairo.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>

using clitest::Result;
using clitest::runHost;
using clitest::TempFolder;

namespace {

const std::string kBundle = HOST_TEST_GAIN_BUNDLE;
// Matched against Picture::at, which drops the top byte and leaves 24-bit RGB.
constexpr uint32_t kViewColour = 0x2080C0;   // the test view's background
constexpr uint32_t kMarkerColour = 0xFFFF00; // its click marker

struct Picture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    // Pixels are row-major, width per row; the mask drops the alpha byte of cairo's 32-bit pixels.
    uint32_t at (int x, int y) const { return pixels[static_cast<size_t> (y * width + x)] & 0xFFFFFF; }
};

Picture readPng (const std::string& path)
{
    Picture picture;
    // cairo returns an error surface rather than null on failure, so a missing PNG leaves width,
    // height and pixels empty and the surface is still destroyed below.
    cairo_surface_t* surface = cairo_image_surface_create_from_png (path.c_str ());
    if (cairo_surface_status (surface) == CAIRO_STATUS_SUCCESS)
    {
        picture.width = cairo_image_surface_get_width (surface);
        picture.height = cairo_image_surface_get_height (surface);
        const int stride = cairo_image_surface_get_stride (surface);
        const unsigned char* data = cairo_image_surface_get_data (surface);
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x)
                picture.pixels.push_back (*reinterpret_cast<const uint32_t*> (data + y * stride + x * 4));
    }
    cairo_surface_destroy (surface);
    return picture;
}

std::vector<std::string> lines (const std::string& text)
{
    std::vector<std::string> result;
    size_t start = 0;
    // Only text ended by '\n' counts; a last line without one is dropped.
    for (size_t end; (end = text.find ('\n', start)) != std::string::npos; start = end + 1)
        result.push_back (text.substr (start, end - start));
    return result;
}

std::string slurp (const std::string& path)
{
    std::ifstream in (path);
    return std::string (std::istreambuf_iterator<char> (in), std::istreambuf_iterator<char> ());
}

class VstHostEditor : public ::testing::Test
{
protected:
    // One X server serves the whole suite; each SetUp calls start and stops the test with its
    // error if that fails.
    static void SetUpTestSuite () { server = new VstguiTestSupport::XvfbServer; }
    static void TearDownTestSuite ()
    {
        delete server;
        server = nullptr;
    }

    void SetUp () override
    {
        ASSERT_TRUE (server->start ()) << server->error ();
        logPath = temp.path ("view.log");
        // The host started through system inherits this environment, so the module finds the log
        // path before editor() runs; HOST_TEST_EDITOR is cleared so each test starts from the
        // module's default editor.
        setenv ("HOST_TEST_EDITOR_LOG", logPath.c_str (), 1);
        unsetenv ("HOST_TEST_EDITOR");
    }
    void TearDown () override
    {
        unsetenv ("HOST_TEST_EDITOR_LOG");
        unsetenv ("HOST_TEST_EDITOR");
    }

    Result editor (std::vector<std::string> options)
    {
        // --display sends the host to the private server rather than to any display the test
        // runner has.
        std::vector<std::string> args {"editor", kBundle, "--display", server->displayName ()};
        args.insert (args.end (), options.begin (), options.end ());
        return runHost (args, temp);
    }

    std::vector<std::string> viewLog () const { return lines (slurp (logPath)); }

    static VstguiTestSupport::XvfbServer* server;
    TempFolder temp;
    std::string logPath;
};
VstguiTestSupport::XvfbServer* VstHostEditor::server = nullptr;

} // namespace

TEST_F (VstHostEditor, WritesAScreenshotOfTheEditorWindowAndClosesInTheSdkOrder)
{
    const std::string shot = temp.path ("editor.png");
    Result result = editor ({"--screenshot", shot});
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.err.find ("opened the editor of HostTestGain at 200 x 120"), std::string::npos) << result.err;
    Picture picture = readPng (shot);
    ASSERT_EQ (picture.width, 200);
    ASSERT_EQ (picture.height, 120);
    EXPECT_EQ (picture.at (0, 0), kViewColour);
    EXPECT_EQ (picture.at (199, 119), kViewColour);

    const auto log = viewLog ();
    for (const auto& line : log)
        EXPECT_EQ (line.rfind ("violation", 0), std::string::npos) << line;
    // at gives log.size() for a missing line, so the last check proves "destroyed" was logged and
    // the chain of EXPECT_LT then needs every earlier line too.
    auto at = [&] (const std::string& line) { return std::find (log.begin (), log.end (), line) - log.begin (); };
    EXPECT_LT (at ("setFrame frame"), at ("attached"));
    EXPECT_LT (at ("attached"), at ("removed"));
    EXPECT_LT (at ("removed"), at ("setFrame null"));
    EXPECT_LT (at ("setFrame null"), at ("destroyed"));
    EXPECT_LT (at ("destroyed"), static_cast<long> (log.size ()));
}

TEST_F (VstHostEditor, ScriptedInputReachesTheViewAndItsEditsAreTraced)
{
    const std::string script = temp.path ("steps.txt");
    // Comments, a blank line and a trailing comment are mixed in to show the script reader skips
    // them.
    std::ofstream (script) << "# a drag across the view, then the wheel\n"
                              "drag 20 40 180 40 4\n"
                              "\n"
                              "wheel 100 60 -1   # one notch down\n";
    const std::string shot = temp.path ("after.png");
    Result result = editor ({"--trace-edits", "--do", "click 50 60", "--script", script, "--do", "key m",
                             "--screenshot", shot});
    ASSERT_EQ (result.exitCode, 0) << result.err;
    const auto out = lines (result.out);
    ASSERT_GE (out.size (), 4u) << result.out;
    // The click: begin, the press and the release at x 50 of 200, end.
    EXPECT_EQ (out[0], "beginEdit 1 \"Gain\"");
    EXPECT_EQ (out[1], "performEdit 1 \"Gain\" 0.250000 \"0.5000\"");
    EXPECT_EQ (out[3], "endEdit 1 \"Gain\"");
    // The drag ends at x 180, the wheel takes 0.1 off, the key flips Mode.
    const std::string text = result.out;
    // The drag ends at x 180, which is 0.9; the wheel notch down then gives 0.8.
    EXPECT_NE (text.find ("performEdit 1 \"Gain\" 0.900000"), std::string::npos) << text;
    EXPECT_NE (text.find ("performEdit 1 \"Gain\" 0.800000"), std::string::npos) << text;
    EXPECT_NE (text.find ("performEdit 3 \"Mode\" 1.000000 \"Invert\""), std::string::npos) << text;
    const auto count = [&] (const std::string& prefix) {
        return std::count_if (out.begin (), out.end (), [&] (const std::string& l) { return l.rfind (prefix, 0) == 0; });
    };
    // Four edit gestures: the click, the drag, the wheel and the key.
    EXPECT_EQ (count ("beginEdit"), 4);
    EXPECT_EQ (count ("endEdit"), 4);

    // The marker of the last press (the drag's) shows in the picture.
    Picture picture = readPng (shot);
    ASSERT_EQ (picture.width, 200);
    // The marker sits where the drag pressed, at 20, 40, while 150, 100 shows the background.
    EXPECT_EQ (picture.at (20, 40), kMarkerColour);
    EXPECT_EQ (picture.at (150, 100), kViewColour);
    const auto log = viewLog ();
    EXPECT_NE (std::find (log.begin (), log.end (), "press 50 60 button 1"), log.end ());
}

TEST_F (VstHostEditor, ParametersSetBeforeAndWhileTheEditorIsOpenReachTheController)
{
    // Gain 1.5 of 0..2 is 0.75; the wheel adds 0.1 to what the controller holds.
    Result result = editor ({"--trace-edits", "--set", "Gain=1.5", "--do", "wheel 10 10 1", "--do", "set Gain=0.2",
                             "--do", "wheel 10 10 1"});
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.out.find ("performEdit 1 \"Gain\" 0.850000"), std::string::npos) << result.out;
    EXPECT_NE (result.out.find ("performEdit 1 \"Gain\" 0.200000"), std::string::npos) << result.out;
}

TEST_F (VstHostEditor, AResizeRequestOfTheEditorResizesTheWindow)
{
    const std::string shot = temp.path ("grown.png");
    // After the move, the key g makes the view ask for 300 x 200, and the screenshot must have
    // that size.
    Result result = editor ({"--do", "move 30 30", "--do", "key g", "--screenshot", shot});
    ASSERT_EQ (result.exitCode, 0) << result.err;
    EXPECT_NE (result.err.find ("the editor asked for 300 x 200"), std::string::npos) << result.err;
    Picture picture = readPng (shot);
    EXPECT_EQ (picture.width, 300);
    EXPECT_EQ (picture.height, 200);
    EXPECT_EQ (picture.at (290, 190), kViewColour);
    const auto log = viewLog ();
    EXPECT_NE (std::find (log.begin (), log.end (), "onSize 300 200"), log.end ());
}

TEST_F (VstHostEditor, EditorsThatCannotOpenAndWrongStepsExitWithAClearError)
{
    // Each case sets the module's editor mode, runs the editor and expects its exit code and a
    // substring of stderr; step syntax errors expect 2, refusals and unreadable scripts 1.
    struct Case
    {
        const char* mode; // HOST_TEST_EDITOR
        std::vector<std::string> options;
        int exitCode;
        std::string message;
    };
    const std::string hashScript = temp.path ("hash.txt");
    std::ofstream (hashScript) << "set Mode=In#vert\n";
    const Case cases[] = {
        {"none", {}, 1, "the plug-in has no editor"},
        {"no-x11", {}, 1, "does not support X11 windows"},
        {"fail-attach", {}, 1, "did not open in the window"},
        {"", {"--do", "jump 1 2"}, 2, "--do: unknown step \"jump\""},
        {"", {"--do", "click 1"}, 2, "\"click\" takes 2 or 3 arguments"},
        {"", {"--do", "click 1 2 sideways"}, 2, "left, middle or right"},
        {"", {"--do", "wait -5"}, 2, "wait needs a time of 0 or more"},
        {"", {"--do", "set Volume=1"}, 2, "no parameter \"Volume\""},
        {"", {"--do", "key hyper+x"}, 1, "unknown modifier \"hyper\""},
        {"", {"--keep-open", "--close-after", "5"}, 2, "exclude each other"},
        {"", {"--script", "/nonexistent/steps.txt"}, 1, "cannot read the script"},
        // A '#' on a set line is part of the value, not a comment.
        {"", {"--script", hashScript}, 2, "\"In#vert\" is no value of \"Mode\""},
    };
    for (const Case& c : cases)
    {
        // An empty mode clears the variable so the module opens its default editor.
        if (*c.mode)
            setenv ("HOST_TEST_EDITOR", c.mode, 1);
        else
            unsetenv ("HOST_TEST_EDITOR");
        Result result = editor (c.options);
        EXPECT_EQ (result.exitCode, c.exitCode) << c.message << ": " << result.err;
        EXPECT_NE (result.err.find (c.message), std::string::npos) << result.err;
    }
    unsetenv ("HOST_TEST_EDITOR");
    // No X server listens on display :9999, so the host must fail to connect and exit with 1.
    Result noDisplay = runHost ({"editor", kBundle, "--display", ":9999"}, temp);
    EXPECT_EQ (noDisplay.exitCode, 1);
    EXPECT_NE (noDisplay.err.find ("cannot open the X display \":9999\""), std::string::npos) << noDisplay.err;
}
