// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../../cfont.h"
#include "../../cpoint.h"
#include "gdiplusheaders.h"

#include <memory>
#include <string>

namespace VSTGUI {
namespace GdiPlus {

// One line of text in a toolkit font. Family names are those of the UI
// descriptions ("Sans", "Serif", "Monospace" or a family of the system);
// they map to families that Windows carries, then to ones that other
// systems offer through the same interface, so a description reads the
// same everywhere.
class TextLayout
{
public:
	TextLayout (const CFontDesc& font, const char* utf8);
	~TextLayout () noexcept;

	bool ok () const { return font != nullptr; }
	// Width of the text and height of the line, in drawing units.
	CPoint size (Gdiplus::Graphics& graphics) const;
	// Height of the line above the baseline.
	double ascent () const { return ascentHeight; }
	void draw (Gdiplus::Graphics& graphics, const CPoint& topLeft, const Gdiplus::Color& color,
	           bool antialias) const;

private:
	std::wstring text;
	std::unique_ptr<Gdiplus::FontFamily> family;
	std::unique_ptr<Gdiplus::Font> font;
	std::unique_ptr<Gdiplus::StringFormat> format;
	double ascentHeight {0.};
};

// The system family that a toolkit family name maps to.
std::wstring systemFamily (const std::string& name);

} // namespace GdiPlus
} // namespace VSTGUI
