// SPDX-License-Identifier: GPL-3.0-or-later
#include "cairoimagesurface.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <new>

namespace VSTGUI {
namespace Cairo {

namespace {

// Below this, the heap's memory is mostly used again and faults are few.
constexpr size_t kMappedFrom = 256 * 1024;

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

} // namespace

cairo_surface_t* createImageSurface (int width, int height, MapIn mapIn)
{
	const int stride = cairo_format_stride_for_width (CAIRO_FORMAT_ARGB32, width);
	const size_t size = stride > 0 && height > 0 ? size_t (stride) * size_t (height) : 0;
	if (size < kMappedFrom)
		return cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	// Anonymous memory comes zeroed: the surface starts transparent.
	const int populate = mapIn == MapIn::all ? MAP_POPULATE : 0;
	void* address = mmap (nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
	if (address == MAP_FAILED)
		return cairo_image_surface_create (CAIRO_FORMAT_ARGB32, width, height);
	auto* mapping = new (std::nothrow) Mapping {address, size};
	cairo_surface_t* surface =
	    cairo_image_surface_create_for_data (static_cast<unsigned char*> (address), CAIRO_FORMAT_ARGB32, width, height, stride);
	if (!mapping || cairo_surface_status (surface) != CAIRO_STATUS_SUCCESS ||
	    cairo_surface_set_user_data (surface, &mappingKey, mapping, unmap) != CAIRO_STATUS_SUCCESS)
	{
		cairo_surface_destroy (surface);
		munmap (address, size);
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
