// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../ccolor.h"
#include "../cdrawcontext.h"
#include "../cfont.h"
#include "../cgradient.h"
#include "ccontrol.h"

#include <vector>

namespace VSTGUI {

// A row (or column) of segments of which one is selected; a click selects
// the segment under the pointer. The value maps the segments evenly over the
// range: segment i of n is the normalized value i / (n − 1), so with a range
// of 0 to n − 1 the value is the segment index.
class CSegmentButton : public CControl
{
public:
	enum class Style
	{
		kHorizontal = 0,
		kVertical,
		kHorizontalInverse, // segments laid out right to left
		kVerticalInverse    // bottom to top
	};
	enum class SelectionMode
	{
		kSingle = 0,  // a click selects
		kSingleToggle // a click on the selected segment selects the next one
	};
	struct Segment
	{
		UTF8String name;
		SharedPointer<CBitmap> icon;
		SharedPointer<CBitmap> iconHighlighted;
		SharedPointer<CGradient> background;
		SharedPointer<CGradient> backgroundHighlighted;
		CRect rect; // laid out by the button (parent coordinates)
	};
	using Segments = std::vector<Segment>;
	static constexpr uint32 kPushBack = 0xFFFFFFFFu;

	CSegmentButton (const CRect& rect, IControlListener* listener = nullptr, int32 tag = -1);
	CSegmentButton (const CSegmentButton& other);

	void addSegment (const Segment& segment, uint32 index = kPushBack);
	void removeSegment (uint32 index);
	void removeAllSegments ();
	const Segments& getSegments () const { return segments; }
	// Replaces all segments by plain ones with these names.
	void setSegmentNames (const std::vector<UTF8String>& names);

	// −1 when there is no segment.
	int32 getSelectedSegment () const;
	// Selects without telling the listener.
	void setSelectedSegment (uint32 index);
	// The segment under a point (parent coordinates), or −1.
	int32 segmentAt (const CPoint& where) const;

	void setStyle (Style newStyle);
	Style getStyle () const { return style; }
	void setSelectionMode (SelectionMode mode) { selectionMode = mode; }
	SelectionMode getSelectionMode () const { return selectionMode; }
	void setFont (CFontRef newFont);
	CFontRef getFont () const { return font; }
	void setTextColor (const CColor& color);
	const CColor& getTextColor () const { return textColor; }
	void setTextColorHighlighted (const CColor& color);
	const CColor& getTextColorHighlighted () const { return textColorHighlighted; }
	void setGradient (CGradient* newGradient);
	CGradient* getGradient () const { return gradient; }
	void setGradientHighlighted (CGradient* newGradient);
	CGradient* getGradientHighlighted () const { return gradientHighlighted; }
	void setFrameColor (const CColor& color);
	const CColor& getFrameColor () const { return frameColor; }
	// 0 draws no frame; negative draws a hairline.
	void setFrameWidth (CCoord width);
	CCoord getFrameWidth () const { return frameWidth; }
	void setRoundRadius (CCoord radius);
	CCoord getRoundRadius () const { return roundRadius; }
	void setTextAlignment (CHoriTxtAlign align);
	CHoriTxtAlign getTextAlignment () const { return textAlignment; }
	// Space between a segment's icon and title, and between them and the
	// segment's edge when aligned left or right.
	void setTextMargin (CCoord margin);
	CCoord getTextMargin () const { return textMargin; }

	void draw (CDrawContext* context) override;
	void setViewSize (const CRect& rect, bool invalidate = true) override;
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override;
	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	int32 onKeyDown (VstKeyCode& keyCode) override;
	CLASS_METHODS (CSegmentButton, CControl)

protected:
	void updateSegmentSizes ();
	bool isHorizontal () const { return style == Style::kHorizontal || style == Style::kHorizontalInverse; }
	// Selects as the user does: tells the listener inside an edit.
	void selectByUser (int32 index);

	Segments segments;
	Style style {Style::kHorizontal};
	SelectionMode selectionMode {SelectionMode::kSingle};
	SharedPointer<CFontDesc> font;
	SharedPointer<CGradient> gradient;
	SharedPointer<CGradient> gradientHighlighted;
	CColor textColor {kBlackCColor};
	CColor textColorHighlighted {kWhiteCColor};
	CColor frameColor {kBlackCColor};
	CCoord frameWidth {1.};
	CCoord roundRadius {5.};
	CCoord textMargin {0.};
	CHoriTxtAlign textAlignment {kCenterText};
};

} // namespace VSTGUI
