// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/string_conversion.h"

namespace vst3host {

namespace {

// The code point's range picks 1 to 4 bytes. Example: U+00E9 gives 0xC0|3 = 0xC3 and 0x80|0x29 =
// 0xA9.
void appendUtf8 (std::string& out, char32_t c)
{
    if (c < 0x80)
        out += static_cast<char> (c);
    else if (c < 0x800)
    {
        out += static_cast<char> (0xC0 | (c >> 6));
        out += static_cast<char> (0x80 | (c & 0x3F));
    }
    else if (c < 0x10000)
    {
        out += static_cast<char> (0xE0 | (c >> 12));
        out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char> (0x80 | (c & 0x3F));
    }
    else
    {
        out += static_cast<char> (0xF0 | (c >> 18));
        out += static_cast<char> (0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char> (0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char> (0x80 | (c & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::string toUtf8 (const Steinberg::Vst::TChar* text, size_t maxUnits)
{
    std::string out;
    if (!text)
        return out;
    for (size_t i = 0; i < maxUnits && text[i] != 0; ++i)
    {
        // Going through char16_t reads each unit as an unsigned 16-bit value.
        char32_t unit = static_cast<char16_t> (text[i]);
        if (unit >= 0xD800 && unit < 0xDC00)
        {
            // The pair must fit within maxUnits. A terminator or a non-low unit after a high
            // surrogate gives U+FFFD, and the next unit is then read on its own.
            char32_t low = (i + 1 < maxUnits) ? static_cast<char16_t> (text[i + 1]) : 0;
            if (low >= 0xDC00 && low < 0xE000)
            {
                // Example: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
                appendUtf8 (out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                ++i;
                continue;
            }
            unit = kReplacement;
        }
        else if (unit >= 0xDC00 && unit < 0xE000)
            unit = kReplacement;
        appendUtf8 (out, unit);
    }
    return out;
}

std::u16string toUtf16 (const std::string& text)
{
    std::u16string out;
    size_t i = 0;
    while (i < text.size ())
    {
        auto byte = static_cast<unsigned char> (text[i]);
        char32_t c = kReplacement;
        // The lead byte's top bits set the sequence length and supply its first payload bits.
        size_t length = 1;
        if (byte < 0x80)
            c = byte;
        else if ((byte & 0xE0) == 0xC0)
            length = 2, c = byte & 0x1F;
        else if ((byte & 0xF0) == 0xE0)
            length = 3, c = byte & 0x0F;
        else if ((byte & 0xF8) == 0xF0)
            length = 4, c = byte & 0x07;
        if (length > 1)
        {
            bool valid = i + length <= text.size ();
            for (size_t k = 1; valid && k < length; ++k)
            {
                auto next = static_cast<unsigned char> (text[i + k]);
                valid = (next & 0xC0) == 0x80;
                c = (c << 6) | (next & 0x3F);
            }
            if (!valid || c > 0x10FFFF)
                c = kReplacement, length = 1;
        }
        else if (byte >= 0x80)
            c = kReplacement;
        i += length;
        // Example: 0x1F600 minus 0x10000 is 0xF600, which gives D800 + 0x3D = D83D and DC00 +
        // 0x200 = DE00.
        if (c >= 0x10000)
        {
            c -= 0x10000;
            out += static_cast<char16_t> (0xD800 + (c >> 10));
            out += static_cast<char16_t> (0xDC00 + (c & 0x3FF));
        }
        else
            out += static_cast<char16_t> (c);
    }
    return out;
}

void copyToString128 (const std::string& text, Steinberg::Vst::String128 out)
{
    std::u16string wide = toUtf16 (text);
    // 127 units plus the terminator fill all 128 places. Dropping a trailing high surrogate leaves
    // 126 units.
    size_t count = wide.size () < 127 ? wide.size () : 127;
    // Do not cut a surrogate pair in half.
    if (count == 127 && wide[126] >= 0xD800 && wide[126] < 0xDC00)
        --count;
    for (size_t i = 0; i < count; ++i)
        out[i] = static_cast<Steinberg::Vst::TChar> (wide[i]);
    out[count] = 0;
}

} // namespace vst3host
