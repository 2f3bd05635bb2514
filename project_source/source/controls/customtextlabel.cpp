// SPDX-License-Identifier: GPL-3.0-or-later
#include "customtextlabel.h"

#include "pluginkernel/viewmessage.h"

namespace VSTGUI {

CustomTextLabel::CustomTextLabel (const CRect& rect) : CTextLabel (rect, nullptr, nullptr, 0) {}

CustomTextLabel::~CustomTextLabel () noexcept
{
	detachFromProxy ();
}

void CustomTextLabel::updateView () { invalid (); }

void CustomTextLabel::sendMessage (void* record)
{
	if (!record)
		return;
	const auto& message = *static_cast<const DynamicViewMessage*> (record);
	// Other message codes are ignored.
	if (message.messageCode == DynamicViewMessage::SetText)
		setText (message.text);
}

void CustomTextLabel::draw (CDrawContext* context)
{
	// The alignment is overwritten on every draw, so one set on the label by other means does not
	// last; nothing in this class changes the field from centred.
	horiAlign = static_cast<CHoriTxtAlign> (textAlignment);
	CTextLabel::draw (context);
}

} // namespace VSTGUI
