// SPDX-License-Identifier: GPL-3.0-or-later
// The preview tool on a fixture: templates drawn with chosen control values,
// clear failures on bad input.

#include "fixturefiles.h"

#include "vstgui/cbitmap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <sys/wait.h>
#include <unistd.h>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Runs the preview command-line tool as a child process. It checks the PNG images the tool writes,
// and the exit codes and messages it gives on bad input. runPreview builds a shell command, sends
// standard error to a temporary file, and returns the exit status together with that text.
// PreviewTool reserves a temporary base name for each test. nextOutput hands out a fresh numbered
// file for each image, image() loads the newest one, and TearDown deletes them all. An exit code
// of -1 means the tool did not exit normally or the error file could not be made.
struct Run
{
	int exitCode;
	std::string errors;
};

// Runs the tool (in `folder` when one is given).
Run runPreview (const std::string& arguments, const std::string& folder = "")
{
	// mkstemp replaces the six X characters with a unique suffix and creates the file, so
	// concurrent runs do not clash.
	char errorPath[] = "/tmp/uidesc-preview-errXXXXXX";
	const int fd = mkstemp (errorPath);
	if (fd < 0)
		return {-1, ""};
	// Only the name is needed, because the shell opens the file again through the 2> redirection.
	close (fd);
	// The cd runs in the same shell as the tool, so relative paths in the arguments and in the
	// document resolve inside folder.
	const std::string command = (folder.empty () ? "" : "cd '" + folder + "' && ") + BRISVAN_UIDESC_PREVIEW + " " +
	                            arguments + " 2>" + errorPath;
	const int status = std::system (command.c_str ());
	// A tool killed by a signal is not WIFEXITED and is reported as -1.
	Run run {WIFEXITED (status) ? WEXITSTATUS (status) : -1, ""};
	std::FILE* file = std::fopen (errorPath, "rb");
	if (file)
	{
		char buffer[512];
		std::size_t count;
		// Reads in 512-byte chunks until fread returns 0, at end of file or on error.
		while ((count = std::fread (buffer, 1, sizeof (buffer), file)) > 0)
			run.errors.append (buffer, count);
		std::fclose (file);
	}
	// The error file is removed whatever the outcome.
	std::remove (errorPath);
	return run;
}

struct PreviewTool : ::testing::Test
{
	void SetUp () override
	{
		char path[] = "/tmp/uidesc-preview-outXXXXXX";
		const int fd = mkstemp (path);
		ASSERT_GE (fd, 0);
		close (fd);
		// This empty file is both the base for numbered names and the output path FailsClearly
		// passes directly.
		output = path;
	}
	void TearDown () override
	{
		std::remove (output.c_str ());
		for (const auto& path : written)
			std::remove (path.c_str ());
	}
	// A new file name for each image: files read as resources are kept by name.
	std::string nextOutput ()
	{
		// The first call gives output + "-0.png", the second output + "-1.png", and so on.
		written.push_back (output + "-" + std::to_string (written.size ()) + ".png");
		return written.back ();
	}
	// Loads the last name handed out, so it must follow nextOutput and the run that wrote that
	// file.
	SharedPointer<CBitmap> image () const { return owned (new CBitmap (CResourceDescription (written.back ()))); }

	std::vector<std::string> written;

	std::string views = fixturePath ("views.uidesc");
	std::string output;
};

TEST_F (PreviewTool, DrawsTheTemplateWithChosenValues)
{
	struct Case
	{
		const char* value;
		CColor page;
	} const cases[] = {
	    {"", kRedCColor},
	    {"--value Page=1", kGreenCColor},
	    {"--value 29=2", kBlueCColor},
	    {"--value Page=9", kBlueCColor},
	};
	for (const auto& c : cases)
	{
		// The case with an empty value passes no --value at all, so the template's default page is
		// drawn.
		auto run = runPreview (views + " Switcher " + nextOutput () + " " + c.value);
		ASSERT_EQ (run.exitCode, 0) << c.value << ": " << run.errors;
		auto drawn = image ();
		ASSERT_EQ (drawn->getWidth (), 60.) << c.value;
		ASSERT_EQ (drawn->getHeight (), 40.);
		// (40, 20) lies in the switched page. Page=1 shows green, and a tag may be given by
		// number, as 29=2 is. Page=9, past the last page, still draws blue.
		EXPECT_EQ (drawn->getPixel (40, 20), c.page) << c.value;
	}
}

TEST_F (PreviewTool, Scales)
{
	// Editor is 100 by 60, so scale 2.5 gives an image of 250 by 150.
	auto run = runPreview (views + " Editor " + nextOutput () + " --scale 2.5");
	ASSERT_EQ (run.exitCode, 0) << run.errors;
	auto drawn = image ();
	EXPECT_EQ (drawn->getWidth (), 250.);
	EXPECT_EQ (drawn->getHeight (), 150.);
	// Pixel (10, 10) is view point (4, 4) in the blue background. Pixel (50, 50) is view point
	// (20, 20), inside the red view at 10,10–30,30.
	EXPECT_EQ (drawn->getPixel (2 * 5, 2 * 5), CColor (0, 0, 255, 255));
	EXPECT_EQ (drawn->getPixel (50, 50), kRedCColor);
}

// A bitmap "dot.png" with its double-resolution "dot@2x.png" beside it, in
// other colours: the preview at scale 2 draws the latter.
TEST_F (PreviewTool, ScaledPreviewDrawsTheDoubleResolutionBitmap)
{
	char folderTemplate[] = "/tmp/uidesc-preview-2xXXXXXX";
	// mkdtemp creates a uniquely named directory and fills in the template in place.
	ASSERT_NE (mkdtemp (folderTemplate), nullptr);
	const std::string folder = folderTemplate;
	// Makes a size-by-size bitmap filled with one colour.
	auto fill = [] (CCoord size, const CColor& color) {
		auto bitmap = makeOwned<CBitmap> (size, size);
		for (int y = 0; y < size; ++y)
			for (int x = 0; x < size; ++x)
				bitmap->setPixel (x, y, color);
		return bitmap;
	};
	ASSERT_TRUE (fill (10, kRedCColor)->writePNG (folder + "/dot.png"));
	ASSERT_TRUE (fill (20, kBlueCColor)->writePNG (folder + "/dot@2x.png"));
	{
		// The document names "dot.png" relative to itself, which is why the tool runs with folder
		// as its working directory.
		std::ofstream document (folder + "/dot.uidesc");
		document << "<vstgui-ui-description version=\"1\"><bitmaps><bitmap name=\"dot\" path=\"dot.png\"/></bitmaps>"
		            "<template name=\"Dot\" class=\"CViewContainer\" size=\"10, 10\" bitmap=\"dot\"/>"
		            "</vstgui-ui-description>\n";
	}
	// At scale 2 the image is 20 wide, and pixel (10, 10) must come from the 20-pixel blue bitmap.
	for (double scale : {1., 2.})
	{
		const std::string out = nextOutput ();
		const auto run = runPreview ("dot.uidesc Dot " + out + " --scale " + std::to_string (scale), folder);
		ASSERT_EQ (run.exitCode, 0) << run.errors;
		auto drawn = image ();
		ASSERT_EQ (drawn->getWidth (), 10. * scale);
		EXPECT_EQ (drawn->getPixel (static_cast<int32> (5 * scale), static_cast<int32> (5 * scale)),
		           scale == 1. ? kRedCColor : kBlueCColor)
		    << "scale " << scale;
	}
	for (const char* name : {"/dot.png", "/dot@2x.png", "/dot.uidesc"})
		std::remove ((folder + name).c_str ());
	rmdir (folder.c_str ());
}

TEST_F (PreviewTool, FailsClearly)
{
	// The cases split exit codes: 1 for run-time failures such as a missing template, an
	// unreadable or incomplete document, an unknown tag or an unwritable output, and 2 for bad
	// command-line arguments.
	struct Case
	{
		std::string arguments;
		int exitCode;
		const char* message;
	} const cases[] = {
	    {views + " NoSuchTemplate " + output, 1, "no template \"NoSuchTemplate\""},
	    {fixturePath ("missing.uidesc") + " Editor " + output, 1, "cannot read"},
	    {fixturePath ("truncated.uidesc") + " Editor " + output, 1, "not a complete"},
	    {views + " Editor " + output + " --value Nope=1", 1, "no control tag \"Nope\""},
	    {views + " Editor " + output + " --scale 0", 2, "--scale"},
	    {views + " Editor " + output + " --value Page", 2, "TAG=V"},
	    {views + " Editor", 2, "usage"},
	    {views + " Editor /nonexistent/dir/out.png", 1, "cannot write"},
	};
	for (const auto& c : cases)
	{
		auto run = runPreview (c.arguments);
		EXPECT_EQ (run.exitCode, c.exitCode) << c.arguments;
		// Only a fragment of the message is required, so the wording around it may change.
		EXPECT_NE (run.errors.find (c.message), std::string::npos) << c.arguments << ": " << run.errors;
	}
}

} // namespace
