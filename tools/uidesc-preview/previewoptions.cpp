// SPDX-License-Identifier: GPL-3.0-or-later
#include "previewoptions.h"

#include "vstgui/uidescription/uiattributevalues.h"

namespace UIDescPreview {

const char* const kUsage =
    "usage: uidesc-preview FILE.uidesc TEMPLATE OUT.png [--scale S] [--value TAG=V ...]\n"
    "  Draws the template of a UI description into a PNG image.\n"
    "  --scale S      draw S times the template's size (0 < S <= 16; default 1)\n"
    "  --value TAG=V  controls with that tag (a control-tag name or number) show value V\n";

// Options may come before, between or after the three positional arguments. On a bad option it
// stops at once, so options may already hold some values.
bool parseOptions (const std::vector<std::string>& arguments, Options& options, std::string& error)
{
	using VSTGUI::UIValueText::parseDouble;
	std::vector<std::string> positional;
	for (std::size_t index = 0; index < arguments.size (); ++index)
	{
		const std::string& argument = arguments[index];
		const bool hasNext = index + 1 < arguments.size ();
		if (argument == "--scale")
		{
			// The negated test also turns away NaN, which fails every comparison.
			if (!hasNext || !parseDouble (arguments[index + 1], options.scale) || !(options.scale > 0.) ||
			    options.scale > 16.)
			{
				error = "--scale needs a number above 0 and at most 16";
				return false;
			}
			++index;
		}
		else if (argument == "--value")
		{
			const std::string pair = hasNext ? arguments[index + 1] : std::string ();
			// The last '=' splits tag from value, so "a=b=0.5" gives tag "a=b" and value 0.5. An
			// empty tag is rejected, and a missing value shows as "" in the message.
			const auto equals = pair.rfind ('=');
			double number = 0.;
			if (equals == std::string::npos || equals == 0 || !parseDouble (pair.substr (equals + 1), number))
			{
				error = "--value needs TAG=V with a number V, not \"" + pair + "\"";
				return false;
			}
			options.values.push_back ({pair.substr (0, equals), static_cast<float> (number)});
			++index;
		}
		else if (argument.size () > 1 && argument[0] == '-' && argument[1] == '-')
		{
			error = "unknown option " + argument;
			return false;
		}
		else
		{
			positional.push_back (argument);
		}
	}
	if (positional.size () != 3)
	{
		error = "expected FILE.uidesc, TEMPLATE and OUT.png";
		return false;
	}
	options.documentPath = positional[0];
	options.templateName = positional[1];
	options.outputPath = positional[2];
	return true;
}

} // UIDescPreview
