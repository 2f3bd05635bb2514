// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "proxiedview.h"
#include "valuequeue.h"

#include "vstgui/controls/canimknob.h"

namespace VSTGUI {

// A film-strip knob the kernel can send messages to: it answers the
// presence query at once (with its proxy) and applies queued messages on
// the next update; code 2 sets its opacity.
class CustomKnobView : public CAnimKnob, public ProxiedView
{
public:
	CustomKnobView (const CRect& rect, IControlListener* listener, int32 tag, int32 subPixmaps,
	                CCoord heightOfOneImage, CBitmap* background, const CPoint& offset = CPoint (0, 0));
	~CustomKnobView () noexcept override;
	CustomKnobView (const CustomKnobView&) = delete;

	// ICustomView
	void updateView () override;
	// `record` is a ViewMessage. Any one producer thread; a message that
	// finds the queue full is dropped (the presence reply is still given).
	void sendMessage (void* record) override;

	CLASS_METHODS_NOCOPY (CustomKnobView, CAnimKnob)

	static constexpr size_t kQueueCapacity = 32;

protected:
	// What the update reads of a message; the strings stay with the sender,
	// so queueing one never allocates.
	struct QueuedMessage
	{
		uint32_t code {0};
		double value {0.};
	};
	ValueQueue<QueuedMessage> messageQueue {kQueueCapacity};
};

} // namespace VSTGUI
