// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

// Armed only between armAllocationCounter and disarmAllocationCounter. Allocations outside that
// window are not counted.
std::atomic<bool> armed {false};
std::atomic<std::size_t> allocations {0};

// Relaxed ordering is enough, because only the total is read, after disarming.
void* allocate(std::size_t size)
{
    if (armed.load(std::memory_order_relaxed))
        allocations.fetch_add(1, std::memory_order_relaxed);
    // A zero-byte request still gets a distinct non-null block, as operator new must return.
    if (size == 0)
        size = 1;
    if (void* memory = std::malloc(size))
        return memory;
    throw std::bad_alloc();
}

} // namespace

namespace vst3test {

void armAllocationCounter()
{
    // The count is reset before arming, so counting starts from zero.
    allocations.store(0);
    armed.store(true);
}

std::size_t disarmAllocationCounter()
{
    // Disarming comes first, so that allocations made while reading are not counted.
    armed.store(false);
    return allocations.load();
}

} // namespace vst3test

// Default visibility: the module binds to these through the process's
// dynamic symbol table.
#define BRISVAN_EXPORTED __attribute__((visibility("default")))

BRISVAN_EXPORTED void* operator new(std::size_t size)
{
    return allocate(size);
}

BRISVAN_EXPORTED void* operator new[](std::size_t size)
{
    return allocate(size);
}

// The nothrow forms turn the bad_alloc thrown by allocate into a null result.
BRISVAN_EXPORTED void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}

BRISVAN_EXPORTED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    try
    {
        return allocate(size);
    }
    catch (...)
    {
        return nullptr;
    }
}

// Memory comes from malloc in allocate, so every delete form hands it to free. The sized forms
// ignore the size.
BRISVAN_EXPORTED void operator delete(void* memory) noexcept
{
    std::free(memory);
}

BRISVAN_EXPORTED void operator delete[](void* memory) noexcept
{
    std::free(memory);
}

BRISVAN_EXPORTED void operator delete(void* memory, std::size_t) noexcept
{
    std::free(memory);
}

BRISVAN_EXPORTED void operator delete[](void* memory, std::size_t) noexcept
{
    std::free(memory);
}
