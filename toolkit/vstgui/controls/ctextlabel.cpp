// SPDX-License-Identifier: GPL-3.0-or-later
#include "ctextlabel.h"

namespace VSTGUI {

namespace {

// Keeps a label's text and a shortened copy that fits the text rect; calculateTruncatedText redoes
// the copy whenever the text, truncate mode, size, font or inset changes, and draw shows only the
// copy. Shortening removes whole UTF-8 characters from the head or the tail and adds an ellipsis.
const char* const kEllipsis = "\xE2\x80\xA6"; // "…"

// A byte of the form 10xxxxxx continues a multi-byte UTF-8 character, so cuts never land on one.
bool isContinuationByte (char c) { return (static_cast<unsigned char> (c) & 0xC0u) == 0x80u; }

} // namespace

CTextLabel::CTextLabel (const CRect& rect, UTF8StringPtr initialText, CBitmap* backgroundBitmap, int32 labelStyle)
: CParamDisplay (rect, backgroundBitmap, labelStyle)
{
	// A null text becomes the empty string.
	setText (initialText ? initialText : "");
}

CTextLabel::CTextLabel (const CTextLabel& other) = default;

void CTextLabel::setText (const UTF8String& newText)
{
	// An unchanged text returns early, with no recompute and no redraw.
	if (newText == text)
		return;
	text = newText;
	calculateTruncatedText ();
	setDirty (true);
}

void CTextLabel::setTextTruncateMode (TextTruncateMode mode)
{
	if (mode == truncateMode)
		return;
	truncateMode = mode;
	calculateTruncatedText ();
	setDirty (true);
}

void CTextLabel::setViewSize (const CRect& rect, bool invalidate)
{
	CParamDisplay::setViewSize (rect, invalidate);
	calculateTruncatedText ();
}

void CTextLabel::setFont (CFontRef newFont)
{
	CParamDisplay::setFont (newFont);
	calculateTruncatedText ();
}

void CTextLabel::setTextInset (const CPoint& inset)
{
	CParamDisplay::setTextInset (inset);
	calculateTruncatedText ();
}

void CTextLabel::calculateTruncatedText ()
{
	truncatedText = text;
	// Without a mode, with empty text or with no font, the copy stays equal to the text.
	if (truncateMode == kTruncateNone || text.empty () || !font)
		return;
	const CCoord available = getTextRect ().getWidth ();
	if (font->getStringWidth (text) <= available)
		return;
	// Drop whole characters from one end until the rest and the ellipsis fit.
	std::string rest = text;
	while (!rest.empty ())
	{
		if (truncateMode == kTruncateTail)
		{
			// Backs up from the last byte to the lead byte of the last character and erases from
			// there. Example: "abé" (4 bytes) starts at index 3, a continuation byte, stops at 2
			// and leaves "ab".
			auto cut = rest.size () - 1;
			while (cut > 0 && isContinuationByte (rest[cut]))
				--cut;
			rest.erase (cut);
			truncatedText = rest + kEllipsis;
		}
		else
		{
			// Steps past the continuation bytes after the first byte, so erasing those bytes
			// removes exactly the first character.
			std::size_t cut = 1;
			while (cut < rest.size () && isContinuationByte (rest[cut]))
				++cut;
			rest.erase (0, cut);
			truncatedText = kEllipsis + rest;
		}
		if (font->getStringWidth (truncatedText) <= available)
			return;
	}
	// Once every character is gone only the ellipsis is left, whether it fits or not.
	truncatedText = kEllipsis;
}

void CTextLabel::draw (CDrawContext* context)
{
	if (!(style & kNoDrawStyle))
	{
		drawBack (context);
		drawPlatformText (context, truncatedText);
	}
	setDirty (false);
}

} // namespace VSTGUI
