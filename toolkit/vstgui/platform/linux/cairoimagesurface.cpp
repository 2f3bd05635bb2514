// SPDX-License-Identifier: GPL-3.0-or-later
#include "cairoimagesurface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <new>

namespace VSTGUI {
namespace Cairo {

namespace {

// Below this, the heap's memory is mostly used again and faults are few.
constexpr size_t kMappedFrom = 256 * 1024;
constexpr size_t kHugePage = 2 * 1024 * 1024;

struct Mapping
{
	void* address;
	size_t size;
};

cairo_user_data_key_t mappingKey;

void unmap (void* data)
{
	auto* mapping = static_cast<Mapping*> (data);
	munmap (mapping->address, mapping->size);
	delete mapping;
}

// Memory for a surface of `size` bytes, zeroed, mapped in as asked. Whole
// huge pages of it are asked for where the kernel gives them on request:
// one fault then maps in what takes hundreds of small pages, each of which
// costs a fault of its own (dearly on a virtual machine). A last piece of
// at least three quarters of a huge page gets a whole one.
Mapping mapSurfaceMemory (size_t size, MapIn mapIn)
{
	const size_t page = size_t (sysconf (_SC_PAGESIZE));
	size_t huge = size / kHugePage * kHugePage;
	if (size - huge >= kHugePage / 4 * 3)
		huge += kHugePage;
	const size_t length = std::max ((size + page - 1) / page * page, huge);
	if (huge == 0)
	{
		const int populate = mapIn == MapIn::all ? MAP_POPULATE : 0;
		void* address = mmap (nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
		return {address == MAP_FAILED ? nullptr : address, length};
	}
	// Reserved with room to start on a huge page's boundary; the rest is
	// given back.
	void* reserved = mmap (nullptr, length + kHugePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
	if (reserved == MAP_FAILED)
		return {nullptr, 0};
	auto* start = static_cast<char*> (reserved);
	auto* aligned = reinterpret_cast<char*> ((reinterpret_cast<uintptr_t> (start) + kHugePage - 1) / kHugePage * kHugePage);
	if (aligned > start)
		munmap (start, size_t (aligned - start));
	munmap (aligned + length, size_t (start + kHugePage - aligned));
	madvise (aligned, huge, MADV_HUGEPAGE);
	// Kernels before 5.14 refuse this; the memory then comes as it is
	// written.
	if (mapIn == MapIn::all)
		madvise (aligned, length, MADV_POPULATE_WRITE);
	return {aligned, length};
}

} // namespace

cairo_surface_t* createImageSurface (int width, int height, MapIn mapIn)
{
	const int stride = cairo_format_stride_for_width (CAIRO_FORMAT_ARGB32, width);
	const size_t size = stride > 0 && height > 0 ? size_t (stride) * size_t (height) : 0;
	if (size < kMappedFrom)
		return cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	// Anonymous memory comes zeroed: the surface starts transparent.
	const Mapping memory = mapSurfaceMemory (size, mapIn);
	if (!memory.address)
		return cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	auto* mapping = new (std::nothrow) Mapping (memory);
	cairo_surface_t* surface = cairo_image_surface_create_for_data (static_cast<unsigned char*> (memory.address),
	                                                                CAIRO_FORMAT_ARGB32, width, height, stride);
	if (!mapping || cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS ||
	    cairo_surface_set_user_data (surface, &mappingKey, mapping, unmap) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		munmap (memory.address, memory.size);
		delete mapping;
		return cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	}
	return surface;
}

void mapInRows (cairo_surface_t* surface, int first, int count)
{
	const auto* mapping = static_cast<const Mapping*> (cairo_surface_get_user_data (surface, &mappingKey));
	if (!mapping || first < 0 || count <= 0)
		return;
	const size_t stride = size_t (cairo_image_surface_get_stride (surface));
	const size_t page = size_t (sysconf (_SC_PAGESIZE));
	const size_t start = std::min (size_t (first) * stride, mapping->size) / page * page;
	const size_t end = std::min ((size_t (first) + size_t (count)) * stride, mapping->size);
	// Kernels before 5.14 refuse this; the rows then come page by page as
	// they are written.
	if (end > start)
		madvise (static_cast<char*> (mapping->address) + start, end - start, MADV_POPULATE_WRITE);
}

} // namespace Cairo
} // namespace VSTGUI
