// SPDX-License-Identifier: GPL-3.0-or-later
// One document shared by several descriptions: its bitmaps decoded once, the
// objects made of them each description's own, and nothing one description
// changes seen by another.

#include "fixturefiles.h"
#include "testcontroller.h"

#include "vstgui/cbitmap.h"
#include "vstgui/offscreenrenderer.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uidescription/uishareddocument.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Returns null when the file is missing or incomplete, as the next test checks.
std::shared_ptr<const UISharedDocument> loadControls ()
{
	return UISharedDocument::load (CResourceDescription (fixturePath ("controls.uidesc")));
}

// Returns the PNG bytes of template "Main" drawn with a recording controller; an empty vector
// means that no view or no bitmap was made, which is why the reference rendering is asserted to be
// non-empty.
std::vector<uint8> rendered (UIDescription& description)
{
	RecordingController controller;
	auto view = owned (description.createView ("Main", &controller));
	auto bitmap = view ? renderViewToBitmap (view) : nullptr;
	std::vector<uint8> png;
	if (bitmap)
		bitmap->encodePNG (png);
	return png;
}

// Null for a missing file and for half of the text; a document only for the whole text.
TEST (UISharedDocument, LoadsOnlyACompleteDocument)
{
	EXPECT_NE (loadControls (), nullptr);
	EXPECT_EQ (UISharedDocument::load (CResourceDescription ("/nonexistent/none.uidesc")), nullptr);
	const std::string text = readFixture ("controls.uidesc");
	// Half of the bytes make a truncated document, which is refused rather than loaded in part.
	EXPECT_EQ (UISharedDocument::load (text.data (), text.size () / 2), nullptr);
	auto whole = UISharedDocument::load (text.data (), text.size ());
	ASSERT_NE (whole, nullptr);
	EXPECT_TRUE (whole->getDocument ().templates.count ("Main"));
}

TEST (UISharedDocument, DescriptionsDrawTheSamePixelsWithBitmapsOfTheirOwn)
{
	auto shared = loadControls ();
	ASSERT_NE (shared, nullptr);
	auto pixels = shared->getBitmapPixels ("Red");
	ASSERT_NE (pixels, nullptr);
	// A second request gives back the same pointer, so the shared document decodes a bitmap once
	// and keeps the result.
	EXPECT_EQ (shared->getBitmapPixels ("Red"), pixels) << "decoded once";
	EXPECT_EQ (pixels->getSize (), CPoint (8, 16));
	EXPECT_EQ (shared->getBitmapPixels ("NoSuchBitmap"), nullptr);

	// Two descriptions share one document; the third parses the file on its own and gives the
	// reference pixels.
	auto first = owned (new UIDescription (shared));
	auto second = owned (new UIDescription (shared));
	auto ownDocument = owned (new UIDescription (CResourceDescription (fixturePath ("controls.uidesc"))));
	// The shared descriptions report that they are parsed as soon as they are made, but the
	// reference must be parsed explicitly.
	ASSERT_TRUE (first->isParsed () && second->isParsed () && ownDocument->parse ());
	CBitmap* red = first->getBitmap ("Red");
	CBitmap* otherRed = second->getBitmap ("Red");
	ASSERT_TRUE (red && otherRed);
	// Each description has its own CBitmap and its own platform bitmap, so a pixel written in one
	// cannot show up in the other.
	EXPECT_NE (red, otherRed);
	EXPECT_NE (red->getPlatformBitmap (), otherRed->getPlatformBitmap ());
	EXPECT_EQ (red->getSize (), otherRed->getSize ());

	const auto expected = rendered (*ownDocument);
	ASSERT_FALSE (expected.empty ());
	EXPECT_EQ (rendered (*first), expected);
	EXPECT_EQ (rendered (*second), expected);

	// Pixels written through one description's bitmap are its own.
	const CColor original = otherRed->getPixel (1, 1);
	const CColor green (0, 255, 0, 255);
	ASSERT_NE (original, green);
	red->setPixel (1, 1, green);
	EXPECT_EQ (red->getPixel (1, 1), green);
	// The second description's copy keeps the colour from before the write.
	EXPECT_EQ (otherRed->getPixel (1, 1), original);
	auto later = owned (new UIDescription (shared));
	// A description made after the write still gets the original pixel, so the pixels kept in the
	// shared document were not changed.
	EXPECT_EQ (later->getBitmap ("Red")->getPixel (1, 1), original);
	EXPECT_EQ (rendered (*later), expected);
}

TEST (UISharedDocument, DoubleResolutionVariantsAreDecodedOnceForAllDescriptions)
{
	auto shared = loadControls ();
	ASSERT_NE (shared, nullptr);
	// "Red.png" at twice its 8 x 16 pixels, as the module would carry it.
	CBitmap twice (16., 32.);
	// Solid blue at 16 x 32, twice the 8 x 16 size of "Red", so that a use of the variant can be
	// seen.
	for (int32 y = 0; y < 32; ++y)
		for (int32 x = 0; x < 16; ++x)
			twice.setPixel (x, y, CColor (0, 0, 255, 255));
	std::vector<uint8> png;
	ASSERT_TRUE (twice.encodePNG (png));
	// The variant is found by this resource name until it is unregistered at the end of the test.
	registerResource ("Red@2x.png", png.data (), png.size ());

	auto first = owned (new UIDescription (shared));
	auto second = owned (new UIDescription (shared));
	double scale = 0.;
	// scale is an out value, set to the scale of the platform bitmap returned; 2 shows that the
	// variant was chosen.
	IPlatformBitmap* firstPixels = first->getBitmap ("Red")->getPlatformBitmapForScale (2., scale);
	EXPECT_EQ (scale, 2.);
	IPlatformBitmap* secondPixels = second->getBitmap ("Red")->getPlatformBitmapForScale (2., scale);
	EXPECT_EQ (scale, 2.);
	ASSERT_TRUE (firstPixels && secondPixels);
	// Each description gets platform pixels of its own at scale 2 as well.
	EXPECT_NE (firstPixels, secondPixels);
	EXPECT_EQ (secondPixels->getSize (), CPoint (16, 32));
	auto variant = shared->getResourcePixels ("Red@2x.png");
	ASSERT_NE (variant, nullptr);
	// The variant resource, too, is decoded once per shared document.
	EXPECT_EQ (shared->getResourcePixels ("Red@2x.png"), variant) << "decoded once";
	unregisterResource ("Red@2x.png");
}

TEST (UISharedDocument, CustomAttributesChangedThroughOneDescriptionAreItsOwn)
{
	auto shared = loadControls ();
	ASSERT_NE (shared, nullptr);
	auto first = owned (new UIDescription (shared));
	auto second = owned (new UIDescription (shared));

	// With true, a missing entry is created; the result is a copy that belongs to the first
	// description.
	UIAttributes* settings = first->getCustomAttributes ("Settings", true);
	ASSERT_NE (settings, nullptr);
	settings->setAttribute ("KnobAction", "0");
	EXPECT_EQ (first->getCustomAttributes ("Settings", false), settings) << "the same copy each time";
	// "Added" exists only in the first description, as the checks below on the second description
	// and the shared document show.
	ASSERT_NE (first->getCustomAttributes ("Added", true), nullptr);

	int32_t knobAction = -1;
	// std::as_const calls the const overload, which takes no create flag.
	ASSERT_TRUE (std::as_const (*first).getCustomAttributes ("Settings")->getIntegerAttribute ("KnobAction", knobAction));
	EXPECT_EQ (knobAction, 0);
	ASSERT_TRUE (std::as_const (*second).getCustomAttributes ("Settings")->getIntegerAttribute ("KnobAction", knobAction));
	// The second description still reads 2, the value in the fixture.
	EXPECT_EQ (knobAction, 2);
	EXPECT_EQ (second->getCustomAttributes ("Added", false), nullptr);
	EXPECT_EQ (shared->getDocument ().customAttributes.count ("Added"), 0u);
}

} // namespace
