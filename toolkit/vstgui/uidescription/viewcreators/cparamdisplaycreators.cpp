// SPDX-License-Identifier: GPL-3.0-or-later
// The text-drawing controls: "CParamDisplay" (font, colours, frame, style
// flags, alignment, precision), "CTextLabel" (text), "CTextEdit" (editing
// options), "COptionMenu" (menu styles) and "CXYPad".

#include "../../controls/coptionmenu.h"
#include "../../controls/ctextedit.h"
#include "../../controls/cxypad.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

class CParamDisplayCreator : public TypedViewCreator<CParamDisplay>
{
public:
	// Its base is CControl, so the value range and default are already applied when this creator
	// runs.
	CParamDisplayCreator () : TypedViewCreator ("CParamDisplay", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CParamDisplay (CRect ());
	}

protected:
	void applyTo (CParamDisplay& display, const UIAttributes& attributes,
	              const IUIDescription* description) const override
	{
		// A font is resolved through the description, so a named font from the document can be
		// used. A font that cannot be read leaves the current one.
		if (auto font = readFont (attributes, "font", description))
			display.setFont (font);
		CColor color;
		if (readColor (attributes, "font-color", description, color))
			display.setFontColor (color);
		if (readColor (attributes, "back-color", description, color))
			display.setBackColor (color);
		if (readColor (attributes, "frame-color", description, color))
			display.setFrameColor (color);
		if (readColor (attributes, "shadow-color", description, color))
			display.setShadowColor (color);
		// The starting value is used only as a holder: the alignment changes only when
		// "text-alignment" is read.
		CHoriTxtAlign alignment = kCenterText;
		if (readTextAlignment (attributes, "text-alignment", alignment))
			display.setHoriAlign (alignment);
		CPoint point;
		// The same point variable serves both the text inset and the shadow offset, each set only
		// when its own attribute reads as a point.
		if (readPoint (attributes, "text-inset", point))
			display.setTextInset (point);
		if (readPoint (attributes, "text-shadow-offset", point))
			display.setShadowTextOffset (point);
		bool flag = false;
		if (readBool (attributes, "font-antialias", flag))
			display.setAntialias (flag);
		double number = 0.;
		if (readDouble (attributes, "round-rect-radius", number))
			display.setRoundRectRadius (number);
		if (readDouble (attributes, "frame-width", number))
			display.setFrameWidth (number);
		int32 precision = 0;
		if (readInteger (attributes, "value-precision", precision))
			display.setPrecision (static_cast<uint8> (precision < 0 ? 0 : (precision > 255 ? 255 : precision)));

		// Starting from the display's current style lets each readStyleFlag call work on one
		// accumulated value, which is written back with a single setStyle.
		int32 style = display.getStyle ();
		readStyleFlag<int32> (attributes, "style-3D-in", k3DIn, style);
		readStyleFlag<int32> (attributes, "style-3D-out", k3DOut, style);
		readStyleFlag<int32> (attributes, "style-no-frame", kNoFrame, style);
		readStyleFlag<int32> (attributes, "style-no-text", kNoTextStyle, style);
		readStyleFlag<int32> (attributes, "style-no-draw", kNoDrawStyle, style);
		readStyleFlag<int32> (attributes, "style-shadow-text", kShadowText, style);
		readStyleFlag<int32> (attributes, "style-round-rect", kRoundRectStyle, style);
		display.setStyle (style);
	}
};

class CTextLabelCreator : public TypedViewCreator<CTextLabel>
{
public:
	// The chain is CControl, then CParamDisplay, then CTextLabel, so the font, colours and style
	// flags apply to labels too.
	CTextLabelCreator () : TypedViewCreator ("CTextLabel", "CParamDisplay") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override { return new CTextLabel (CRect ()); }

protected:
	void applyTo (CTextLabel& label, const UIAttributes& attributes, const IUIDescription*) const override
	{
		std::string text;
		if (readString (attributes, "title", text))
			label.setText (text);
		if (auto mode = value (attributes, "truncate-mode"))
		{
			// A "truncate-mode" other than head, tail or none is ignored and the label keeps its
			// mode.
			if (*mode == "head")
				label.setTextTruncateMode (CTextLabel::kTruncateHead);
			else if (*mode == "tail")
				label.setTextTruncateMode (CTextLabel::kTruncateTail);
			else if (*mode == "none")
				label.setTextTruncateMode (CTextLabel::kTruncateNone);
		}
	}
};

class CTextEditCreator : public TypedViewCreator<CTextEdit>
{
public:
	// A text edit is also a text label, so its title, truncation and display look come from the
	// earlier creators in its chain.
	CTextEditCreator () : TypedViewCreator ("CTextEdit", "CTextLabel") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Made with no listener and tag -1. The factory sets both later from "control-tag".
		return new CTextEdit (CRect (), nullptr, -1);
	}

protected:
	void applyTo (CTextEdit& edit, const UIAttributes& attributes, const IUIDescription*) const override
	{
		bool flag = false;
		// One flag variable serves both options, and each is set only when its own attribute reads
		// as a boolean.
		if (readBool (attributes, "immediate-text-change", flag))
			edit.setImmediateTextChange (flag);
		if (readBool (attributes, "secure-style", flag))
			edit.setSecureStyle (flag);
		std::string placeholder;
		if (readString (attributes, "placeholder-title", placeholder))
			edit.setPlaceholderString (placeholder);
	}
};

class COptionMenuCreator : public TypedViewCreator<COptionMenu>
{
public:
	COptionMenuCreator () : TypedViewCreator ("COptionMenu", "CParamDisplay") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override { return new COptionMenu (CRect ()); }

protected:
	void applyTo (COptionMenu& menu, const UIAttributes& attributes, const IUIDescription*) const override
	{
		// The menu styles are merged into the menu's current style, in the same way as the
		// display's style flags, and written back once.
		int32 style = menu.getStyle ();
		readStyleFlag<int32> (attributes, "menu-popup-style", kPopupStyle, style);
		readStyleFlag<int32> (attributes, "menu-check-style", kCheckStyle, style);
		menu.setStyle (style);
	}
};

class CXYPadCreator : public TypedViewCreator<CXYPad>
{
public:
	// The pad's text and frame look comes from CParamDisplay. Only the mouse-exit tracking option
	// is read here.
	CXYPadCreator () : TypedViewCreator ("CXYPad", "CParamDisplay") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override { return new CXYPad (CRect ()); }

protected:
	void applyTo (CXYPad& pad, const UIAttributes& attributes, const IUIDescription*) const override
	{
		bool flag = false;
		if (readBool (attributes, "stop-tracking-on-mouse-exit", flag))
			pad.setStopTrackingOnMouseExit (flag);
	}
};

} // namespace

// The factory functions give each creator to its owner for registration by class name.
std::unique_ptr<IViewCreator> makeCParamDisplayCreator ()
{
	return std::make_unique<CParamDisplayCreator> ();
}

std::unique_ptr<IViewCreator> makeCTextLabelCreator ()
{
	return std::make_unique<CTextLabelCreator> ();
}

std::unique_ptr<IViewCreator> makeCTextEditCreator ()
{
	return std::make_unique<CTextEditCreator> ();
}

std::unique_ptr<IViewCreator> makeCOptionMenuCreator ()
{
	return std::make_unique<COptionMenuCreator> ();
}

std::unique_ptr<IViewCreator> makeCXYPadCreator ()
{
	return std::make_unique<CXYPadCreator> ();
}

} // VSTGUI
