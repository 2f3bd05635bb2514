// SPDX-License-Identifier: GPL-3.0-or-later
#include "textinputmodel.h"

#include <algorithm>

namespace VSTGUI {

namespace {

// UTF-8 continuation bytes have the form 10xxxxxx.
bool isContinuationByte (unsigned char c) { return (c & 0xC0u) == 0x80u; }

bool isWordCharacter (unsigned char c)
{
	// Bytes of multi-byte characters count as word characters, so words in
	// any script move as a whole.
	return c >= 0x80u || (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') ||
	       (c >= 'a' && c <= 'z') || c == '_';
}

} // namespace

// Goes through setText, so the initial text is filtered the same way typing is.
TextInputModel::TextInputModel (std::string text) { setText (text); }

void TextInputModel::setText (const std::string& text)
{
	content.clear ();
	caretPos = anchorPos = 0;
	// Inserting into the emptied text leaves the caret and anchor at its end.
	insert (text);
}

std::size_t TextInputModel::selectionStart () const { return std::min (caretPos, anchorPos); }
std::size_t TextInputModel::selectionEnd () const { return std::max (caretPos, anchorPos); }

std::string TextInputModel::selectedText () const
{
	return content.substr (selectionStart (), selectionEnd () - selectionStart ());
}

std::size_t TextInputModel::characterBoundary (std::size_t position) const
{
	// Offsets past the end snap to the end. Otherwise the offset walks back over continuation
	// bytes, so offset 1 inside a two-byte character becomes 0.
	position = std::min (position, content.size ());
	while (position > 0 && position < content.size () &&
	       isContinuationByte (static_cast<unsigned char> (content[position])))
		--position;
	return position;
}

std::size_t TextInputModel::previousBoundary (std::size_t position) const
{
	if (position == 0)
		return 0;
	// Steps back one byte and snaps to the start of the character there.
	return characterBoundary (position - 1);
}

std::size_t TextInputModel::nextBoundary (std::size_t position) const
{
	if (position >= content.size ())
		return content.size ();
	// Steps past the lead byte and then over its continuation bytes.
	++position;
	while (position < content.size () &&
	       isContinuationByte (static_cast<unsigned char> (content[position])))
		++position;
	return position;
}

void TextInputModel::setCaret (std::size_t position, bool extend)
{
	caretPos = characterBoundary (position);
	if (!extend)
		anchorPos = caretPos;
}

void TextInputModel::moveLeft (bool extend)
{
	// Without extend, an existing selection collapses to its edge instead of moving the caret.
	if (hasSelection () && !extend)
		setCaret (selectionStart ());
	else
		setCaret (previousBoundary (caretPos), extend);
}

void TextInputModel::moveRight (bool extend)
{
	if (hasSelection () && !extend)
		setCaret (selectionEnd ());
	else
		setCaret (nextBoundary (caretPos), extend);
}

void TextInputModel::moveWordLeft (bool extend)
{
	auto pos = caretPos;
	auto at = [&] (std::size_t p) { return static_cast<unsigned char> (content[p]); };
	// Skips the gap before the caret, then the word itself, to land on its first byte: in "foo
	// bar" with the caret at 8 it lands at 5.
	while (pos > 0 && !isWordCharacter (at (pos - 1)))
		--pos;
	while (pos > 0 && isWordCharacter (at (pos - 1)))
		--pos;
	setCaret (pos, extend);
}

void TextInputModel::moveWordRight (bool extend)
{
	auto pos = caretPos;
	auto at = [&] (std::size_t p) { return static_cast<unsigned char> (content[p]); };
	// Skips any gap, then moves on to the end of the next word.
	while (pos < content.size () && !isWordCharacter (at (pos)))
		++pos;
	while (pos < content.size () && isWordCharacter (at (pos)))
		++pos;
	setCaret (pos, extend);
}

void TextInputModel::moveHome (bool extend) { setCaret (0, extend); }
void TextInputModel::moveEnd (bool extend) { setCaret (content.size (), extend); }

void TextInputModel::selectAll ()
{
	anchorPos = 0;
	caretPos = content.size ();
}

void TextInputModel::eraseSelection ()
{
	auto start = selectionStart ();
	// When there is no selection, nothing is erased and the caret stays.
	content.erase (start, selectionEnd () - start);
	caretPos = anchorPos = start;
}

void TextInputModel::insert (const std::string& text)
{
	std::string clean;
	clean.reserve (text.size ());
	for (char ch : text)
	{
		auto c = static_cast<unsigned char> (ch);
		// Only bytes below 0x20 and DEL are dropped; bytes from 0x80 up are kept, so multi-byte
		// characters pass through whole.
		if (c >= 0x20u && c != 0x7Fu)
			clean.push_back (ch);
	}
	// After the selection is erased, caretPos sits where it began, which is the insertion point.
	eraseSelection ();
	content.insert (caretPos, clean);
	caretPos += clean.size ();
	anchorPos = caretPos;
}

void TextInputModel::deleteBackward ()
{
	// With no selection, the anchor is moved one character back so that eraseSelection removes it.
	// At offset 0 the anchor equals the caret and nothing is removed.
	if (!hasSelection ())
		anchorPos = previousBoundary (caretPos);
	eraseSelection ();
}

void TextInputModel::deleteForward ()
{
	if (!hasSelection ())
		anchorPos = nextBoundary (caretPos);
	eraseSelection ();
}

} // VSTGUI
