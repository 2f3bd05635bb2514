// SPDX-License-Identifier: GPL-3.0-or-later
// The option menu and its pop-up list inside the frame.
#include "controltesthelpers.h"

#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/coptionmenupopup.h"

using namespace ControlTests;

namespace {

struct MenuFixture : ::testing::Test
{
	MenuFixture ()
	{
		// The menu sits at (20, 20) to (80, 40) and gets four entries, indices 0 to 3.
		menu = frame.add (new COptionMenu (CRect (20, 20, 80, 40), &listener, 8));
		for (const char* title : {"Stereo", "Left", "Right", "Swap"})
			menu->addEntry (title);
	}
	// Clicks the centre of entry `index` of the open list.
	void clickEntry (int32 index)
	{
		// When the list is closed, ASSERT returns from this helper before a click lands on a stale
		// item rectangle.
		ASSERT_TRUE (menu->isPopupOpen ());
		// Item rectangles are taken in the frame's view coordinates, which match click coordinates
		// in the unscaled frame.
		const CPoint c = menu->getPopupView ()->getItemRect (index).getCenter ();
		frame.click (c.x, c.y);
	}
	RecordingListener listener;
	TestFrame frame {CRect (0, 0, 300, 300)};
	COptionMenu* menu;
};

} // namespace

TEST_F (MenuFixture, RangeFollowsTheEntries)
{
	EXPECT_FLOAT_EQ (menu->getMin (), 0.f);
	// The maximum is the entry count minus one. After all entries are removed, it is 0 and there
	// is no current entry.
	EXPECT_FLOAT_EQ (menu->getMax (), 3.f);
	EXPECT_EQ (menu->getCurrentIndex (), 0);
	menu->setValue (2.f);
	EXPECT_EQ (menu->getCurrent ()->getTitle (), "Right");
	menu->removeAllEntry ();
	EXPECT_FLOAT_EQ (menu->getMax (), 0.f);
	EXPECT_EQ (menu->getCurrent (), nullptr);
}

TEST_F (MenuFixture, ClickOpensBelowAndAPickSetsTheIndex)
{
	frame.click (50, 30);
	ASSERT_TRUE (menu->isPopupOpen ());
	const CRect list = menu->getPopupView ()->getListRect ();
	// The list opens just below the menu, with its top at the menu's bottom (40) and its left edge
	// at the menu's left (20).
	EXPECT_DOUBLE_EQ (list.top, 40.);
	EXPECT_DOUBLE_EQ (list.left, 20.);
	EXPECT_EQ (menu->getPopupView ()->getColumnCount (), 1);
	// Opening the list alone tells the listener nothing.
	EXPECT_TRUE (listener.events.empty ());

	clickEntry (2);
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_FLOAT_EQ (menu->getValue (), 2.f);
	EXPECT_EQ (menu->getLastResult (), 2);
	EXPECT_EQ (listener.events, (std::vector<std::string>{"begin", "value", "end"}));
	// Only the menu is left in the frame, so the list view was removed when it closed.
	EXPECT_EQ (frame->getNbViews (), 1u) << "the list left the frame";
}

TEST_F (MenuFixture, ClickOutsideOrEscapeClosesUnchanged)
{
	frame.click (50, 30);
	// A click outside the list closes it, and so does Escape. Neither changes the value or sends
	// events.
	frame.click (250, 250);
	EXPECT_FALSE (menu->isPopupOpen ());
	frame.click (50, 30);
	frame.key (VKEY_ESCAPE);
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_FLOAT_EQ (menu->getValue (), 0.f);
	EXPECT_TRUE (listener.events.empty ());
}

TEST_F (MenuFixture, KeyboardMovesAndPicks)
{
	menu->setValue (1.f);
	frame.click (50, 30);
	// The highlight starts on the current entry, 1. Three steps down stop at the last entry, 3,
	// and Return picks it with a single value.
	EXPECT_EQ (menu->getPopupView ()->getHighlighted (), 1) << "the current entry is highlighted";
	frame.key (VKEY_DOWN);
	frame.key (VKEY_DOWN);
	frame.key (VKEY_DOWN); // stays on the last entry
	frame.key (VKEY_RETURN);
	EXPECT_FLOAT_EQ (menu->getValue (), 3.f);
	EXPECT_EQ (listener.values, (std::vector<float>{3.f}));
}

TEST_F (MenuFixture, PressDragReleasePicks)
{
	// Pressing opens the list. Dragging onto an entry and releasing there picks it, with no second
	// click.
	frame.press (50, 30);
	ASSERT_TRUE (menu->isPopupOpen ());
	const CPoint c = menu->getPopupView ()->getItemRect (3).getCenter ();
	frame.move (c.x, c.y);
	frame.release (c.x, c.y);
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_FLOAT_EQ (menu->getValue (), 3.f);
}

TEST_F (MenuFixture, WheelStepsThroughTheEntries)
{
	// Wheeling −1 moves down the list to index 1, and +1 moves back to 0. Another +1 at the first
	// entry sends nothing, so only the values 1 and 0 are recorded.
	frame.wheel (50, 30, -1.f);
	EXPECT_FLOAT_EQ (menu->getValue (), 1.f);
	frame.wheel (50, 30, 1.f);
	frame.wheel (50, 30, 1.f); // already at the first entry
	EXPECT_FLOAT_EQ (menu->getValue (), 0.f);
	EXPECT_EQ (listener.values, (std::vector<float>{1.f, 0.f}));
}

TEST_F (MenuFixture, SeparatorsAndDisabledEntriesAreNotPicked)
{
	// The separator becomes index 4 and the disabled "Off" entry index 5. Clicking either leaves
	// the list open and sends nothing.
	menu->addSeparator ();
	menu->addEntry ("Off", -1, CMenuItem::kDisabled);
	frame.click (50, 30);
	clickEntry (4);
	EXPECT_TRUE (menu->isPopupOpen ());
	clickEntry (5);
	EXPECT_TRUE (menu->isPopupOpen ());
	EXPECT_TRUE (listener.events.empty ());
	// Escape closes the list before the fixture is torn down.
	frame.key (VKEY_ESCAPE);
}

TEST (OptionMenuColumns, MoreEntriesThanPerColumnOpenInColumns)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 600, 400));
	auto* menu = frame.add (new COptionMenu (CRect (10, 10, 70, 30), &listener, 1));
	for (int i = 0; i < 20; ++i)
		menu->addEntry ("Entry " + std::to_string (i));
	// 20 entries at 8 per column need 3 columns, holding 8, 8 and 4 entries. Entry 8 heads the
	// second column, and entry 17 is second in the third.
	menu->setNbItemsPerColumn (8);
	frame.click (40, 20);
	auto* popup = menu->getPopupView ();
	ASSERT_TRUE (popup);
	EXPECT_EQ (popup->getColumnCount (), 3);
	EXPECT_EQ (popup->getRowsPerColumn (), 8);
	const CRect first = popup->getItemRect (0);
	const CRect ninth = popup->getItemRect (8);
	EXPECT_DOUBLE_EQ (ninth.top, first.top) << "entry 8 heads the second column";
	EXPECT_GT (ninth.left, first.left);
	EXPECT_EQ (popup->itemAt (ninth.getCenter ()), 8);
	const CPoint c = popup->getItemRect (17).getCenter ();
	frame.click (c.x, c.y);
	EXPECT_FLOAT_EQ (menu->getValue (), 17.f);
}

TEST (OptionMenuColumns, ListStaysInsideTheFrame)
{
	TestFrame frame (CRect (0, 0, 200, 100));
	// The menu sits against the right edge and near the bottom of a 200 × 100 frame. Twelve long
	// entries must fit inside the frame, which forces more than one column.
	auto* menu = frame.add (new COptionMenu (CRect (150, 70, 200, 90), nullptr, 1));
	for (int i = 0; i < 12; ++i)
		menu->addEntry ("A long entry title " + std::to_string (i));
	frame.click (170, 80);
	auto* popup = menu->getPopupView ();
	ASSERT_TRUE (popup);
	const CRect list = popup->getListRect ();
	EXPECT_GE (list.left, 0.);
	EXPECT_GE (list.top, 0.);
	EXPECT_LE (list.bottom, 100.);
	EXPECT_GT (popup->getColumnCount (), 1) << "too tall for the frame: wrapped";
	frame.key (VKEY_ESCAPE);
}

TEST_F (MenuFixture, DrawsTheChosenTitleAndTheOpenList)
{
	frame->setBackgroundColor (kWhiteCColor);
	menu->setFontColor (kBlackCColor);
	menu->setBackColor (kWhiteCColor);
	// The menu's rectangle inset by one point, so the title's dark pixels are counted without the
	// menu's edge.
	const CRect control (21, 21, 79, 39);
	EXPECT_GT (countPixels (frame.render (), control, kBlackCColor, 90), 5);
	menu->setStyle (kCheckStyle);
	frame.click (50, 30);
	auto image = frame.render ();
	const CRect list = menu->getPopupView ()->getListRect ();
	const CRect firstItem = menu->getPopupView ()->getItemRect (0);
	// The current entry is highlighted; the others sit on the list's light
	// background.
	EXPECT_GT (countPixels (image, firstItem, CColor (55, 115, 210, 255), 10), 50);
	EXPECT_GT (countPixels (image, menu->getPopupView ()->getItemRect (2), CColor (246, 246, 246, 255), 6), 50);
	// The list holds four entries and is more than 17 points tall per entry.
	EXPECT_GT (list.getHeight (), 4 * 17.);
	frame.key (VKEY_ESCAPE);
	// After Escape, no highlight colour is left where the first entry was drawn.
	EXPECT_EQ (countPixels (frame.render (), firstItem, CColor (55, 115, 210, 255), 10), 0);
}

TEST_F (MenuFixture, LeavingTheFrameClosesTheList)
{
	frame.click (50, 30);
	// remember keeps the menu alive through removeView(menu, true), and forget gives up that hold
	// afterwards. Removing the menu also closes its list, which leaves no views in the frame.
	menu->remember ();
	frame->removeView (menu, true);
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_EQ (frame->getNbViews (), 0u);
	menu->forget ();
}

TEST (OptionMenuScaled, ListAndClicksFollowTheFrameScale)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 600, 600));
	// At a 2× scale, window pixel (100, 60) is view point (50, 30), the menu's centre.
	frame->setTransform (CGraphicsTransform ().scale (2., 2.));
	auto* menu = frame.add (new COptionMenu (CRect (20, 20, 80, 40), &listener, 1));
	for (const char* title : {"Tiny", "Small", "Medium", "Normal", "Large", "Giant"})
		menu->addEntry (title);
	frame.click (100, 60); // the menu's centre in window pixels
	ASSERT_TRUE (menu->isPopupOpen ());
	const CRect list = menu->getPopupView ()->getListRect ();
	EXPECT_DOUBLE_EQ (list.top, 40.) << "laid out in the views' own coordinates";
	const CPoint c = menu->getPopupView ()->getItemRect (4).getCenter ();
	// Item rectangles are in view coordinates, so the click doubles them to reach window pixels.
	frame.click (c.x * 2., c.y * 2.);
	EXPECT_FLOAT_EQ (menu->getValue (), 4.f);
	EXPECT_EQ (listener.values, (std::vector<float>{4.f}));
}

TEST_F (MenuFixture, NormalizedValuesLandOnWholeEntries)
{
	for (int32 i = 0; i < 4; ++i)
	{
		// i / 3 lands on entry i for i = 0 to 3.
		menu->setValueNormalized (static_cast<float> (i) / 3.f);
		EXPECT_EQ (menu->getCurrentIndex (), i);
		EXPECT_FLOAT_EQ (menu->getValue (), static_cast<float> (i));
	}
	// 2.6 picks entry 2, not 3: the index drops the fraction.
	menu->setValue (2.6f);
	EXPECT_EQ (menu->getCurrentIndex (), 2);
}

TEST_F (MenuFixture, NewEntriesOrAClosingFrameCloseAnOpenList)
{
	frame.click (50, 30);
	// Adding an entry closes the open list and takes the list out of the frame.
	menu->addEntry ("Mono");
	EXPECT_FALSE (menu->isPopupOpen ());
	EXPECT_EQ (frame->getNbViews (), 1u);
	frame.click (50, 30);
	EXPECT_TRUE (menu->isPopupOpen ());
	// The fixture's frame closes with the list open.
}
