// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <vector>

namespace UIDescPreview {

struct ControlValue
{
	std::string tag; // a control-tag name or a number
	float value {0.f};
};

struct Options
{
	std::string documentPath;
	std::string templateName;
	std::string outputPath;
	double scale {1.};
	std::vector<ControlValue> values;
};

/** Reads the command line (without the program name). On failure answers
 *  false with the reason in `error`. */
bool parseOptions (const std::vector<std::string>& arguments, Options& options, std::string& error);

extern const char* const kUsage;

} // UIDescPreview
