// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "proxiedview.h"

#include "vstgui/controls/coptionmenu.h"

namespace VSTGUI {

// An option menu whose entries the kernel replaces (a DynamicViewMessage
// with code 0, on the user-interface thread). Entries beyond the strings
// sent are fillers ("-----"); choosing a filler selects the last real entry
// instead. More than eight entries open in several columns.
class CustomOptionMenu : public COptionMenu, public ProxiedView
{
public:
	CustomOptionMenu (const CRect& rect, IControlListener* listener, int32 tag);
	~CustomOptionMenu () noexcept override;
	CustomOptionMenu (const CustomOptionMenu&) = delete;

	// ICustomView
	void updateView () override;
	void sendMessage (void* record) override;

	int32 getLastValidIndex () const { return lastValidIndex; }
	void valueChanged () override;
	CLASS_METHODS_NOCOPY (CustomOptionMenu, COptionMenu)

	static constexpr const char* kFillerTitle = "-----";
	// More entries than anybody could pick from are not made.
	static constexpr uint32_t kMaxEntries = 1024;

protected:
	int32 lastValidIndex {0};
};

} // namespace VSTGUI
