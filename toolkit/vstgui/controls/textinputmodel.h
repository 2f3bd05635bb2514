// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <string>

namespace VSTGUI {

// The editable state of a one-line text field: UTF-8 text, a caret and a
// selection. Positions are byte offsets that always sit on character
// boundaries, so the owner can hand them to the text layout as they are.
class TextInputModel
{
public:
	explicit TextInputModel (std::string text = {});

	const std::string& text () const { return content; }
	// Replaces the whole text and puts the caret at its end, nothing selected.
	void setText (const std::string& text);

	std::size_t caret () const { return caretPos; }
	std::size_t anchor () const { return anchorPos; }
	bool hasSelection () const { return caretPos != anchorPos; }
	std::size_t selectionStart () const;
	std::size_t selectionEnd () const;
	std::string selectedText () const;

	// Moves the caret; with extend the anchor stays, so the selection grows.
	void setCaret (std::size_t position, bool extend = false);
	void moveLeft (bool extend = false);
	void moveRight (bool extend = false);
	void moveWordLeft (bool extend = false);
	void moveWordRight (bool extend = false);
	void moveHome (bool extend = false);
	void moveEnd (bool extend = false);
	void selectAll ();

	// Typing: replaces the selection (if any) with the text. Control
	// characters are dropped: a one-line field holds no line breaks or tabs.
	void insert (const std::string& text);
	// Backspace and Delete: remove the selection, or one character before or
	// after the caret.
	void deleteBackward ();
	void deleteForward ();

	// Snaps a byte offset down to the start of the character it falls in.
	std::size_t characterBoundary (std::size_t position) const;

private:
	std::size_t previousBoundary (std::size_t position) const;
	std::size_t nextBoundary (std::size_t position) const;
	void eraseSelection ();

	std::string content;
	std::size_t caretPos {0};
	std::size_t anchorPos {0};
};

} // VSTGUI
