// SPDX-License-Identifier: GPL-3.0-or-later
// The bounded single-producer single-consumer queue, on one thread.
#include "controls/valuequeue.h"

#include <gtest/gtest.h>

using VSTGUI::ValueQueue;

// A capacity of 15 holds exactly 15 items. Once it is full, the 16th enqueue is refused and
// nothing already held is lost, so the dequeues that follow still return 0 to 14 in order.
TEST (ValueQueue, HoldsItsCapacityInOrderAndDropsWhenFull)
{
	ValueQueue<int> queue (15);
	EXPECT_EQ (queue.capacity (), 15u);
	EXPECT_TRUE (queue.empty ());
	for (int i = 0; i < 15; ++i)
		EXPECT_TRUE (queue.tryEnqueue (i));
	EXPECT_FALSE (queue.tryEnqueue (99)) << "full: dropped";
	int value = -1;
	for (int i = 0; i < 15; ++i)
	{
		ASSERT_TRUE (queue.tryDequeue (value));
		EXPECT_EQ (value, i);
	}
	EXPECT_FALSE (queue.tryDequeue (value));
	EXPECT_TRUE (queue.empty ());
}

TEST (ValueQueue, WrapsAroundManyTimes)
{
	// Two in and two out per round, over 20 rounds, passes 40 items through 3 slots, so the read
	// and write positions wrap many times while order is checked across each wrap.
	ValueQueue<int> queue (3);
	int next = 0;
	int expected = 0;
	for (int round = 0; round < 20; ++round)
	{
		for (int i = 0; i < 2; ++i)
			ASSERT_TRUE (queue.tryEnqueue (next++));
		int value;
		for (int i = 0; i < 2; ++i)
		{
			ASSERT_TRUE (queue.tryDequeue (value));
			EXPECT_EQ (value, expected++);
		}
	}
}

TEST (ValueQueue, ZeroCapacityStillHoldsOne)
{
	// A requested capacity of 0 is raised to 1, so one item fits and a second is refused.
	ValueQueue<double> queue (0);
	EXPECT_EQ (queue.capacity (), 1u);
	EXPECT_TRUE (queue.tryEnqueue (0.5));
	EXPECT_FALSE (queue.tryEnqueue (0.6));
}
