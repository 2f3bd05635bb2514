// SPDX-License-Identifier: GPL-3.0-or-later
// Pushed data crossing threads: a producer thread pushing into the queues
// while the user-interface side drains them. Run under ThreadSanitizer too.
#include "controls/customknobview.h"
#include "controls/valuequeue.h"
#include "controls/waveview.h"
#include "pluginkernel/viewmessage.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace VSTGUI;

TEST (PushedDataThreads, QueueDeliversEveryAcceptedValueInOrder)
{
	ValueQueue<int> queue (15);
	constexpr int kCount = 200000;
	std::atomic<int> accepted {0};
	std::atomic<bool> done {false};
	std::thread producer ([&] {
		for (int i = 0; i < kCount; ++i)
			if (queue.tryEnqueue (i))
				accepted.fetch_add (1, std::memory_order_relaxed);
		done.store (true);
	});
	int received = 0;
	int last = -1;
	int value;
	while (!done.load () || !queue.empty ())
	{
		while (queue.tryDequeue (value))
		{
			EXPECT_GT (value, last);
			last = value;
			++received;
		}
	}
	producer.join ();
	while (queue.tryDequeue (value))
		++received;
	EXPECT_EQ (received, accepted.load ());
	EXPECT_GT (received, 0);
}

TEST (PushedDataThreads, ViewsTakePushesFromAnotherThreadWhileUpdating)
{
	WaveView wave (CRect (0, 0, 64, 20), nullptr, -1);
	CustomKnobView knob (CRect (0, 0, 20, 20), nullptr, -1, 2, 20, nullptr);
	std::atomic<bool> done {false};
	std::thread kernel ([&] {
		ViewMessage message;
		message.messageCode = ViewMessage::SetAlpha;
		message.messageValue = 0.5;
		message.queryString = kViewPresenceQuery;
		for (int i = 0; i < 50000; ++i)
		{
			wave.pushDataValue (i % 2 ? 0.25 : -0.75);
			knob.sendMessage (&message);
		}
		done.store (true);
	});
	while (!done.load ())
	{
		wave.updateView ();
		knob.updateView ();
	}
	kernel.join ();
	wave.updateView ();
	knob.updateView ();
	EXPECT_FLOAT_EQ (knob.getAlphaValue (), 0.5f);
	// A column is the largest of what arrived between two updates: 0.25, or
	// 0.75 when only a −0.75 came in between.
	for (int32 i = 0; i < wave.getWriteIndex (); ++i)
		EXPECT_TRUE (wave.getHistory (i) == 0.25 || wave.getHistory (i) == 0.75) << wave.getHistory (i);
}
