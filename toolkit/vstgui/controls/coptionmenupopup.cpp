// SPDX-License-Identifier: GPL-3.0-or-later
#include "coptionmenupopup.h"

#include "../cdrawcontext.h"
#include "../cframe.h"
#include "coptionmenu.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// The list paints with these fixed colours and ignores the menu's own text and back colours; only
// the font is taken from the menu.
const CColor kListBack (246, 246, 246, 255);
const CColor kListBorder (110, 110, 110, 255);
const CColor kListText (20, 20, 20, 255);
const CColor kListDisabledText (150, 150, 150, 255);
const CColor kListHighlight (55, 115, 210, 255);
const CColor kListHighlightText (255, 255, 255, 255);
const CColor kListSeparator (200, 200, 200, 255);
// Text starts kTextPadding from an item's left edge, and the check mark sits at half that padding.
// When a check style is on, kCheckWidth is added both to the column width and to the text's left
// edge, so marks never overlap titles.
constexpr CCoord kTextPadding = 8.;
constexpr CCoord kCheckWidth = 16.;
// A drag from the opening press counts once it moved this far.
constexpr CCoord kDragThreshold = 3.;

} // namespace

COptionMenuPopup::COptionMenuPopup (COptionMenu* optionMenu, const CRect& area, const CRect& menuRect)
: CView (area), menu (optionMenu), openedAt (menuRect.getCenter ())
{
	setWantsFocus (true);
	layout (area, menuRect);
	// The highlight starts on the current entry so the arrow keys move from it. A current entry
	// that is missing or not selectable leaves no highlight, and moveHighlight then starts from an
	// end.
	highlighted = menu ? menu->getCurrentIndex () : -1;
	if (menu && highlighted >= 0)
	{
		auto* item = menu->getEntry (highlighted);
		if (!item || !item->isSelectable ())
			highlighted = -1;
	}
}

void COptionMenuPopup::layout (const CRect& area, const CRect& menuRect)
{
	const int32 count = menu->getNbEntries ();
	CFontRef font = menu->getFont () ? menu->getFont () : kNormalFont;
	// Row height is 1.5 times the font size, rounded up; a 12-point font gives 18.
	itemHeight = std::ceil (font->getSize () * 1.5);

	// Rows per column: the menu's limit, and never taller than the frame.
	rows = menu->getNbItemsPerColumn () > 0 ? menu->getNbItemsPerColumn () : count;
	// Rows that fit in the frame, less the 2-pixel border. With a 300-high area and 18-high rows
	// this is 298 / 18 = 16. A frame shorter than one row gives 0 and leaves the limit alone.
	const auto fitting = static_cast<int32> ((area.getHeight () - 2.) / itemHeight);
	if (fitting > 0 && rows > fitting)
		rows = fitting;
	// Clamped to 1..count, so an empty menu still has one row and (0 + 0) / 1 = 0 columns. For 40
	// entries in 16 rows, columns is (40 + 15) / 16 = 3.
	rows = std::max (1, std::min (rows, count));
	columns = (count + rows - 1) / rows;

	const bool checks = (menu->getStyle () & (kCheckStyle | kMultipleCheckStyle)) != 0;
	CCoord widest = 0.;
	for (int32 i = 0; i < count; ++i)
		widest = std::max (widest, font->getStringWidth (menu->getEntry (i)->getTitle ()));
	// One width serves every column: the widest title plus padding on both sides plus the check
	// margin.
	columnWidth = std::ceil (widest + 2. * kTextPadding + (checks ? kCheckWidth : 0.));
	if (columns == 1)
		columnWidth = std::max (columnWidth, menuRect.getWidth ());

	// The 2 adds a one-pixel border on each side; items start one pixel inside listRect (see
	// getItemRect).
	const CCoord width = columnWidth * columns + 2.;
	const CCoord height = itemHeight * rows + 2.;
	CCoord left = menuRect.left;
	CCoord top = menuRect.bottom;
	if (menu->getStyle () & kPopupStyle)
	{
		// The current entry opens right over the control.
		const int32 current = std::max (0, menu->getCurrentIndex ());
		// This centres the current entry's row on the control, then shifts the list up by that
		// entry's row and left by its column. For a control at top 100 that is 20 high, 18-high
		// rows and current entry 5 in 16 rows: 100 + 1 − 1 − 5 × 18 = 10.
		top = menuRect.top + (menuRect.getHeight () - itemHeight) / 2. - 1. - (current % rows) * itemHeight;
		left = menuRect.left - 1. - (current / rows) * columnWidth;
	}
	else if (top + height > area.bottom && menuRect.top - height >= area.top)
		top = menuRect.top - height; // no room below: open upward
	// Keep the whole list inside the frame.
	left = std::min (left, area.right - width);
	// The max comes after the min, so a list wider than the frame keeps its left edge on the
	// frame's left.
	left = std::max (left, area.left);
	top = std::min (top, area.bottom - height);
	top = std::max (top, area.top);
	listRect = CRect (left, top, left + width, top + height);
}

CRect COptionMenuPopup::getItemRect (int32 index) const
{
	if (index < 0 || rows <= 0)
		return {};
	// Entries run down each column first: with 16 rows, index 20 is column 1, row 4.
	const CCoord left = listRect.left + 1. + (index / rows) * columnWidth;
	const CCoord top = listRect.top + 1. + (index % rows) * itemHeight;
	return CRect (left, top, left + columnWidth, top + itemHeight);
}

int32 COptionMenuPopup::itemAt (const CPoint& where) const
{
	if (!menu || !listRect.pointInside (where))
		return -1;
	const auto column = static_cast<int32> ((where.x - listRect.left - 1.) / columnWidth);
	const auto row = static_cast<int32> ((where.y - listRect.top - 1.) / itemHeight);
	if (column < 0 || column >= columns || row < 0 || row >= rows)
		return -1;
	const int32 index = column * rows + row;
	// The last column may be short. With 40 entries in 16 rows, column 2 row 10 is index 42, past
	// the end, so -1.
	return index < menu->getNbEntries () ? index : -1;
}

void COptionMenuPopup::draw (CDrawContext* context)
{
	// The dirty flag is cleared before drawing, even when there is no menu.
	setDirty (false);
	if (!menu)
		return;
	CFontRef font = menu->getFont () ? menu->getFont () : kNormalFont;
	const bool checkStyle = (menu->getStyle () & kCheckStyle) != 0;
	const bool checks = (menu->getStyle () & (kCheckStyle | kMultipleCheckStyle)) != 0;
	const int32 current = menu->getCurrentIndex ();

	context->saveGlobalState ();
	context->setDrawMode (CDrawMode (kAntiAliasing | kNonIntegralMode));
	context->setFillColor (kListBack);
	context->drawRect (listRect, kDrawFilled);
	context->setFont (font);
	context->setLineWidth (1.);
	for (int32 i = 0; i < menu->getNbEntries (); ++i)
	{
		auto* item = menu->getEntry (i);
		const CRect r = getItemRect (i);
		if (item->isSeparator ())
		{
			// floor plus 0.5 puts the one-pixel line on a pixel centre so it is not smeared over
			// two rows.
			const CCoord y = std::floor (r.getCenter ().y) + 0.5;
			context->setFrameColor (kListSeparator);
			context->drawLine (CPoint (r.left + 4., y), CPoint (r.right - 4., y));
			continue;
		}
		// The pointer can rest on a separator or a disabled entry; such an entry gets no highlight
		// bar.
		const bool isHighlighted = i == highlighted && item->isSelectable ();
		if (isHighlighted)
		{
			context->setFillColor (kListHighlight);
			context->drawRect (r, kDrawFilled);
		}
		const CColor textColor =
		    isHighlighted ? kListHighlightText : (item->isSelectable () ? kListText : kListDisabledText);
		// kCheckStyle also marks the current entry. With only kMultipleCheckStyle, the entries'
		// own check state alone decides.
		if (checks && (item->isChecked () || (checkStyle && i == current)))
		{
			// A check mark in the margin.
			const CCoord x = r.left + kTextPadding / 2.;
			const CCoord cy = r.getCenter ().y;
			context->setFrameColor (textColor);
			context->setLineWidth (1.5);
			context->drawLine (CPoint (x, cy), CPoint (x + 3.5, cy + 3.5));
			context->drawLine (CPoint (x + 3.5, cy + 3.5), CPoint (x + 10., cy - 4.));
			context->setLineWidth (1.);
		}
		CRect textRect (r);
		textRect.left += kTextPadding + (checks ? kCheckWidth : 0.);
		textRect.right -= kTextPadding / 2.;
		context->setFontColor (textColor);
		context->drawString (item->getTitle ().c_str (), textRect, kLeftText, true);
	}
	// Column rules and the border.
	context->setFrameColor (kListSeparator);
	for (int32 c = 1; c < columns; ++c)
	{
		// A rule runs down the left edge of every column after the first.
		const CCoord x = std::floor (listRect.left + 1. + c * columnWidth) + 0.5;
		context->drawLine (CPoint (x, listRect.top + 1.), CPoint (x, listRect.bottom - 1.));
	}
	context->setFrameColor (kListBorder);
	CRect border (listRect);
	// Insetting by half a pixel keeps the stroke inside listRect and on pixel centres.
	border.inset (0.5, 0.5);
	context->drawRect (border, kDrawStroked);
	context->restoreGlobalState ();
}

bool COptionMenuPopup::hitTest (const CPoint&, const CButtonState&)
{
	// Lying over everything: every press is the list's.
	return true;
}

void COptionMenuPopup::highlight (int32 index)
{
	// Only a change repaints, and only the list's box.
	if (index == highlighted)
		return;
	highlighted = index;
	invalidRect (listRect);
}

void COptionMenuPopup::moveHighlight (int32 step)
{
	if (!menu)
		return;
	const int32 count = menu->getNbEntries ();
	int32 i = highlighted;
	for (int32 tries = 0; tries < count; ++tries)
	{
		// With no highlight, a forward step starts at the first entry and a backward step at the
		// last. Stepping stops at either end without wrapping and skips unselectable entries. With
		// 10 entries, highlight 8, step +1 and entry 9 a separator, i becomes 10 and the highlight
		// stays on 8.
		i = i < 0 ? (step > 0 ? 0 : count - 1) : i + step;
		if (i < 0 || i >= count)
			return;
		if (menu->getEntry (i)->isSelectable ())
		{
			highlight (i);
			return;
		}
	}
}

void COptionMenuPopup::pick (int32 index)
{
	if (auto* m = menu)
	{
		// These two shared pointers keep the menu and this popup alive until selectEntry returns,
		// because closing the list can drop the menu's reference to this view.
		SharedPointer<COptionMenu> keep (m);
		SharedPointer<COptionMenuPopup> self (this);
		m->selectEntry (index);
	}
}

void COptionMenuPopup::cancel ()
{
	if (auto* m = menu)
	{
		SharedPointer<COptionMenu> keep (m);
		SharedPointer<COptionMenuPopup> self (this);
		m->closePopup ();
	}
}

CMouseEventResult COptionMenuPopup::onMouseDown (CPoint& where, const CButtonState& buttons)
{
	// A press outside the list closes it unchanged and asks for no further events for that press.
	if (!listRect.pointInside (where))
	{
		cancel ();
		return kMouseDownEventHandledButDontNeedMovedOrUpEvents;
	}
	// Only a left-button press inside the list can later pick on release.
	pressedInside = buttons.isLeftButton ();
	highlight (itemAt (where));
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseMoved (CPoint& where, const CButtonState&)
{
	const int32 index = itemAt (where);
	// While a press from inside is held, leaving the entries keeps the last highlight. With no
	// press held, the highlight follows the pointer and clears when it leaves the entries.
	if (index >= 0 || !pressedInside)
		highlight (index);
	return kMouseEventHandled;
}

CMouseEventResult COptionMenuPopup::onMouseUp (CPoint& where, const CButtonState&)
{
	const int32 index = itemAt (where);
	const bool wasPressed = pressedInside;
	pressedInside = false;
	// A pick needs the press to have started inside with the left button and to end on a
	// selectable entry. A release anywhere else keeps the list open.
	if (wasPressed && index >= 0 && menu && menu->getEntry (index)->isSelectable ())
		pick (index);
	return kMouseEventHandled;
}

void COptionMenuPopup::openingDragMoved (const CPoint& where)
{
	// draggedAway latches once the pointer is more than 3 pixels from the opening point on either
	// axis. It is not reset.
	if (std::fabs (where.x - openedAt.x) > kDragThreshold || std::fabs (where.y - openedAt.y) > kDragThreshold)
		draggedAway = true;
	const int32 index = itemAt (where);
	if (index >= 0)
		highlight (index);
}

void COptionMenuPopup::openingDragReleased (const CPoint& where)
{
	// The release point also counts toward the drag threshold. Without a real drag, the click that
	// opened the list does not also pick the entry that happens to lie under the pointer.
	openingDragMoved (where);
	const int32 index = itemAt (where);
	if (draggedAway && index >= 0 && menu && menu->getEntry (index)->isSelectable ())
		pick (index);
}

bool COptionMenuPopup::onWheel (const CPoint&, const CMouseWheelAxis& axis, const float& distance,
                                const CButtonState&)
{
	// A positive Y distance moves the highlight up. The wheel is always consumed.
	if (axis == kMouseWheelAxisY && distance != 0.f)
		moveHighlight (distance > 0.f ? -1 : 1);
	return true;
}

int32 COptionMenuPopup::onKeyDown (VstKeyCode& keyCode)
{
	switch (keyCode.virt)
	{
		case VKEY_UP: moveHighlight (-1); return 1;
		case VKEY_DOWN: moveHighlight (1); return 1;
		// Left and Right step by a whole column of rows, landing on the same row in the
		// neighbouring column when that entry is selectable.
		case VKEY_LEFT: moveHighlight (-rows); return 1;
		case VKEY_RIGHT: moveHighlight (rows); return 1;
		case VKEY_HOME:
			// Clearing the highlight first makes moveHighlight start from the first entry (Home)
			// or the last (End).
			highlighted = -1;
			moveHighlight (1);
			return 1;
		case VKEY_END:
			highlighted = -1;
			moveHighlight (-1);
			return 1;
		case VKEY_RETURN:
		case VKEY_ENTER:
		case VKEY_SPACE:
			// With nothing highlighted, Enter or Space closes the list without a choice.
			if (highlighted >= 0)
				pick (highlighted);
			else
				cancel ();
			return 1;
		case VKEY_ESCAPE:
		case VKEY_TAB: cancel (); return 1;
		default: break;
	}
	// The list holds the keyboard while it is open.
	return 1;
}

} // namespace VSTGUI
