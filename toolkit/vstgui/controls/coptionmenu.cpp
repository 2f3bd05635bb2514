// SPDX-License-Identifier: GPL-3.0-or-later
#include "coptionmenu.h"

#include "../cframe.h"
#include "coptionmenupopup.h"

#include <cmath>

namespace VSTGUI {

COptionMenu::COptionMenu (const CRect& rect, IControlListener* controlListener, int32 controlTag,
                          CBitmap* backgroundBitmap, CBitmap* bitmapWhenClick, int32 menuStyle)
: CParamDisplay (rect, backgroundBitmap, menuStyle), bgWhenClick (bitmapWhenClick)
{
	// CParamDisplay's constructor takes no listener or tag, so they are set here; min, max and
	// value start at 0 for an empty menu.
	listener = controlListener;
	tag = controlTag;
	vmin = 0.f;
	vmax = 0.f;
	value = 0.f;
}

COptionMenu::COptionMenu (const COptionMenu& other)
: CParamDisplay (other)
, bgWhenClick (other.bgWhenClick)
, nbItemsPerColumn (other.nbItemsPerColumn)
, lastResult (other.lastResult)
{
	// Each item is copied into a new object the copy owns, so the two menus never share entries.
	for (const auto& item : other.entries)
		entries.push_back (makeOwned<CMenuItem> (*item));
}

COptionMenu::~COptionMenu () noexcept
{
	// Detaches an open popup so it no longer refers back to this menu once it is gone.
	if (popupView)
		popupView->detachMenu ();
}

void COptionMenu::entriesChanged ()
{
	// An open list shows the old entries: close it.
	closePopup ();
	vmin = 0.f;
	// Max is the last index: three entries give 0..2 and none gives 0..0.
	vmax = entries.empty () ? 0.f : static_cast<float> (entries.size () - 1);
	// vmin stays 0, so only the top can be passed when entries shrink.
	if (value > vmax)
		value = vmax;
	setDirty (true);
}

CMenuItem* COptionMenu::addEntry (CMenuItem* item, int32 index)
{
	if (!item)
		return nullptr;
	auto held = owned (item);
	// A negative index or one past the count appends; an index equal to the count inserts at the
	// end, which also appends.
	if (index < 0 || index > getNbEntries ())
		entries.push_back (held);
	else
		entries.insert (entries.begin () + index, held);
	entriesChanged ();
	return item;
}

CMenuItem* COptionMenu::addEntry (const UTF8String& title, int32 index, int32 itemFlags)
{
	// A lone "-" is the conventional way to ask for a separator.
	if (title == "-")
		return addSeparator (index);
	return addEntry (new CMenuItem (title, itemFlags), index);
}

CMenuItem* COptionMenu::addSeparator (int32 index)
{
	return addEntry (new CMenuItem ("", CMenuItem::kSeparator), index);
}

bool COptionMenu::removeEntry (int32 index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	closePopup ();
	entries.erase (entries.begin () + index);
	entriesChanged ();
	return true;
}

bool COptionMenu::removeAllEntry ()
{
	closePopup ();
	entries.clear ();
	entriesChanged ();
	return true;
}

CMenuItem* COptionMenu::getEntry (int32 index) const
{
	if (index < 0 || index >= getNbEntries ())
		return nullptr;
	// The bounds check above makes the index safe to use for the vector.
	return entries[static_cast<size_t> (index)];
}

int32 COptionMenu::getCurrentIndex () const
{
	// No entries gives −1; a negative or NaN value reads as the first entry.
	if (entries.empty () || !(value >= 0.f))
		return entries.empty () ? -1 : 0;
	const auto index = static_cast<int32> (value);
	// Truncation picks the lower index, and a value past the end reads as the last: 4.0 with three
	// entries gives 2.
	return index < getNbEntries () ? index : getNbEntries () - 1;
}

CMenuItem* COptionMenu::getCurrent () const { return getEntry (getCurrentIndex ()); }

bool COptionMenu::setCurrent (int32 index)
{
	if (index < 0 || index >= getNbEntries ())
		return false;
	setValue (static_cast<float> (index));
	invalid ();
	return true;
}

void COptionMenu::setValue (float val)
{
	// Entries are whole indices; values between them fall to the lower one,
	// but a value a rounding error below an index (from a normalized value)
	// is that index.
	if (!entries.empty () && val >= 0.f)
		val = std::floor (val + 0.001f);
	CParamDisplay::setValue (val);
}

bool COptionMenu::checkEntry (int32 index, bool state)
{
	auto* item = getEntry (index);
	// Separators cannot carry a check mark.
	if (!item || item->isSeparator ())
		return false;
	item->setChecked (state);
	return true;
}

bool COptionMenu::checkEntryAlone (int32 index)
{
	if (!getEntry (index))
		return false;
	for (int32 i = 0; i < getNbEntries (); ++i)
		entries[static_cast<size_t> (i)]->setChecked (i == index);
	return true;
}

bool COptionMenu::isCheckEntry (int32 index) const
{
	auto* item = getEntry (index);
	return item && item->isChecked ();
}

void COptionMenu::setNbItemsPerColumn (int32 count) { nbItemsPerColumn = count; }

CPoint COptionMenu::toPopupCoordinates (const CPoint& where) const
{
	CPoint p (where);
	// Goes from this view up to the frame, then into the frame's child coordinates, where the
	// popup lives.
	localToFrame (p);
	if (auto* frame = getFrame ())
		frame->convertToChildCoordinates (p);
	return p;
}

bool COptionMenu::popup ()
{
	auto* frame = getFrame ();
	// Fails when there is no frame to host a list, nothing to list, or a list already open.
	if (!frame || entries.empty () || popupView)
		return false;
	// The frame's content area and this control's rectangle, both in the
	// frame's children's coordinates.
	const CRect area = frame->localRectToChild (frame->getViewSize ());
	const CPoint topLeft = toPopupCoordinates (getViewSize ().getTopLeft ());
	const CPoint bottomRight = toPopupCoordinates (getViewSize ().getBottomRight ());
	const CRect menuRect (topLeft.x, topLeft.y, bottomRight.x, bottomRight.y);

	auto* view = new COptionMenuPopup (this, area, menuRect);
	popupView = view; // our reference
	if (!frame->addView (view)) // the frame takes over the creator's reference
	{
		// The frame refused the view, so the creator's reference is released and the pointer
		// cleared, leaving no popup.
		view->forget ();
		popupView = nullptr;
		return false;
	}
	// Focus moves to the popup so key presses reach the list.
	frame->setFocusView (view);
	invalid ();
	return true;
}

void COptionMenu::closePopup ()
{
	if (!popupView)
		return;
	// The local reference keeps the popup alive through detachMenu and removeView; clearing
	// popupView first makes any nested close return at once.
	SharedPointer<COptionMenuPopup> view = popupView;
	popupView = nullptr;
	view->detachMenu ();
	if (auto* frame = view->getFrame ())
		frame->removeView (view, true);
	invalid ();
}

void COptionMenu::selectEntry (int32 index)
{
	// Keeps the menu alive through the listener callbacks below.
	SharedPointer<COptionMenu> guard (this);
	closePopup ();
	auto* item = getEntry (index);
	// Separators, titles and disabled entries close the list but change nothing.
	if (!item || !item->isSelectable ())
		return;
	lastResult = index;
	// In multiple-check style each pick flips that item's mark without touching the others.
	if (style & kMultipleCheckStyle)
		item->setChecked (!item->isChecked ());
	beginEdit ();
	setValue (static_cast<float> (index));
	valueChanged ();
	endEdit ();
	invalid ();
}

void COptionMenu::draw (CDrawContext* context)
{
	if (!(style & kNoDrawStyle))
	{
		// The pressed background is used only while the list is open and such a bitmap was given.
		drawBack (context, popupView && bgWhenClick ? bgWhenClick.get () : nullptr);
		if (auto* item = getCurrent ())
			drawPlatformText (context, item->getTitle ());
	}
	setDirty (false);
}

CMouseEventResult COptionMenu::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	if (!buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// A second click on the control closes the open list.
	if (popupView)
	{
		closePopup ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// When no list opens, the press is still consumed.
	if (!popup ())
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	popupView->setOpeningPoint (toPopupCoordinates (where));
	// Keep the press: dragging onto an entry and releasing there picks it.
	return kMouseEventHandled;
}


CMouseEventResult COptionMenu::onMouseMoved (CPoint& where, const CButtonState& buttons)
{
	if (!popupView || !buttons.isLeftButton ())
		return kMouseEventNotHandled;
	// The reference keeps the popup valid if the handler closes it.
	SharedPointer<COptionMenuPopup> view = popupView;
	view->openingDragMoved (toPopupCoordinates (where));
	return kMouseEventHandled;
}

CMouseEventResult COptionMenu::onMouseUp (CPoint& where, const CButtonState&)
{
	// A release with no list open is taken without effect.
	if (!popupView)
		return kMouseEventHandled;
	SharedPointer<COptionMenuPopup> view = popupView;
	view->openingDragReleased (toPopupCoordinates (where));
	return kMouseEventHandled;
}

bool COptionMenu::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance, const CButtonState&)
{
	if (axis != kMouseWheelAxisY || entries.empty () || distance == 0.f)
		return false;
	// Wheel up goes to the entry above, skipping what cannot be chosen.
	const int32 step = distance > 0.f ? -1 : 1;
	// Stops at the first selectable entry: from index 2 with a separator at 1, wheel up picks 0;
	// reaching an end without one changes nothing, yet the event still counts as handled.
	for (int32 i = getCurrentIndex () + step; i >= 0 && i < getNbEntries (); i += step)
	{
		if (entries[static_cast<size_t> (i)]->isSelectable ())
		{
			selectEntry (i);
			break;
		}
	}
	return true;
}

int32 COptionMenu::onKeyDown (VstKeyCode& keyCode)
{
	// These keys open the list; −1 when it cannot open leaves the key unhandled.
	if (keyCode.virt == VKEY_SPACE || keyCode.virt == VKEY_RETURN || keyCode.virt == VKEY_ENTER ||
	    keyCode.virt == VKEY_DOWN)
		return popup () ? 1 : -1;
	return -1;
}

bool COptionMenu::removed (CView* parent)
{
	// The list is closed first, so no popup stays in the frame pointing at a menu that is leaving.
	closePopup ();
	return CParamDisplay::removed (parent);
}

} // namespace VSTGUI
