// SPDX-License-Identifier: GPL-3.0-or-later
#include "customknobview.h"

#include "pluginkernel/viewmessage.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

CustomKnobView::CustomKnobView (const CRect& rect, IControlListener* controlListener, int32 controlTag, int32 frames,
                                CCoord frameHeight, CBitmap* backgroundBitmap, const CPoint& offset)
: CAnimKnob (rect, controlListener, controlTag, frames, frameHeight, backgroundBitmap, offset)
{
}

CustomKnobView::~CustomKnobView () noexcept
{
	detachFromProxy ();
}

void CustomKnobView::sendMessage (void* record)
{
	if (!record)
		return;
	auto& message = *static_cast<ViewMessage*> (record);
	// The presence reply goes into the sender's record at once, on the sender's thread; anything
	// else waits for the next update.
	if (message.messageCode == ViewMessage::PresenceQuery && message.queryString == kViewPresenceQuery)
	{
		message.replyString = kViewPresenceReply;
		// The kernel gets the proxy, never the view itself.
		message.replyView = getProxy ();
	}
	// Every message, the query included, is queued; only its code and value are copied.
	messageQueue.tryEnqueue ({message.messageCode, message.messageValue});
}

void CustomKnobView::updateView ()
{
	QueuedMessage message;
	// All pending messages are drained. An opacity message with a non-finite value is skipped, and
	// an opacity of 1.5 becomes 1.
	while (messageQueue.tryDequeue (message))
	{
		if (message.code == ViewMessage::SetAlpha && std::isfinite (message.value))
			setAlphaValue (std::clamp (static_cast<float> (message.value), 0.f, 1.f));
	}
	// The knob is redrawn even when the queue was empty.
	invalid ();
}

} // namespace VSTGUI
