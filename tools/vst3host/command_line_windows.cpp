// SPDX-License-Identifier: GPL-3.0-or-later
#include "command_line.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#include <shellapi.h>

namespace vst3host {

namespace {

std::string toUtf8 (const wchar_t* wide)
{
    const int size = WideCharToMultiByte (CP_UTF8, 0, wide, -1, nullptr, 0, nullptr, nullptr);
    if (size <= 1)
        return {};
    std::string text (static_cast<size_t> (size), '\0');
    WideCharToMultiByte (CP_UTF8, 0, wide, -1, text.data (), size, nullptr, nullptr);
    text.pop_back (); // the terminating zero
    return text;
}

} // namespace

std::vector<std::string> commandLineArguments (int argc, char** argv)
{
    // argv is in the ANSI code page, which cannot hold every file name:
    // take the UTF-16 command line instead.
    int count = 0;
    wchar_t** wide = CommandLineToArgvW (GetCommandLineW (), &count);
    if (!wide)
        return std::vector<std::string> (argv + 1, argv + argc);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back (toUtf8 (wide[i]));
    LocalFree (wide);
    return arguments;
}

} // namespace vst3host
