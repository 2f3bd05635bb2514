// SPDX-License-Identifier: GPL-3.0-or-later
#include "cfont.h"

#include "platform/iplatformfactory.h"

namespace VSTGUI {

CFontDesc::CFontDesc (const UTF8String& fontName, CCoord fontSize, int32 fontStyle)
: name (fontName), size (fontSize), style (fontStyle)
{
}

CCoord CFontDesc::getStringWidth (const UTF8String& text) const
{
	return getPlatformFactory ().getStringWidth (*this, text);
}

namespace {
// Family names resolved by fontconfig: "Sans" is the desktop's sans-serif.
CFontDesc* makeBuiltIn (const char* family, CCoord size, int32 style = 0)
{
	auto* font = new CFontDesc (family, size, style);
	font->remember (); // one reference that is never given back
	return font;
}
} // namespace

const CFontRef kSystemFont = makeBuiltIn ("Sans", 12);
const CFontRef kNormalFontVeryBig = makeBuiltIn ("Sans", 18);
const CFontRef kNormalFontBig = makeBuiltIn ("Sans", 14);
const CFontRef kNormalFont = makeBuiltIn ("Sans", 12);
const CFontRef kNormalFontSmall = makeBuiltIn ("Sans", 11);
const CFontRef kNormalFontSmaller = makeBuiltIn ("Sans", 10);
const CFontRef kNormalFontVerySmall = makeBuiltIn ("Sans", 9);
const CFontRef kSymbolFont = makeBuiltIn ("Symbol", 12);

CFontRef getBuiltInFont (const std::string& name)
{
	struct Named
	{
		const char* name;
		CFontRef font;
	};
	const Named table[] = {
	    {"~ SystemFont", kSystemFont},
	    {"~ NormalFontVeryBig", kNormalFontVeryBig},
	    {"~ NormalFontBig", kNormalFontBig},
	    {"~ NormalFont", kNormalFont},
	    {"~ NormalFontSmall", kNormalFontSmall},
	    {"~ NormalFontSmaller", kNormalFontSmaller},
	    {"~ NormalFontVerySmall", kNormalFontVerySmall},
	    {"~ SymbolFont", kSymbolFont},
	};
	for (const auto& entry : table)
		if (name == entry.name)
			return entry.font;
	return nullptr;
}

} // namespace VSTGUI
