// SPDX-License-Identifier: GPL-3.0-or-later
// brisvan-artwork OUTPUT_FOLDER: writes the editor's bitmaps as PNG files
// named after their bitmap names (NAME.png), and each again at twice the
// pixel size for high-density screens (NAME@2x.png).

#include "artwork.h"

#include <cstdio>
#include <functional>
#include <string>

int main (int argc, char* argv[])
{
	if (argc != 2)
	{
		std::fprintf (stderr, "usage: brisvan-artwork OUTPUT_FOLDER\n");
		return 2;
	}
	const std::string folder = argv[1];
	using namespace Artwork;
	const std::pair<const char*, std::function<std::unique_ptr<Image> (double)>> bitmaps[] = {
	    {"Silver_for_Pedals", silverKnobStrip},
	    {"Red", redIndicator},
	    {"Transparent_Pedal_Switch_275x415", transparentPedalHitArea},
	    {"Brisvan_V0020_Container", controlsBackground},
	    {"Brisvan_V0030_About", aboutBackground},
	    {"medtoggleswitch", toggleSwitch},
	    {"sslblue", blueKnobStrip},
	    {"vsbackground", sliderTrack},
	    {"vshandle", sliderHandle},
	};
	for (const auto& [name, draw] : bitmaps)
	{
		for (const auto& [scale, suffix] : {std::pair<double, const char*> {1., ".png"}, {2., "@2x.png"}})
		{
			const std::string path = folder + "/" + name + suffix;
			if (!draw (scale)->writePNG (path))
			{
				std::fprintf (stderr, "brisvan-artwork: cannot write %s\n", path.c_str ());
				return 1;
			}
		}
	}
	return 0;
}
