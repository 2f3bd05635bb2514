// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "proxiedview.h"

#include "vstgui/controls/ctextlabel.h"

namespace VSTGUI {

// A label whose text the kernel sets (a DynamicViewMessage with code 1, on
// the user-interface thread). Its text is always centred.
class CustomTextLabel : public CTextLabel, public ProxiedView
{
public:
	explicit CustomTextLabel (const CRect& rect);
	~CustomTextLabel () noexcept override;
	CustomTextLabel (const CustomTextLabel&) = delete;

	// ICustomView
	void updateView () override;
	void sendMessage (void* record) override;

	void draw (CDrawContext* context) override;
	CLASS_METHODS_NOCOPY (CustomTextLabel, CTextLabel)

protected:
	int32 textAlignment {kCenterText};
};

} // namespace VSTGUI
