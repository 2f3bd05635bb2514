// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a UI description: the reader parses them and, when it takes
// them, every template is made into views and let go again.
#include "vstgui/cview.h"
#include "vstgui/uidescription/uidescription.h"

#include <cstdint>
#include <string>

using namespace VSTGUI;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
	auto description = owned (new UIDescription (data, size));
	if (!description->parse ())
		return 0;
	for (const std::string& name : description->getTemplateNames ())
	{
		if (CView* view = description->createView (name.c_str (), nullptr))
			view->forget ();
	}
	return 0;
}
