// SPDX-License-Identifier: GPL-3.0-or-later
#include "customoptionmenu.h"

#include "pluginkernel/viewmessage.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CustomOptionMenu::CustomOptionMenu (const CRect& rect, IControlListener* controlListener, int32 controlTag)
: COptionMenu (rect, controlListener, controlTag, nullptr, nullptr, 0)
{
	setNbItemsPerColumn (8);
}

CustomOptionMenu::~CustomOptionMenu () noexcept
{
	detachFromProxy ();
}

void CustomOptionMenu::updateView () { invalid (); }

void CustomOptionMenu::sendMessage (void* record)
{
	if (!record)
		return;
	const auto& message = *static_cast<const DynamicViewMessage*> (record);
	if (message.messageCode != DynamicViewMessage::SetEntries)
		return;
	// The old entries are all removed first, and the menu is rebuilt in full each time.
	removeAllEntry ();
	// The count may exceed the number of strings sent; above 1024, the extra entries are not made.
	const uint32_t count = std::min (message.entryCount, kMaxEntries);
	for (uint32_t i = 0; i < count; ++i)
	{
		// For example, a count of 4 with the strings A and B builds A, B, -----, -----, which
		// leaves the last real index at 1.
		const std::string title = i < message.entries.size () ? message.entries[i] : kFillerTitle;
		addEntry (title);
		// A sent string that equals the filler title counts as a filler.
		if (title != kFillerTitle)
			lastValidIndex = static_cast<int32> (i);
	}
	if (lastValidIndex < 0)
		lastValidIndex = 0;
}

void CustomOptionMenu::valueChanged ()
{
	const float chosen = getValue ();
	// A NaN or out-of-range selection tells nobody.
	auto* entry = std::isfinite (chosen) && chosen >= 0.f && chosen < static_cast<float> (getNbEntries ())
	                  ? getEntry (static_cast<int32> (chosen))
	                  : nullptr;
	if (!entry)
		return;
	if (entry->getTitle () == kFillerTitle)
	{
		// The filler choice is swapped for the last real entry before the listener hears of it.
		setValue (static_cast<float> (lastValidIndex));
		setDirty (true);
	}
	COptionMenu::valueChanged ();
}

} // namespace VSTGUI
