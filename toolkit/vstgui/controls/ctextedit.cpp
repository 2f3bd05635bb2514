// SPDX-License-Identifier: GPL-3.0-or-later
#include "ctextedit.h"

#include "../cframe.h"

#include <cmath>

namespace VSTGUI {

namespace {

// Edits a field's text in place: clicks and keys act on a TextInputModel that holds the typed
// text, caret and selection, and each edit goes through textEdited, which scrolls the caret into
// view, redraws and, with immediate changes, tells the listener. beginTextEditing copies the
// committed text into the model. commitTextEditing and cancelTextEditing end the entry, set the
// label's text to the typed or the starting text, notify only when that differs from
// lastNotifiedText, and give up the frame's focus. Drawing and hit-testing measure prefixes of the
// shown text (bullets in secure style) from an origin set by the alignment and scrollOffset.
const char* const kBullet = "\xE2\x80\xA2"; // "•"

// Copy and paste between the editor's text fields. The platform layer has no
// system clipboard yet, so this one is the toolkit's own.
std::string& clipboard ()
{
	// A function-local static, so every field shares the one buffer, created on first use.
	static std::string text;
	return text;
}
const CColor kSelectionColor (70, 130, 220, 150);
constexpr CCoord kCaretMargin = 2.;

// Encodes a code point as UTF-8 in one to four bytes; characters below 0x20, 0x7F, surrogates and
// values above 0x10FFFF give an empty string, which onKeyDown treats as a key it does not type.
// For example 0xE9 is below 0x800, so it becomes 0xC3 (0xC0 | 0xE9 >> 6) and 0xA9 (0x80 | 0x29).
std::string encodeUTF8 (int32 codePoint)
{
	std::string out;
	// The unsigned cast turns a negative character code into a large value, so it fails the
	// upper-bound test.
	auto cp = static_cast<uint32> (codePoint);
	if (cp < 0x20u || cp == 0x7Fu || (cp >= 0xD800u && cp <= 0xDFFFu) || cp > 0x10FFFFu)
		return out;
	if (cp < 0x80u)
		out.push_back (static_cast<char> (cp));
	else if (cp < 0x800u)
	{
		out.push_back (static_cast<char> (0xC0u | (cp >> 6)));
		out.push_back (static_cast<char> (0x80u | (cp & 0x3Fu)));
	}
	else if (cp < 0x10000u)
	{
		out.push_back (static_cast<char> (0xE0u | (cp >> 12)));
		out.push_back (static_cast<char> (0x80u | ((cp >> 6) & 0x3Fu)));
		out.push_back (static_cast<char> (0x80u | (cp & 0x3Fu)));
	}
	else
	{
		out.push_back (static_cast<char> (0xF0u | (cp >> 18)));
		out.push_back (static_cast<char> (0x80u | ((cp >> 12) & 0x3Fu)));
		out.push_back (static_cast<char> (0x80u | ((cp >> 6) & 0x3Fu)));
		out.push_back (static_cast<char> (0x80u | (cp & 0x3Fu)));
	}
	return out;
}

} // namespace

CTextEdit::CTextEdit (const CRect& rect, IControlListener* controlListener, int32 controlTag, UTF8StringPtr initialText,
                      CBitmap* backgroundBitmap, int32 editStyle)
: CTextLabel (rect, initialText, backgroundBitmap, editStyle)
{
	// The label base takes neither listener nor tag, so both are set here; wanting focus lets the
	// frame hand this field the keyboard.
	listener = controlListener;
	tag = controlTag;
	setWantsFocus (true);
}

// Only settings are copied; the typing state keeps its defaults, so a copy starts out not editing.
CTextEdit::CTextEdit (const CTextEdit& other)
: CTextLabel (other)
, stringToValueFunction (other.stringToValueFunction)
, placeholder (other.placeholder)
, immediateTextChange (other.immediateTextChange)
, secureStyle (other.secureStyle)
{
}

CTextEdit::~CTextEdit () noexcept = default;

void CTextEdit::setSecureStyle (bool state)
{
	secureStyle = state;
	setDirty (true);
}

void CTextEdit::setPlaceholderString (const UTF8String& text_)
{
	placeholder = text_;
	setDirty (true);
}

// The text is rebuilt from getValue after the base has stored the value, and only when the
// function answers true.
void CTextEdit::setValue (float val)
{
	CTextLabel::setValue (val);
	if (valueToStringFunction)
	{
		std::string shown;
		if (valueToStringFunction (getValue (), shown, this))
			setText (shown);
	}
}

// --- editing state

void CTextEdit::beginTextEditing ()
{
	// A second call during an entry is ignored, so the starting text and the selection are not
	// reset.
	if (editingText)
		return;
	editingText = true;
	// textAtStart is what cancel restores; lastNotifiedText is the text the listener last heard,
	// so notifications happen only on real differences.
	textAtStart = text;
	lastNotifiedText = text;
	input.setText (text);
	input.selectAll ();
	scrollOffset = 0.;
	scrollToCaret ();
	invalid ();
}

void CTextEdit::endTextEditing ()
{
	// Only clears the typing state and redraws; the text and the focus are left to commit, cancel
	// and removed.
	editingText = false;
	selectingWithMouse = false;
	focusedByThisPress = false;
	scrollOffset = 0.;
	invalid ();
}

void CTextEdit::releaseFocus ()
{
	// Clears the focus only while this field holds it, so a field that no longer holds it leaves
	// the frame's focus alone.
	if (auto* frame = getFrame ())
		if (frame->getFocusView () == this)
			frame->setFocusView (nullptr);
}

void CTextEdit::commitTextEditing ()
{
	if (!editingText)
		return;
	// Keeps this field alive while the listener is called, in case the listener drops its last
	// reference.
	SharedPointer<CTextEdit> guard (this);
	const std::string typed = input.text ();
	endTextEditing ();
	// Compared with lastNotifiedText rather than the label's text, so an entry already reported
	// through immediate changes is not reported again and an unchanged entry notifies nothing.
	if (typed != lastNotifiedText)
	{
		CTextLabel::setText (typed);
		float newValue = getValue ();
		// newValue starts as the current value; only when the function answers true is it set and
		// passed through bounceValue.
		if (stringToValueFunction && stringToValueFunction (typed, newValue, this))
		{
			// CControl::setValue rather than this class's setValue, so a value-to-string function
			// cannot rewrite the text just typed.
			CControl::setValue (newValue);
			bounceValue ();
		}
		lastNotifiedText = typed;
		beginEdit ();
		valueChanged ();
		endEdit ();
	}
	// Focus is given up after the listener has been told, and also when nothing changed.
	releaseFocus ();
}

void CTextEdit::cancelTextEditing ()
{
	if (!editingText)
		return;
	SharedPointer<CTextEdit> guard (this);
	endTextEditing ();
	// With immediate changes the listener has heard the typed text already:
	// tell it that the text is back.
	if (lastNotifiedText != textAtStart)
	{
		// The base setter restores the text the entry started from; the value is not touched here.
		CTextLabel::setText (textAtStart);
		lastNotifiedText = textAtStart;
		beginEdit ();
		valueChanged ();
		endEdit ();
	}
	releaseFocus ();
}

// Runs after each change of the model's text; without immediate changes it only scrolls and
// redraws, with them it notifies once per distinct text in the same way commit does.
void CTextEdit::textEdited ()
{
	scrollToCaret ();
	invalid ();
	if (!immediateTextChange || input.text () == lastNotifiedText)
		return;
	SharedPointer<CTextEdit> guard (this);
	lastNotifiedText = input.text ();
	// With immediate changes the label's text follows each edit, so getText answers the typed text
	// before commit.
	CTextLabel::setText (lastNotifiedText);
	float newValue = getValue ();
	if (stringToValueFunction && stringToValueFunction (lastNotifiedText, newValue, this))
	{
		CControl::setValue (newValue);
		bounceValue ();
	}
	beginEdit ();
	valueChanged ();
	endEdit ();
}

// Starts an entry with everything selected and sets the mark that lets the next mouse press keep
// that selection; any key clears the mark.
void CTextEdit::takeFocus ()
{
	if (!editingText)
	{
		beginTextEditing ();
		focusedByThisPress = true;
	}
}

void CTextEdit::looseFocus ()
{
	// Leaving the field keeps what was typed, as Enter does.
	commitTextEditing ();
}

bool CTextEdit::removed (CView* parent)
{
	// A field that leaves the window mid-entry drops the entry quietly: its
	// listener may be going away too.
	if (editingText)
	{
		endTextEditing ();
		// The base setter puts the starting text back without telling the listener.
		CTextLabel::setText (textAtStart);
	}
	return CTextLabel::removed (parent);
}

// --- geometry

std::string CTextEdit::displayText (std::size_t bytes) const
{
	// bytes is clamped to the text length. In secure style each byte that is not a UTF-8
	// continuation byte (10xxxxxx) adds one bullet, so "aé", three bytes, shows as two bullets.
	const std::string& typed = input.text ();
	bytes = bytes > typed.size () ? typed.size () : bytes;
	if (!secureStyle)
		return typed.substr (0, bytes);
	std::string bullets;
	for (std::size_t i = 0; i < bytes; ++i)
		if ((static_cast<unsigned char> (typed[i]) & 0xC0u) != 0x80u)
			bullets += kBullet;
	return bullets;
}

// Text wider than the space inside the two caret margins starts at the left margin moved left by
// scrollOffset, whatever the alignment; narrower text is placed by horiAlign, and centring ignores
// the margins. Example: a 100-wide rect with 40-wide centred text starts at left + 30.
CCoord CTextEdit::editTextOriginX () const
{
	const CRect r = getTextRect ();
	const CCoord textWidth = font ? font->getStringWidth (displayText ()) : 0.;
	const CCoord available = r.getWidth () - 2. * kCaretMargin;
	if (textWidth > available)
		return r.left + kCaretMargin - scrollOffset;
	switch (horiAlign)
	{
		case kLeftText: return r.left + kCaretMargin;
		case kRightText: return r.right - kCaretMargin - textWidth;
		default: return r.left + (r.getWidth () - textWidth) / 2.;
	}
}

CCoord CTextEdit::caretX (std::size_t position) const
{
	// The caret for a byte position sits at the origin plus the width of the shown prefix up to
	// it.
	const CCoord prefix = font ? font->getStringWidth (displayText (position)) : 0.;
	return editTextOriginX () + prefix;
}

// Tries position 0 and each later character boundary up to the end, skipping positions that fall
// on continuation bytes, and keeps the one whose caret x is nearest; on a tie the earlier position
// wins, since only a strictly smaller distance replaces it.
std::size_t CTextEdit::positionAt (CCoord x) const
{
	const std::string& typed = input.text ();
	std::size_t best = 0;
	CCoord bestDistance = std::fabs (caretX (0) - x);
	for (std::size_t pos = 1; pos <= typed.size (); ++pos)
	{
		if (pos < typed.size () && (static_cast<unsigned char> (typed[pos]) & 0xC0u) == 0x80u)
			continue;
		const CCoord distance = std::fabs (caretX (pos) - x);
		if (distance < bestDistance)
		{
			best = pos;
			bestDistance = distance;
		}
	}
	return best;
}

// A caret past the right edge moves the offset so the caret sits at that edge, a caret left of the
// offset moves the offset to it, and the offset is then held between 0 and textWidth - available.
// Example: available 80, text 200, caret at 150 with offset 0 gives 150 > 80, so the offset
// becomes 70.
void CTextEdit::scrollToCaret ()
{
	// Without a font nothing can be measured and the offset stays as it is.
	if (!font)
		return;
	const CRect r = getTextRect ();
	const CCoord available = r.getWidth () - 2. * kCaretMargin;
	const CCoord textWidth = font->getStringWidth (displayText ());
	// Text that fits is never scrolled, so the alignment alone places it.
	if (textWidth <= available)
	{
		scrollOffset = 0.;
		return;
	}
	const CCoord caret = font->getStringWidth (displayText (input.caret ()));
	if (caret - scrollOffset > available)
		scrollOffset = caret - available;
	else if (caret < scrollOffset)
		scrollOffset = caret;
	// Never scroll past the end of the text.
	if (scrollOffset > textWidth - available)
		scrollOffset = textWidth - available;
	if (scrollOffset < 0.)
		scrollOffset = 0.;
}

// --- drawing

void CTextEdit::draw (CDrawContext* context)
{
	// Clearing the dirty flag even when nothing is drawn keeps the view from asking to be redrawn
	// again.
	if (style & kNoDrawStyle)
	{
		setDirty (false);
		return;
	}
	if (!editingText)
	{
		drawBack (context);
		if (text.empty () && !placeholder.empty ())
		{
			const CColor saved = fontColor;
			// The placeholder uses half the font color's alpha; the color is restored right after
			// so later drawing is not dimmed.
			fontColor.alpha = static_cast<uint8> (fontColor.alpha / 2);
			drawPlatformText (context, placeholder);
			fontColor = saved;
		}
		else if (secureStyle)
		{
			std::string bullets;
			// Bullets are made from the committed text, one per character, and are not truncated.
			for (char c : text)
				if ((static_cast<unsigned char> (c) & 0xC0u) != 0x80u)
					bullets += kBullet;
			drawPlatformText (context, bullets);
		}
		else
			drawPlatformText (context, truncatedText);
		setDirty (false);
		return;
	}

	// While typing the field is always opaque, so the text stands out from
	// whatever lies below a transparent field.
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	{
		// owned adopts the created path so its reference is released when this block ends.
		auto back = owned (createBackPath (context, getViewSize ()));
		context->setFillColor (backColor);
		context->drawGraphicsPath (back, CDrawContext::kPathFilled);
	}
	const bool wasTransparent = getTransparency ();
	// drawBack runs only for an opaque field that has a frame, on top of the filled back path.
	if (!wasTransparent && !(style & kNoFrame))
		drawBack (context);

	const CRect r = getTextRect ();
	context->saveGlobalState ();
	CRect clip;
	context->getClipRect (clip);
	// Clips to the text rect within the current clip so scrolled text does not spill out; the
	// saved state is restored at the end.
	context->setClipRect (CRect (r).bound (clip));
	context->setFont (font);

	const std::string shown = displayText ();
	const CCoord originX = editTextOriginX ();
	const CCoord fontHeight = font ? font->getSize () : r.getHeight ();
	// Selection and caret span 1.3 font heights centred in the text rect. Example: rect height 20
	// and font size 10 give a 13-high band starting 3.5 below the top.
	const CCoord lineTop = r.top + (r.getHeight () - fontHeight * 1.3) / 2.;
	const CCoord lineBottom = r.bottom - (r.getHeight () - fontHeight * 1.3) / 2.;
	if (input.hasSelection ())
	{
		CRect selection (caretX (input.selectionStart ()), lineTop, caretX (input.selectionEnd ()), lineBottom);
		context->setFillColor (kSelectionColor);
		context->drawRect (selection, kDrawFilled);
	}
	const CCoord textWidth = font ? font->getStringWidth (shown) : 0.;
	context->setFontColor (fontColor);
	// Drawn left-aligned from originX, which already holds the alignment and the scroll.
	context->drawString (shown.c_str (), CRect (originX, r.top, originX + textWidth + 4., r.bottom), kLeftText,
	                     antialias);
	if (!input.hasSelection ())
	{
		// floor plus 0.5 puts the one-pixel caret on a pixel centre so the line is drawn sharp;
		// the caret is shown only without a selection.
		const CCoord x = std::floor (caretX (input.caret ())) + 0.5;
		context->setFrameColor (fontColor);
		context->setLineWidth (1.);
		context->drawLine (CPoint (x, lineTop), CPoint (x, lineBottom));
	}
	context->restoreGlobalState ();
	setDirty (false);
}

// --- mouse

CMouseEventResult CTextEdit::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	if (!editingText)
	{
		// Focus may not have come through the frame (a field outside a frame,
		// or focus already here): start typing all the same.
		if (auto* frame = getFrame ())
			frame->setFocusView (this);
		// Checked again because setFocusView may already have started the entry through takeFocus.
		if (!editingText)
			beginTextEditing ();
		// This press has been handled by starting the entry with everything selected, so the next
		// press places the caret.
		focusedByThisPress = false;
		return kMouseEventHandled;
	}
	if (focusedByThisPress)
	{
		// The press that gave the field the keyboard keeps the whole text
		// selected, ready to be typed over.
		focusedByThisPress = false;
		return kMouseEventHandled;
	}
	// A double click selects the whole text instead of placing the caret.
	if (buttons.isDoubleClick ())
	{
		input.selectAll ();
		invalid ();
		return kMouseEventHandled;
	}
	// With Shift held the press extends the selection, as a drag does; selectingWithMouse lets
	// onMouseMoved go on extending it.
	input.setCaret (positionAt (where.x), (buttons & kShift) != 0);
	selectingWithMouse = true;
	scrollToCaret ();
	invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	// Moves only during a left-button press that began while editing.
	if (!editingText || !selectingWithMouse || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	input.setCaret (positionAt (where.x), true);
	scrollToCaret ();
	invalid ();
	return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseUp (CPoint&, const CButtonState&)
{
	selectingWithMouse = false;
	return kMouseEventHandled;
}

CMouseEventResult CTextEdit::onMouseCancel ()
{
	selectingWithMouse = false;
	return kMouseEventHandled;
}

bool CTextEdit::onWheel (const CPoint&, const CMouseWheelAxis&, const float&, const CButtonState&)
{
	// The value of a text field is its text; the wheel does not change it.
	return false;
}

// --- keyboard

int32 CTextEdit::onKeyDown (VstKeyCode& keyCode)
{
	// Any key clears the mark, so a later click places the caret instead of keeping the selection.
	focusedByThisPress = false;
	if (!editingText)
	{
		// Outside an entry only Return and Enter are taken, to start one; other keys answer -1 and
		// go on.
		if (keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER)
		{
			beginTextEditing ();
			return 1;
		}
		return -1;
	}
	const bool shift = (keyCode.modifier & MODIFIER_SHIFT) != 0;
	// Control and Command both count as the command modifier.
	const bool command = (keyCode.modifier & (MODIFIER_CONTROL | MODIFIER_COMMAND)) != 0;
	switch (keyCode.virt)
	{
		case VKEY_RETURN:
		case VKEY_ENTER: commitTextEditing (); return 1;
		case VKEY_ESCAPE: cancelTextEditing (); return 1;
		case VKEY_TAB:
			// Tab leaves the field with the entry kept; the key goes on.
			commitTextEditing ();
			return -1;
		case VKEY_LEFT:
			command ? input.moveWordLeft (shift) : input.moveLeft (shift);
			scrollToCaret ();
			invalid ();
			return 1;
		case VKEY_RIGHT:
			command ? input.moveWordRight (shift) : input.moveRight (shift);
			scrollToCaret ();
			invalid ();
			return 1;
		case VKEY_HOME:
		// Up and Down act as Home and End, since the field has one line.
		case VKEY_UP:
			input.moveHome (shift);
			scrollToCaret ();
			invalid ();
			return 1;
		case VKEY_END:
		case VKEY_DOWN:
			input.moveEnd (shift);
			scrollToCaret ();
			invalid ();
			return 1;
		case VKEY_BACK:
			// With the command modifier the selection is first extended a word to the left, so the
			// one deleteBackward removes that word.
			command ? (input.moveWordLeft (true), input.deleteBackward ()) : input.deleteBackward ();
			textEdited ();
			return 1;
		case VKEY_DELETE:
			input.deleteForward ();
			textEdited ();
			return 1;
		case VKEY_SPACE:
			// Command with Space is left unhandled.
			if (command)
				return -1;
			input.insert (" ");
			textEdited ();
			return 1;
		default: break;
	}
	// Shortcuts match the character in either case; any other command key answers -1.
	if (command)
	{
		switch (keyCode.character)
		{
			case 'a':
			case 'A':
				input.selectAll ();
				invalid ();
				return 1;
			case 'c':
			case 'C':
				// A hidden (secure) text is not copied out.
				if (input.hasSelection () && !secureStyle)
					clipboard () = input.selectedText ();
				return 1;
			case 'x':
			case 'X':
				if (input.hasSelection () && !secureStyle)
				{
					clipboard () = input.selectedText ();
					// deleteBackward removes the selection that was just copied.
					input.deleteBackward ();
					textEdited ();
				}
				return 1;
			case 'v':
			case 'V':
				// Pasting works in secure style too, and goes through textEdited like typing.
				input.insert (clipboard ());
				textEdited ();
				return 1;
			default: return -1;
		}
	}
	// Any other key is typed as its character when it encodes to something.
	const std::string typed = encodeUTF8 (keyCode.character);
	if (typed.empty ())
		return -1;
	input.insert (typed);
	textEdited ();
	return 1;
}

} // namespace VSTGUI
