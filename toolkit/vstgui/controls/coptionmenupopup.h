// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cview.h"

#include <vector>

namespace VSTGUI {

class COptionMenu;

// The open list of an option menu. It lies over the whole frame, on top of
// every other view, so a click anywhere reaches it: on an entry it picks,
// elsewhere it closes the list. It holds the keyboard while open.
class COptionMenuPopup : public CView
{
public:
	// `area` is the frame's content in its children's coordinates.
	COptionMenuPopup (COptionMenu* menu, const CRect& area, const CRect& menuRect);

	// The list's box and an entry's rectangle (the frame's child coordinates).
	const CRect& getListRect () const { return listRect; }
	CRect getItemRect (int32 index) const;
	// The entry under a point, or −1.
	int32 itemAt (const CPoint& where) const;
	int32 getColumnCount () const { return columns; }
	int32 getRowsPerColumn () const { return rows; }
	int32 getHighlighted () const { return highlighted; }

	// Where the press that opened the list was; the moves and the release
	// of that press (the menu forwards them) pick only after a real drag.
	void setOpeningPoint (const CPoint& where) { openedAt = where; }
	void openingDragMoved (const CPoint& where);
	void openingDragReleased (const CPoint& where);

	void draw (CDrawContext* context) override;
	bool hitTest (const CPoint& where, const CButtonState& buttons = -1) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;

	// The menu is going away or closed the list.
	void detachMenu () { menu = nullptr; }

private:
	void layout (const CRect& area, const CRect& menuRect);
	void highlight (int32 index);
	void moveHighlight (int32 step);
	void pick (int32 index);
	void cancel ();

	COptionMenu* menu;
	CRect listRect;
	CCoord itemHeight {18.};
	CCoord columnWidth {0.};
	int32 columns {1};
	int32 rows {0};
	int32 highlighted {-1};
	CPoint openedAt;
	bool pressedInside {false};
	bool draggedAway {false};
};

} // namespace VSTGUI
