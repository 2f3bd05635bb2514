// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cbaseobject.h"

#include <string>

namespace VSTGUI {

enum CTxtFace
{
	kNormalFace = 0,
	kBoldFace = 1 << 1,
	kItalicFace = 1 << 2,
	kUnderlineFace = 1 << 3,
	kStrikethroughFace = 1 << 4
};

// A font by family name, pixel size and style bits (CTxtFace). The platform
// layer turns it into a real font when text is drawn or measured.
class CFontDesc : public CBaseObject
{
public:
	CFontDesc (const UTF8String& name = "", CCoord size = 0., int32 style = 0);
	CFontDesc (const CFontDesc& other) = default;

	const UTF8String& getName () const { return name; }
	CCoord getSize () const { return size; }
	int32 getStyle () const { return style; }
	virtual void setName (const UTF8String& newName) { name = newName; }
	virtual void setSize (CCoord newSize) { size = newSize; }
	virtual void setStyle (int32 newStyle) { style = newStyle; }

	bool operator== (const CFontDesc& o) const
	{
		return name == o.name && size == o.size && style == o.style;
	}
	bool operator!= (const CFontDesc& o) const { return !(*this == o); }

	// Width of a line of text in this font, in points.
	CCoord getStringWidth (const UTF8String& text) const;

private:
	UTF8String name;
	CCoord size;
	int32 style;
};

using CFontRef = CFontDesc*;

// The built-in fonts. They live for the whole process; they are never
// deleted however often they are remembered and forgotten.
extern const CFontRef kSystemFont;
extern const CFontRef kNormalFontVeryBig;
extern const CFontRef kNormalFontBig;
extern const CFontRef kNormalFont;
extern const CFontRef kNormalFontSmall;
extern const CFontRef kNormalFontSmaller;
extern const CFontRef kNormalFontVerySmall;
extern const CFontRef kSymbolFont;

// "~ SystemFont", "~ NormalFontVeryBig", "~ NormalFontBig", "~ NormalFont",
// "~ NormalFontSmall", "~ NormalFontSmaller", "~ NormalFontVerySmall" and
// "~ SymbolFont"; null for any other name.
CFontRef getBuiltInFont (const std::string& name);

} // namespace VSTGUI
