// SPDX-License-Identifier: GPL-3.0-or-later
#include "gdiplusfonts.h"

#include <cctype>
#include <map>
#include <vector>

namespace VSTGUI {
namespace GdiPlus {

namespace {

// Lowers the copy byte by byte. Each byte is cast to unsigned char first, because std::tolower is
// undefined for negative values other than EOF.
std::string lowerCase (std::string text)
{
	for (auto& c : text)
		c = static_cast<char> (std::tolower (static_cast<unsigned char> (c)));
	return text;
}

// Candidates in order: what Windows has, then what Wine and other systems
// usually have.
std::vector<std::wstring> candidatesFor (const std::string& name)
{
	static const std::vector<std::wstring> sans = {L"Arial", L"Tahoma", L"Segoe UI", L"DejaVu Sans",
	                                               L"Liberation Sans"};
	// Comparisons ignore case, so "Serif", "SERIF" and "serif" all choose the same list.
	const std::string key = lowerCase (name);
	std::vector<std::wstring> result;
	// For example, "Monospace" gives Courier New, Consolas, DejaVu Sans Mono and Liberation Mono,
	// followed by the sans list. "Sans", "sans-serif" and an empty name give only the sans list.
	// Any other name is tried by itself first.
	if (key == "serif")
		result = {L"Times New Roman", L"DejaVu Serif", L"Liberation Serif"};
	else if (key == "monospace" || key == "mono")
		result = {L"Courier New", L"Consolas", L"DejaVu Sans Mono", L"Liberation Mono"};
	else if (key != "sans" && key != "sans-serif" && !key.empty ())
		result = {widen (name.c_str ())};
	// The sans list is appended in every case, so any name falls back to a sans-serif family.
	result.insert (result.end (), sans.begin (), sans.end ());
	return result;
}

bool installed (const std::wstring& family)
{
	// Constructing a family whose name is not installed leaves a status other than Ok, so building
	// the object is enough to test the name.
	Gdiplus::FontFamily probe (family.c_str ());
	return probe.GetLastStatus () == Gdiplus::Ok && probe.IsAvailable ();
}

} // namespace

std::wstring systemFamily (const std::string& name)
{
	// Looked up once per name; only the user-interface thread draws.
	static std::map<std::string, std::wstring> resolved;
	// The cache is keyed by the name as given, not lowercased, so "Sans" and "sans" are each
	// resolved once. An empty result is cached too, so a failed lookup is not repeated.
	auto it = resolved.find (name);
	if (it != resolved.end ())
		return it->second;
	std::wstring found;
	for (const auto& candidate : candidatesFor (name))
	{
		if (installed (candidate))
		{
			found = candidate;
			break;
		}
	}
	if (found.empty ())
	{
		// Whatever sans-serif family the system names.
		WCHAR generic[LF_FACESIZE] = {};
		// This is reached only when no candidate is installed. If this call also fails, found
		// stays empty and every TextLayout built from that name reports !ok().
		if (Gdiplus::FontFamily::GenericSansSerif ()->GetFamilyName (generic) == Gdiplus::Ok)
			found = generic;
	}
	resolved.emplace (name, found);
	return found;
}

// Each early return leaves font null. ok() is then false, and size() returns an empty point while
// draw() does nothing.
TextLayout::TextLayout (const CFontDesc& desc, const char* utf8) : text (widen (utf8))
{
	const std::wstring familyName = systemFamily (desc.getName ());
	if (familyName.empty ())
		return;
	family = std::make_unique<Gdiplus::FontFamily> (familyName.c_str ());
	if (family->GetLastStatus () != Gdiplus::Ok)
		return;
	INT style = Gdiplus::FontStyleRegular;
	if (desc.getStyle () & kBoldFace)
		style |= Gdiplus::FontStyleBold;
	if (desc.getStyle () & kItalicFace)
		style |= Gdiplus::FontStyleItalic;
	if (desc.getStyle () & kUnderlineFace)
		style |= Gdiplus::FontStyleUnderline;
	if (desc.getStyle () & kStrikethroughFace)
		style |= Gdiplus::FontStyleStrikeout;
	// Sizes are in pixels (points of the view, before scaling).
	const double size = desc.getSize () > 0. ? desc.getSize () : 12.;
	auto made = std::make_unique<Gdiplus::Font> (family.get (), static_cast<Gdiplus::REAL> (size), style,
	                                             Gdiplus::UnitPixel);
	if (made->GetLastStatus () != Gdiplus::Ok)
		return;
	const UINT16 em = family->GetEmHeight (style);
	// The ascent is the cell ascent scaled from design units to pixels. For example, size 12 with
	// an em height of 2048 and a cell ascent of 1854 gives 12 × 1854 / 2048 ≈ 10.86. An em height
	// of 0 falls back to the full size.
	ascentHeight = em > 0 ? size * family->GetCellAscent (style) / em : size;
	// Typographic layout: no padding around the text, trailing spaces count.
	format.reset (Gdiplus::StringFormat::GenericTypographic ()->Clone ());
	format->SetFormatFlags (format->GetFormatFlags () | Gdiplus::StringFormatFlagsMeasureTrailingSpaces |
	                        Gdiplus::StringFormatFlagsNoWrap | Gdiplus::StringFormatFlagsNoClip);
	// The font is stored last, so ok() turns true only after the format and the ascent are set.
	font = std::move (made);
}

TextLayout::~TextLayout () noexcept = default;

CPoint TextLayout::size (Gdiplus::Graphics& graphics) const
{
	if (!font)
		return {};
	Gdiplus::RectF bounds;
	graphics.MeasureString (text.c_str (), static_cast<INT> (text.size ()), font.get (), Gdiplus::PointF (0.f, 0.f),
	                        format.get (), &bounds);
	// The width comes from the measured bounding box, and the height is the font's line spacing on
	// this graphics object, not the text's own bounds.
	return {static_cast<CCoord> (bounds.Width), static_cast<CCoord> (font->GetHeight (&graphics))};
}

void TextLayout::draw (Gdiplus::Graphics& graphics, const CPoint& topLeft, const Gdiplus::Color& color,
                       bool antialias) const
{
	if (!font)
		return;
	// The rendering hint stays set on the caller's Graphics object after this call returns.
	graphics.SetTextRenderingHint (antialias ? Gdiplus::TextRenderingHintAntiAlias
	                                         : Gdiplus::TextRenderingHintSingleBitPerPixelGridFit);
	Gdiplus::SolidBrush brush (color);
	graphics.DrawString (text.c_str (), static_cast<INT> (text.size ()), font.get (),
	                     Gdiplus::PointF (static_cast<Gdiplus::REAL> (topLeft.x), static_cast<Gdiplus::REAL> (topLeft.y)),
	                     format.get (), &brush);
}

} // namespace GdiPlus
} // namespace VSTGUI
