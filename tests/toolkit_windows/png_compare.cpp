// SPDX-License-Identifier: GPL-3.0-or-later
// png-compare A.png B.png [TOLERANCE [SHARE]]: whether two drawings of the
// same view match. The frame must have the same size; the pixels are
// compared on a grid, and text, which each system's font engine draws in its
// own way, may differ: a share of the sampled pixels (SHARE percent, 90 by
// default) must be within TOLERANCE (default 48) in every channel.
// png-compare --part X,Y,W,H A.png B.png [TOLERANCE [SHARE]]: the part of A
// at X,Y, W x H pixels, against the top left of B (a picture that is to be
// shown there), every pixel where B is opaque.
// Exit status 0 when they match, 1 when not, 2 when a file cannot be read.
#include "vstgui/cbitmap.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>

using namespace VSTGUI;

namespace {

SharedPointer<CBitmap> readPNG (const char* path)
{
	std::ifstream in (path, std::ios::binary);
	const std::string bytes ((std::istreambuf_iterator<char> (in)), std::istreambuf_iterator<char> ());
	return CBitmap::createFromPNG (bytes.data (), bytes.size ());
}

int channelDistance (uint32 a, uint32 b)
{
	int largest = 0;
	for (int shift = 0; shift < 32; shift += 8)
		largest = std::max (largest, std::abs (static_cast<int> ((a >> shift) & 0xFF) - static_cast<int> ((b >> shift) & 0xFF)));
	return largest;
}

} // namespace

int main (int argc, char** argv)
{
	int partX = 0, partY = 0, partWidth = 0, partHeight = 0;
	const bool part = argc > 2 && std::string (argv[1]) == "--part";
	if (part)
	{
		if (std::sscanf (argv[2], "%d,%d,%d,%d", &partX, &partY, &partWidth, &partHeight) != 4 || partX < 0 ||
		    partY < 0 || partWidth <= 0 || partHeight <= 0)
			argc = 0;
		argv += 2;
		argc -= 2;
	}
	if (argc < 3)
	{
		std::fprintf (stderr, "usage: png-compare [--part X,Y,W,H] A.png B.png [TOLERANCE [SHARE]]\n");
		return 2;
	}
	const int tolerance = argc > 3 ? std::atoi (argv[3]) : 48;
	const double share = argc > 4 ? std::atof (argv[4]) : 90.;
	auto a = readPNG (argv[1]);
	auto b = readPNG (argv[2]);
	if (!a || !b)
	{
		std::fprintf (stderr, "png-compare: cannot read %s\n", a ? argv[2] : argv[1]);
		return 2;
	}
	const CPoint size = a->getSize ();
	if (part ? (partX + partWidth > size.x || partY + partHeight > size.y || partWidth > b->getWidth () ||
	            partHeight > b->getHeight ())
	         : size != b->getSize ())
	{
		std::printf ("sizes do not fit: %gx%g and %gx%g\n", size.x, size.y, b->getSize ().x, b->getSize ().y);
		return 1;
	}
	auto* pa = a->getPlatformBitmap ();
	auto* pb = b->getPlatformBitmap ();
	const int width = part ? partWidth : static_cast<int> (size.x);
	const int height = part ? partHeight : static_cast<int> (size.y);
	const int step = part ? 1 : std::max (1, std::min (width, height) / 40);
	int sampled = 0;
	int matching = 0;
	int worst = 0;
	for (int y = step / 2; y < height; y += step)
	{
		for (int x = step / 2; x < width; x += step)
		{
			const uint32 va = pa->getPixels ()[(y + partY) * pa->getBytesPerRow () / 4 + x + partX];
			const uint32 vb = pb->getPixels ()[y * pb->getBytesPerRow () / 4 + x];
			if (part && (vb >> 24) != 0xFF)
				continue;
			const int distance = channelDistance (va, vb);
			worst = std::max (worst, distance);
			++sampled;
			if (distance <= tolerance)
				++matching;
		}
	}
	const double percent = sampled ? 100. * matching / sampled : 100.;
	std::printf ("%dx%d, %d pixels sampled, %.1f %% within %d (largest difference %d)\n", width, height, sampled,
	             percent, tolerance, worst);
	return percent >= share ? 0 : 1;
}
