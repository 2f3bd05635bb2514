// SPDX-License-Identifier: GPL-3.0-or-later
// Value displays, labels and the in-place text field: what they draw and how
// typing, committing and cancelling reach the listener.
#include "controltesthelpers.h"

#include "vstgui/controls/cparamdisplay.h"
#include "vstgui/controls/ctextedit.h"
#include "vstgui/controls/ctextlabel.h"

using namespace ControlTests;

namespace {

// Mean x of the dark pixels in a rectangle (−1 without any).
double darkCentreX (CBitmap* image, const CRect& r)
{
	double sum = 0.;
	int count = 0;
	// Rows and columns run over the whole pixels from top-left up to, but not including,
	// bottom-right. A pixel counts as dark when it is within 90 of black.
	for (auto y = static_cast<int32> (r.top); y < static_cast<int32> (r.bottom); ++y)
		for (auto x = static_cast<int32> (r.left); x < static_cast<int32> (r.right); ++x)
			if (colorNear (image->getPixel (x, y), kBlackCColor, 90))
			{
				sum += x;
				++count;
			}
	// −1 tells the caller that no dark pixel was found at all.
	return count ? sum / count : -1.;
}

// A plain holder, not a gtest fixture: a black "Rate" label on a white frame. The label is
// transparent, so the frame's white shows behind the text.
struct LabelFrame
{
	LabelFrame ()
	{
		frame->setBackgroundColor (kWhiteCColor);
		label = frame.add (new CTextLabel (CRect (10, 10, 210, 40), "Rate"));
		label->setFontColor (kBlackCColor);
		label->setTransparency (true);
	}
	TestFrame frame {CRect (0, 0, 220, 50)};
	CTextLabel* label;
};

} // namespace

TEST (TextLabel, DrawsItsTextWhereItsAlignmentSays)
{
	LabelFrame f;
	const CRect area (10, 10, 210, 40);
	auto image = f.frame.render ();
	EXPECT_GT (countPixels (image, area, kBlackCColor, 90), 10);
	// The label spans x 10 to 210, so centred text has its dark pixels around x 110, give or take
	// 12.
	EXPECT_NEAR (darkCentreX (image, area), 110., 12.) << "centred by default";

	f.label->setHoriAlign (kLeftText);
	EXPECT_LT (darkCentreX (f.frame.render (), area), 50.);
	f.label->setHoriAlign (kRightText);
	EXPECT_GT (darkCentreX (f.frame.render (), area), 170.);

	// kNoTextStyle draws no text, so no dark pixels are left.
	f.label->setStyle (kNoTextStyle);
	EXPECT_EQ (countPixels (f.frame.render (), area, kBlackCColor, 90), 0);
}

TEST (TextLabel, TransparencyFrameAndShadow)
{
	LabelFrame f;
	// With empty text, the sampled pixels can only be background or frame line.
	f.label->setText ("");
	f.label->setBackColor (kBlueCColor);
	f.label->setFrameColor (kRedCColor);
	f.label->setTransparency (true);
	auto image = f.frame.render ();
	// While transparent, the label draws no back colour, so the frame's white shows at the centre.
	EXPECT_TRUE (colorNear (image->getPixel (100, 25), kWhiteCColor)) << "transparent: nothing behind the text";

	f.label->setTransparency (false);
	image = f.frame.render ();
	EXPECT_TRUE (colorNear (image->getPixel (100, 25), kBlueCColor));
	// Once opaque, the centre is the blue back colour and x 10, the label's left edge, is the red
	// frame line. kNoFrame turns that edge blue too.
	EXPECT_TRUE (colorNear (image->getPixel (10, 25), kRedCColor)) << "the frame";
	f.label->setStyle (kNoFrame);
	EXPECT_TRUE (colorNear (f.frame.render ()->getPixel (10, 25), kBlueCColor));

	f.label->setTransparency (true);
	f.label->setText ("WWW");
	f.label->setShadowColor (kRedCColor);
	f.label->setStyle (kShadowText);
	// The shadow of "WWW" is drawn in red, next to the black text.
	EXPECT_GT (countPixels (f.frame.render (), CRect (10, 10, 210, 40), kRedCColor, 60), 5);
}

TEST (TextLabel, TruncatesToFitWhenAsked)
{
	CTextLabel label (CRect (0, 0, 40, 20), "a rather long caption");
	// By default the text is not shortened, even though it is wider than 40 points.
	EXPECT_EQ (label.getTruncatedText (), "a rather long caption");
	label.setTextTruncateMode (CTextLabel::kTruncateTail);
	const auto& shown = label.getTruncatedText ();
	ASSERT_GE (shown.size (), 3u);
	// In tail mode the text ends with the three-byte marker checked here, and the shortened result
	// fits within the 40-point width.
	EXPECT_EQ (shown.substr (shown.size () - 3), "\xE2\x80\xA6");
	EXPECT_LE (label.getFont ()->getStringWidth (shown), 40.);
}

TEST (ParamDisplay, ShowsItsValueWithPrecisionOrFunction)
{
	CParamDisplay display (CRect (0, 0, 50, 20));
	// The default formatting gives two decimals. With precision 0, 2.4 shows as "2".
	EXPECT_EQ (display.valueToString (0.5f), "0.50");
	display.setPrecision (0);
	EXPECT_EQ (display.valueToString (2.4f), "2");
	display.setValueToStringFunction ([] (float v, std::string& out, CParamDisplay*) {
		out = std::to_string (static_cast<int> (v * 100.f)) + " %";
		return true;
	});
	// A value-to-string function replaces the precision formatting: 0.25 becomes "25 %".
	EXPECT_EQ (display.valueToString (0.25f), "25 %");
}

namespace {

struct EditFixture : ::testing::Test
{
	EditFixture ()
	{
		frame->setBackgroundColor (kWhiteCColor);
		edit = frame.add (new CTextEdit (CRect (10, 10, 110, 30), &listener, 4, "0.50"));
		edit->setFontColor (kBlackCColor);
		edit->setBackColor (kWhiteCColor);
		// The second field has no listener, so nothing it does reaches the recorded events.
		other = frame.add (new CTextEdit (CRect (10, 50, 110, 70), nullptr, 5, "x"));
	}
	RecordingListener listener;
	TestFrame frame {CRect (0, 0, 200, 100)};
	CTextEdit* edit;
	CTextEdit* other;
};

} // namespace

TEST_F (EditFixture, ClickSelectsAllTypingReplacesEnterCommits)
{
	frame.click (60, 20);
	ASSERT_TRUE (edit->isEditingText ());
	EXPECT_EQ (frame->getFocusView (), edit);
	// A click selects the whole text.
	EXPECT_EQ (edit->getInputModel ().selectedText (), "0.50");
	frame.type ("0.75");
	EXPECT_EQ (edit->getInputModel ().text (), "0.75");
	// Typing changes only the input model. getText keeps "0.50" until the edit is committed.
	EXPECT_EQ (edit->getText (), "0.50") << "not committed yet";
	EXPECT_TRUE (listener.events.empty ());
	EXPECT_TRUE (frame.key (VKEY_RETURN));
	EXPECT_FALSE (edit->isEditingText ());
	EXPECT_EQ (edit->getText (), "0.75");
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value", "end"}));
	// Return commits with one begin/value/end and takes focus away from the field.
	EXPECT_EQ (frame->getFocusView (), nullptr);
}

TEST_F (EditFixture, EscapeCancels)
{
	frame.click (60, 20);
	frame.type ("99");
	EXPECT_TRUE (frame.key (VKEY_ESCAPE));
	EXPECT_FALSE (edit->isEditingText ());
	// Escape restores the text and sends nothing.
	EXPECT_EQ (edit->getText (), "0.50");
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (EditFixture, CaretKeysAndDeletion)
{
	frame.click (60, 20);
	frame.key (VKEY_END);
	frame.key (VKEY_BACK);
	frame.type ("5");
	// End then Backspace leaves "0.5", and typing 5 gives "0.55".
	EXPECT_EQ (edit->getInputModel ().text (), "0.55");
	frame.key (VKEY_HOME);
	frame.key (VKEY_DELETE);
	frame.key (VKEY_RIGHT, 0, MODIFIER_SHIFT);
	// Home then Delete leaves ".55", and Shift+Right selects the ".".
	EXPECT_EQ (edit->getInputModel ().selectedText (), ".");
	frame.type ("7");
	// Typing 7 replaces the selection, giving "755" with the caret after the 7.
	EXPECT_EQ (edit->getInputModel ().text (), "755");
	frame.key (VKEY_LEFT);
	frame.key (VKEY_SPACE);
	// Left moves the caret to the start, and Space inserts a space there.
	EXPECT_EQ (edit->getInputModel ().text (), " 755");
	frame.key (VKEY_ENTER);
	EXPECT_EQ (edit->getText (), " 755");
}

TEST_F (EditFixture, ClickingElsewhereCommitsAndEnterWithoutChangeTellsNothing)
{
	frame.click (60, 20);
	frame.type ("1");
	// A click into the other field commits the first one as "1", with one value, and starts
	// editing the other field.
	frame.click (60, 60); // into the other field
	EXPECT_FALSE (edit->isEditingText ());
	EXPECT_EQ (edit->getText (), "1");
	EXPECT_EQ (listener.values.size (), 1u);
	EXPECT_TRUE (other->isEditingText ());

	listener.clear ();
	frame.click (60, 20);
	frame.key (VKEY_RETURN);
	// Return with nothing typed commits no change and sends nothing.
	EXPECT_TRUE (listener.events.empty ()) << "nothing typed";
}

TEST_F (EditFixture, SecondClickPlacesTheCaret)
{
	frame.click (60, 20);
	// A second click on the active field places the caret. x 12 is left of the centred text, so
	// the caret goes to 0. x 108, at 1050, is right of it, so the caret goes to 4.
	frame.click (12, 20); // left edge of the text (centred "0.50" starts right of 12)
	EXPECT_FALSE (edit->getInputModel ().hasSelection ());
	EXPECT_EQ (edit->getInputModel ().caret (), 0u);
	frame.click (108, 20);
	EXPECT_EQ (edit->getInputModel ().caret (), 4u);
	// Shift-click selects from the caret.
	frame.click (12, 20, kLButton | kShift);
	EXPECT_EQ (edit->getInputModel ().selectedText (), "0.50");
}

TEST_F (EditFixture, ImmediateChangeTellsEveryKeyAndCancelRestores)
{
	edit->setImmediateTextChange (true);
	frame.click (60, 20);
	// With immediate change, each typed character commits at once, so two characters send two
	// values.
	frame.type ("12");
	EXPECT_EQ (listener.values.size (), 2u);
	EXPECT_EQ (edit->getText (), "12");
	frame.key (VKEY_ESCAPE);
	EXPECT_EQ (edit->getText (), "0.50");
	// Escape puts back "0.50" and reports it as a third value, with begins and ends balanced.
	EXPECT_EQ (listener.values.size (), 3u) << "told that the text is back";
	EXPECT_EQ (listener.begins, listener.ends);
}

TEST_F (EditFixture, StringToValueSetsTheValue)
{
	edit->setStringToValueFunction ([] (const std::string& text, float& result, CTextEdit*) {
		// The typed text is parsed as a float, and the maximum is raised to 10 so that 2.5 lies
		// inside the range.
		result = std::stof (text);
		return true;
	});
	edit->setMax (10.f);
	frame.click (60, 20);
	frame.type ("2.5");
	frame.key (VKEY_RETURN);
	EXPECT_FLOAT_EQ (edit->getValue (), 2.5f);
	EXPECT_FLOAT_EQ (listener.values.back (), 2.5f);
}

TEST_F (EditFixture, DrawsTheTypedTextCaretAndSelection)
{
	// Inset from the field's edges, so the frame line is not counted.
	const CRect area (12, 12, 108, 28); // inside the frame line
	auto before = frame.render ();
	EXPECT_GT (countPixels (before, area, kBlackCColor, 90), 5);
	frame.click (60, 20);
	auto selected = frame.render ();
	// The click selects all the text, which is drawn with this highlight colour.
	EXPECT_GT (countPixels (selected, area, CColor (70, 130, 220, 255), 80), 20) << "selection highlight";
	frame.key (VKEY_BACK);
	auto empty = frame.render ();
	// Only the caret is left: a thin dark line.
	const int dark = countPixels (empty, area, kBlackCColor, 90);
	EXPECT_GT (dark, 3);
	EXPECT_LT (dark, 40);
}

TEST_F (EditFixture, LeavingTheFrameDropsTheEntryQuietly)
{
	frame.click (60, 20);
	frame.type ("9");
	// remember keeps the field alive through removeView, and forget gives up that hold afterwards.
	// Removing the field ends the edit, drops the uncommitted "9" and sends nothing.
	edit->remember ();
	frame->removeView (edit, true);
	EXPECT_FALSE (edit->isEditingText ());
	EXPECT_EQ (edit->getText (), "0.50");
	EXPECT_TRUE (listener.events.empty ());
	edit->forget ();
}

TEST_F (EditFixture, CopyAndPasteBetweenFields)
{
	frame.click (60, 20);
	// Control-C copies the selected "0.50". Escape then ends that edit unchanged.
	frame.key (0, 'c', MODIFIER_CONTROL);
	frame.key (VKEY_ESCAPE);
	frame.click (60, 60); // the other field, its text selected
	// The other field's "x" is selected, so the first paste replaces it and the second appends,
	// giving "0.500.50".
	frame.key (0, 'v', MODIFIER_CONTROL);
	frame.key (0, 'v', MODIFIER_CONTROL);
	EXPECT_EQ (other->getInputModel ().text (), "0.500.50");
	frame.key (0, 'a', MODIFIER_CONTROL);
	// Select-all then cut empties the field, and Return commits the empty text.
	frame.key (0, 'x', MODIFIER_CONTROL);
	EXPECT_EQ (other->getInputModel ().text (), "");
	frame.key (VKEY_RETURN);
	EXPECT_EQ (other->getText (), "");
	// The other field has no listener, and the first field only copied, so no events were
	// recorded.
	EXPECT_TRUE (listener.events.empty ()) << "the first field was only copied from";
}
