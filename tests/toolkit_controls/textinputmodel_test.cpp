// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstgui/controls/textinputmodel.h"

#include <gtest/gtest.h>

using VSTGUI::TextInputModel;

TEST (TextInputModel, TypingReplacesTheSelectionAndDropsControlCharacters)
{
	TextInputModel model ("hello");
	// A model made from text starts with its caret after the last byte: "hello" has five bytes, so
	// the caret is 5.
	EXPECT_EQ (model.caret (), 5u);
	model.setCaret (1);
	// With true the caret moves while the old position stays as the anchor, so bytes 1 to 4,
	// "ell", become the selection.
	model.setCaret (4, true);
	EXPECT_EQ (model.selectedText (), "ell");
	// "ipp" takes the place of "ell" and the newline and tab are left out, so the caret ends after
	// the three kept bytes: 1 + 3 = 4.
	model.insert ("ipp\n\t");
	EXPECT_EQ (model.text (), "hippo");
	EXPECT_EQ (model.caret (), 4u);
	EXPECT_FALSE (model.hasSelection ());
}

TEST (TextInputModel, DeletionRemovesWholeCharacters)
{
	// "aéb": é is two bytes.
	TextInputModel model ("a\xC3\xA9" "b");
	// Byte 3 is just past the two-byte é, so one backward deletion takes both of its bytes and
	// leaves the caret at 1.
	model.setCaret (3);
	model.deleteBackward ();
	EXPECT_EQ (model.text (), "ab");
	EXPECT_EQ (model.caret (), 1u);
	model.setText ("a\xC3\xA9" "b");
	model.setCaret (1);
	model.deleteForward ();
	EXPECT_EQ (model.text (), "ab");
	// Nothing lies before the caret at home or after it at the end, so these deletions leave the
	// text as it is.
	model.moveHome ();
	model.deleteBackward ();
	EXPECT_EQ (model.text (), "ab");
	model.moveEnd ();
	model.deleteForward ();
	EXPECT_EQ (model.text (), "ab");
}

TEST (TextInputModel, CaretNeverSplitsACharacter)
{
	TextInputModel model ("\xC3\xA9\xC3\xA9");
	// Byte 1 falls inside the first é, so the caret moves back to that character's start, 0.
	model.setCaret (1);
	EXPECT_EQ (model.caret (), 0u);
	model.moveRight ();
	EXPECT_EQ (model.caret (), 2u);
	model.moveRight ();
	model.moveRight ();
	EXPECT_EQ (model.caret (), 4u);
	model.moveLeft ();
	EXPECT_EQ (model.caret (), 2u);
	// A position past the end is clamped to the text's length in bytes.
	model.setCaret (100);
	EXPECT_EQ (model.caret (), 4u);
}

TEST (TextInputModel, ArrowsCollapseASelectionToItsEdge)
{
	TextInputModel model ("abcdef");
	model.selectAll ();
	// With a selection, a plain arrow goes to the selection's edge on its side instead of moving
	// one character.
	model.moveLeft ();
	EXPECT_EQ (model.caret (), 0u);
	EXPECT_FALSE (model.hasSelection ());
	model.selectAll ();
	model.moveRight ();
	EXPECT_EQ (model.caret (), 6u);
	model.moveLeft (true);
	model.moveLeft (true);
	EXPECT_EQ (model.selectedText (), "ef");
}

TEST (TextInputModel, WordMovesStopAtWordEdges)
{
	TextInputModel model ("12.5 dB gain");
	// From the end the caret stops first at the start of "gain" (byte 8), then at "dB" (byte 5);
	// the dot inside "12.5" ends a word, so the selection from home is "12".
	model.moveWordLeft ();
	EXPECT_EQ (model.caret (), 8u);
	model.moveWordLeft ();
	EXPECT_EQ (model.caret (), 5u);
	model.moveHome ();
	model.moveWordRight (true);
	EXPECT_EQ (model.selectedText (), "12");
}
