// SPDX-License-Identifier: GPL-3.0-or-later
#include "waveview.h"

#include "vstgui/cdrawcontext.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
const CColor kBackground (200, 200, 200, 255);
const CColor kFrame (0, 0, 0, 255);
// The wave colour is partly transparent, with alpha 200 of 255.
const CColor kWave (32, 0, 255, 200);
// Half the height of the bar drawn for a level of zero, so silence still
// shows a dot.
constexpr CCoord kZeroBarHalf = 0.05;
} // namespace

// The width is truncated, so 300.7 points give 300 slots. A width below 1 or from 1e6 up leaves
// historyLength 0, and then updates and drawing skip the ring.
WaveView::WaveView (const CRect& rect, IControlListener* controlListener, int32 controlTag)
: CControl (rect, controlListener, controlTag)
{
	const CCoord width = rect.getWidth ();
	// A width that is no positive number leaves the view without a history.
	if (width >= 1. && width < 1e6)
	{
		historyLength = static_cast<int32> (width);
		history.assign (static_cast<size_t> (historyLength), 0.);
	}
}

WaveView::~WaveView () noexcept
{
	// Detaching here, before the members (queue and history) are destroyed, keeps a push from
	// another thread away from them. The base destructor runs only after the members are gone.
	detachFromProxy ();
}

void WaveView::pushDataValue (double pushed)
{
	if (std::isfinite (pushed))
		valueQueue.tryEnqueue (pushed);
}

// The queue is drained completely, so each update adds at most one column however many values
// arrived. An update with nothing queued adds no column but still redraws.
void WaveView::updateView ()
{
	double next;
	if (valueQueue.tryDequeue (next))
	{
		double largest = next;
		while (valueQueue.tryDequeue (next))
			largest = std::max (largest, next);
		if (historyLength > 0)
		{
			history[static_cast<size_t> (writeIndex)] = static_cast<float> (std::fabs (largest));
			// The index wraps, so the newest column overwrites the oldest.
			writeIndex = writeIndex + 1 < historyLength ? writeIndex + 1 : 0;
		}
	}
	invalid ();
}

double WaveView::getHistory (int32 index) const
{
	return index >= 0 && index < historyLength ? history[static_cast<size_t> (index)] : 0.;
}

void WaveView::setShowAxis (bool state)
{
	showAxis = state;
	invalid ();
}

void WaveView::draw (CDrawContext* context)
{
	const CRect& r = getViewSize ();
	context->setLineWidth (1.);
	context->setFillColor (kBackground);
	context->setFrameColor (kFrame);
	context->drawRect (r, kDrawFilledAndStroked);
	context->setFrameColor (kWave);

	// Column 0 is never drawn. The newest value lands at left + 1, and older ones lie further
	// right.
	if (historyLength >= 2)
	{
		const CCoord height = r.getHeight ();
		const CCoord mid = r.bottom - height / 2.;
		// Starts at the newest slot, just before writeIndex, wrapping to the last slot when
		// writeIndex is 0.
		int32 slot = writeIndex > 0 ? writeIndex - 1 : historyLength - 1;
		for (int32 column = 1; column < historyLength; ++column)
		{
			const CCoord x = r.left + column;
			CCoord level = height * history[static_cast<size_t> (slot)];
			// Near-full levels fill the height. With height 100, a value of 0.99 gives 99, which
			// is above 98, so the level becomes 100.
			if (level > height - 2.)
				level = height;
			if (showAxis)
			{
				context->drawLine (CPoint (x, mid), CPoint (x, mid - 1.));
				context->drawLine (CPoint (x, mid), CPoint (x, mid + 1.));
			}
			const CCoord half = level == 0. ? kZeroBarHalf : level / 2.;
			context->drawLine (CPoint (x, mid), CPoint (x, mid - half));
			context->drawLine (CPoint (x, mid), CPoint (x, mid + half));
			// Steps back to the next older slot, wrapping at 0.
			slot = slot > 0 ? slot - 1 : historyLength - 1;
		}
	}
	// The view is drawn completely, so it is marked clean.
	setDirty (false);
}

} // namespace VSTGUI
