// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/controls/cxypad.h"

namespace VSTGUI {

// An XY pad that drives two parameters. The press alone does not move the
// handle; it follows the mouse from the first movement on. The pad's packed
// value measures y downward, the vertical parameter upward, so the top-left
// corner is horizontal 0, vertical 1.
class CXYPadEx : public CXYPad
{
public:
	explicit CXYPadEx (const CRect& rect);

	void setParameterIds (int32 xId, int32 yId)
	{
		xParameterId = xId;
		yParameterId = yId;
	}
	int32 getXParameterId () const { return xParameterId; }
	int32 getYParameterId () const { return yParameterId; }

	// Packed pad value ↔ the two parameters' normalized values, each in
	// [0, 1] (anything else, NaN included, is clamped; NaN counts as 0).
	static void parametersFromValue (float value, float& xNormalized, float& yNormalized);
	static float valueFromParameters (float xNormalized, float yNormalized);

	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override;
	CLASS_METHODS (CXYPadEx, CXYPad)

protected:
	int32 xParameterId {-1};
	int32 yParameterId {-1};
};

} // namespace VSTGUI
