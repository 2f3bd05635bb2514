// SPDX-License-Identifier: GPL-3.0-or-later
#include "png_file.h"

#include <cairo.h>

namespace vst3host {

bool writePng (const Image& image, const std::string& path, std::string& error)
{
    // Cairo's RGB24 pixels are 32-bit words 0x00RRGGBB, as the image's.
    const int stride = cairo_format_stride_for_width (CAIRO_FORMAT_RGB24, image.width);
    // The row size cairo wants must equal width × 4, so the image's packed rows can be handed over
    // as they are; an empty image fails here too.
    if (image.width <= 0 || image.height <= 0 || stride != image.width * 4)
    {
        error = "no picture to write";
        return false;
    }
    // cairo wraps the pixel buffer without copying it and only reads it while writing the PNG; the
    // surface is destroyed before the status is checked.
    auto* data = reinterpret_cast<unsigned char*> (const_cast<uint32_t*> (image.pixels.data ()));
    cairo_surface_t* surface =
        cairo_image_surface_create_for_data (data, CAIRO_FORMAT_RGB24, image.width, image.height, stride);
    const cairo_status_t status = cairo_surface_write_to_png (surface, path.c_str ());
    cairo_surface_destroy (surface);
    if (status != CAIRO_STATUS_SUCCESS)
    {
        error = "cannot write " + path + ": " + cairo_status_to_string (status);
        return false;
    }
    return true;
}

} // namespace vst3host
