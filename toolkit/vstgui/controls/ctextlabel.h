// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cparamdisplay.h"

namespace VSTGUI {

// A display that shows a text of its own instead of its value.
class CTextLabel : public CParamDisplay
{
public:
	enum TextTruncateMode
	{
		kTruncateNone = 0,
		kTruncateHead, // "…end of the text"
		kTruncateTail  // "start of the t…"
	};

	CTextLabel (const CRect& rect, UTF8StringPtr text = nullptr, CBitmap* background = nullptr,
	            int32 labelStyle = 0);
	CTextLabel (const CTextLabel& other);

	virtual void setText (const UTF8String& text);
	const UTF8String& getText () const { return text; }

	virtual void setTextTruncateMode (TextTruncateMode mode);
	TextTruncateMode getTextTruncateMode () const { return truncateMode; }
	// The text as drawn (shortened to fit when a truncate mode is set).
	const UTF8String& getTruncatedText () const { return truncatedText; }

	void draw (CDrawContext* context) override;
	void setViewSize (const CRect& rect, bool invalidate = true) override;
	void setFont (CFontRef newFont) override;
	void setTextInset (const CPoint& inset) override;
	CLASS_METHODS (CTextLabel, CParamDisplay)

protected:
	void calculateTruncatedText ();

	UTF8String text;
	UTF8String truncatedText;
	TextTruncateMode truncateMode {kTruncateNone};
};

} // namespace VSTGUI
