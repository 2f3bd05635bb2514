// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/output_file.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <csignal>
#include <cwchar>

namespace vst3host {

namespace {

wchar_t pendingPath[4096];
volatile std::sig_atomic_t pending = 0;

std::wstring widen (const std::string& text)
{
    if (text.empty ())
        return {};
    int length = MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0);
    std::wstring wide (static_cast<size_t> (length), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), wide.data (), length);
    return wide;
}

std::string cause (DWORD code)
{
    char text[512] = {};
    FormatMessageA (FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text,
                    sizeof (text), nullptr);
    std::string message (text);
    while (!message.empty () && (message.back () == '\n' || message.back () == '\r' || message.back () == '.'))
        message.pop_back ();
    return message;
}

} // namespace

OutputFile::OutputFile (std::string destination) : destination_ (std::move (destination)) {}

OutputFile::~OutputFile ()
{
    discard ();
}

bool OutputFile::create (std::string& error)
{
    discard ();
    // "<destination>.<process>-<try>.tmp" next to the destination.
    for (unsigned attempt = 0; attempt < 100; ++attempt)
    {
        std::string candidate = destination_ + "." + std::to_string (GetCurrentProcessId ()) + "-" +
                                std::to_string (attempt) + ".tmp";
        HANDLE file = CreateFileW (widen (candidate).c_str (), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                                   FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE)
        {
            const DWORD code = GetLastError ();
            if (code == ERROR_FILE_EXISTS)
                continue;
            error = "cannot write " + destination_ + ": " + cause (code);
            return false;
        }
        CloseHandle (file);
        temporary_ = candidate;
        const std::wstring wide = widen (temporary_);
        pending = 0;
        if (wide.size () < sizeof (pendingPath) / sizeof (wchar_t))
        {
            wcscpy (pendingPath, wide.c_str ());
            pending = 1;
        }
        return true;
    }
    error = "cannot write " + destination_ + ": no free temporary name next to it";
    return false;
}

bool OutputFile::commit (std::string& error)
{
    if (temporary_.empty ())
    {
        error = "cannot write " + destination_ + ": nothing was written";
        return false;
    }
    HANDLE file = CreateFileW (widen (temporary_).c_str (), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
    const bool flushed = file != INVALID_HANDLE_VALUE && FlushFileBuffers (file);
    const DWORD flushError = GetLastError ();
    if (file != INVALID_HANDLE_VALUE)
        CloseHandle (file);
    if (!flushed)
    {
        error = "cannot write " + destination_ + ": " + cause (flushError);
        discard ();
        return false;
    }
    if (!MoveFileExW (widen (temporary_).c_str (), widen (destination_).c_str (),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    {
        error = "cannot write " + destination_ + ": " + cause (GetLastError ());
        discard ();
        return false;
    }
    pending = 0;
    temporary_.clear ();
    return true;
}

void OutputFile::discard ()
{
    if (temporary_.empty ())
        return;
    pending = 0;
    DeleteFileW (widen (temporary_).c_str ());
    temporary_.clear ();
}

void removePendingOutput ()
{
    if (pending)
        DeleteFileW (pendingPath);
}

} // namespace vst3host
