// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cmenuitem.h"
#include "cparamdisplay.h"

#include <vector>

namespace VSTGUI {

class COptionMenuPopup;

// A control that shows the title of its chosen entry and, when clicked, a
// pop-up list of its entries drawn inside the frame. Its value is the index
// of the chosen entry; its range follows the entries (0 to count − 1).
//
// The pop-up opens below the control (over it, current entry under the
// pointer, in pop-up style), wraps into several columns when the entries
// outnumber the items-per-column count or the frame's height, and is driven
// by mouse (click an entry; press, drag and release also works) and keyboard
// (arrows, Home, End, Enter, Escape). Clicking outside closes it unchanged.
class COptionMenu : public CParamDisplay
{
public:
	COptionMenu (const CRect& rect, IControlListener* listener = nullptr, int32 tag = -1,
	             CBitmap* background = nullptr, CBitmap* bgWhenClick = nullptr, int32 menuStyle = 0);
	COptionMenu (const COptionMenu& other);
	~COptionMenu () noexcept override;

	// Adds at `index` (−1: at the end); answers the new entry.
	virtual CMenuItem* addEntry (const UTF8String& title, int32 index = -1, int32 itemFlags = CMenuItem::kNoFlags);
	// Takes over the caller's reference on the item.
	virtual CMenuItem* addEntry (CMenuItem* item, int32 index = -1);
	virtual CMenuItem* addSeparator (int32 index = -1);
	virtual bool removeEntry (int32 index);
	virtual bool removeAllEntry ();
	int32 getNbEntries () const { return static_cast<int32> (entries.size ()); }
	CMenuItem* getEntry (int32 index) const;

	// The chosen entry (the value as an index), or null.
	CMenuItem* getCurrent () const;
	int32 getCurrentIndex () const;
	// Chooses without telling the listener.
	virtual bool setCurrent (int32 index);
	// The entry the user chose last (−1 before any).
	int32 getLastResult () const { return lastResult; }

	virtual bool checkEntry (int32 index, bool state);
	virtual bool checkEntryAlone (int32 index);
	bool isCheckEntry (int32 index) const;

	// More entries than this open in several columns; 0 or less: no limit.
	virtual void setNbItemsPerColumn (int32 count);
	int32 getNbItemsPerColumn () const { return nbItemsPerColumn; }

	void setBackgroundWhenClick (CBitmap* bitmap) { bgWhenClick = bitmap; }
	CBitmap* getBackgroundWhenClick () const { return bgWhenClick; }

	// Opens the pop-up in the frame; false when the control is not in a
	// frame or has no entries.
	virtual bool popup ();
	virtual void closePopup ();
	bool isPopupOpen () const { return popupView != nullptr; }
	COptionMenuPopup* getPopupView () const { return popupView; }

	// What a pick in the pop-up does: closes it, chooses the entry and tells
	// the listener inside a begin/end edit pair.
	virtual void selectEntry (int32 index);

	// The value is an entry index: whole numbers within the entries.
	void setValue (float val) override;

	void draw (CDrawContext* context) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	bool removed (CView* parent) override;
	CLASS_METHODS (COptionMenu, CParamDisplay)

protected:
	void entriesChanged ();
	// A point in this view's parent coordinates in the frame's child
	// coordinates, where the pop-up lives.
	CPoint toPopupCoordinates (const CPoint& where) const;

	std::vector<SharedPointer<CMenuItem>> entries;
	SharedPointer<CBitmap> bgWhenClick;
	SharedPointer<COptionMenuPopup> popupView;
	int32 nbItemsPerColumn {-1};
	int32 lastResult {-1};
};

} // namespace VSTGUI
