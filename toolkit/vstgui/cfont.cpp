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
// A font that lives as long as the module, shared by the views and drawing
// contexts of every editor on every thread: it is not counted (the count of
// an object nobody may delete could only go wrong, above all when two
// hosts' user-interface threads count at once).
class BuiltInFont : public CFontDesc
{
public:
	using CFontDesc::CFontDesc;
	void remember () override {}
	void forget () override {}
	int32 getNbReference () const override { return 1; }
};

// Family names resolved by fontconfig: "Sans" is the desktop's sans-serif.
// Static objects rather than heap ones, so that a plug-in module that is
// loaded and unloaded many times in one host process leaves nothing behind.
BuiltInFont builtInFonts[] = {
    {"Sans", 12}, {"Sans", 18}, {"Sans", 14}, {"Sans", 12},
    {"Sans", 11}, {"Sans", 10}, {"Sans", 9},  {"Symbol", 12},
};
} // namespace

const CFontRef kSystemFont = &builtInFonts[0];
const CFontRef kNormalFontVeryBig = &builtInFonts[1];
const CFontRef kNormalFontBig = &builtInFonts[2];
const CFontRef kNormalFont = &builtInFonts[3];
const CFontRef kNormalFontSmall = &builtInFonts[4];
const CFontRef kNormalFontSmaller = &builtInFonts[5];
const CFontRef kNormalFontVerySmall = &builtInFonts[6];
const CFontRef kSymbolFont = &builtInFonts[7];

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
