// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ctextlabel.h"
#include "textinputmodel.h"

#include <functional>

namespace VSTGUI {

// A text field the user types into, in place: a click gives it the keyboard
// (the whole text selected, so typing replaces it), the arrows, Home, End,
// Backspace and Delete edit with a caret and a selection, Enter (or leaving
// the field) commits and Escape cancels. Control with A, C, X and V selects
// all, copies, cuts and pastes (between the toolkit's own fields). Committing sets the label's text and
// tells the listener, inside a begin/end edit pair.
class CTextEdit : public CTextLabel
{
public:
	// Turns the typed text into the control's value; answer false to leave
	// the value as it is.
	using StringToValueFunction = std::function<bool (const std::string& text, float& result, CTextEdit* edit)>;

	CTextEdit (const CRect& rect, IControlListener* listener, int32 tag, UTF8StringPtr text = nullptr,
	           CBitmap* background = nullptr, int32 editStyle = 0);
	CTextEdit (const CTextEdit& other);
	~CTextEdit () noexcept override;

	void setStringToValueFunction (const StringToValueFunction& f) { stringToValueFunction = f; }

	// Tell the listener after every change of the text, not only on commit.
	virtual void setImmediateTextChange (bool state) { immediateTextChange = state; }
	bool getImmediateTextChange () const { return immediateTextChange; }
	// Show every character as a bullet (passwords).
	virtual void setSecureStyle (bool state);
	bool getSecureStyle () const { return secureStyle; }
	// Text shown, dimmed, while the field is empty and not being edited.
	virtual void setPlaceholderString (const UTF8String& text);
	const UTF8String& getPlaceholderString () const { return placeholder; }

	// Typing state. The text being typed lives in the input model until it
	// is committed; getText answers the committed text.
	bool isEditingText () const { return editingText; }
	const TextInputModel& getInputModel () const { return input; }
	void beginTextEditing ();
	void commitTextEditing ();
	void cancelTextEditing ();

	// With a value-to-string function the text follows the value.
	void setValue (float val) override;

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseCancel () override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	void takeFocus () override;
	void looseFocus () override;
	bool removed (CView* parent) override;
	CLASS_METHODS (CTextEdit, CTextLabel)

protected:
	// Where the text being edited starts, and the caret position for a
	// point; both follow the alignment and the scroll that keeps the caret
	// in view.
	CCoord editTextOriginX () const;
	std::size_t positionAt (CCoord x) const;
	CCoord caretX (std::size_t position) const;
	void scrollToCaret ();
	// The text shown for the first `bytes` of the typed text.
	std::string displayText (std::size_t bytes) const;
	std::string displayText () const { return displayText (input.text ().size ()); }
	void textEdited ();
	void endTextEditing ();
	void releaseFocus ();

	StringToValueFunction stringToValueFunction;
	TextInputModel input;
	UTF8String textAtStart;
	UTF8String lastNotifiedText;
	UTF8String placeholder;
	CCoord scrollOffset {0.};
	bool editingText {false};
	bool immediateTextChange {false};
	bool secureStyle {false};
	bool focusedByThisPress {false};
	bool selectingWithMouse {false};
};

} // namespace VSTGUI
