// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "proxiedview.h"
#include "valuequeue.h"

#include "vstgui/controls/ccontrol.h"

#include <vector>

namespace VSTGUI {

// A scrolling history of a level the kernel pushes: each update takes the
// largest value pushed since the last one (its magnitude) as one column;
// the newest is drawn next to the left edge, older ones further right, each
// a bar centred on the middle line. The history has one slot per point of
// the width the view had when it was made.
class WaveView : public CControl, public ProxiedView
{
public:
	WaveView (const CRect& rect, IControlListener* listener, int32 tag);
	~WaveView () noexcept override;
	WaveView (const WaveView&) = delete;

	// ICustomView
	void updateView () override;
	// Any one producer thread; non-finite values are dropped, and so is a
	// value that finds the queue full.
	void pushDataValue (double value) override;

	void setShowAxis (bool state);
	bool getShowAxis () const { return showAxis; }
	int32 getHistoryLength () const { return historyLength; }
	int32 getWriteIndex () const { return writeIndex; }
	// Slot i of the history ring (0 outside it).
	double getHistory (int32 index) const;

	void draw (CDrawContext* context) override;
	CLASS_METHODS_NOCOPY (WaveView, CControl)

	static constexpr size_t kQueueCapacity = 4096;

protected:
	bool showAxis {true};
	std::vector<double> history;
	int32 writeIndex {0};
	int32 historyLength {0};
	ValueQueue<double> valueQueue {kQueueCapacity};
};

} // namespace VSTGUI
