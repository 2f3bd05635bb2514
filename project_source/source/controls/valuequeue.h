// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

namespace VSTGUI {

// A bounded single-producer single-consumer queue. All room is taken at
// construction; neither side ever allocates, locks or waits, so the producer
// may be an audio thread. When the queue is full a new element is dropped.
// One producer thread and one consumer thread at a time.
template <class T>
class ValueQueue
{
public:
	explicit ValueQueue (size_t capacity)
	: slotCount ((capacity > 0 ? capacity : 1) + 1), slots (new T[slotCount] ())
	{
	}
	ValueQueue (const ValueQueue&) = delete;
	ValueQueue& operator= (const ValueQueue&) = delete;

	size_t capacity () const { return slotCount - 1; }

	// Producer: false (and the element dropped) when full.
	bool tryEnqueue (const T& element)
	{
		const size_t tail = writePosition.load (std::memory_order_relaxed);
		const size_t next = advance (tail);
		if (next == readPosition.load (std::memory_order_acquire))
			return false;
		slots[tail] = element;
		writePosition.store (next, std::memory_order_release);
		return true;
	}

	// Consumer: false when empty.
	bool tryDequeue (T& element)
	{
		const size_t head = readPosition.load (std::memory_order_relaxed);
		if (head == writePosition.load (std::memory_order_acquire))
			return false;
		element = slots[head];
		readPosition.store (advance (head), std::memory_order_release);
		return true;
	}

	// Consumer: whether there is nothing to take.
	bool empty () const
	{
		return readPosition.load (std::memory_order_relaxed) == writePosition.load (std::memory_order_acquire);
	}

private:
	size_t advance (size_t position) const { return position + 1 == slotCount ? 0 : position + 1; }

	const size_t slotCount;
	std::unique_ptr<T[]> slots;
	// Padding keeps the producer's and the consumer's position off one cache
	// line (padding, not alignas: an over-aligned view class would need
	// aligned allocation all through the toolkit).
	std::atomic<size_t> writePosition {0};
	char padding[64 - sizeof (std::atomic<size_t>)] {};
	std::atomic<size_t> readPosition {0};
};

} // namespace VSTGUI
