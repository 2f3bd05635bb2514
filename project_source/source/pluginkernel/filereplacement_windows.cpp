// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/filereplacement.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <fcntl.h>
#include <io.h>

namespace {

// Two passes: the first call, with no buffer, returns the wide length; the second fills a string
// of exactly that size.
std::wstring widen(const std::string& text)
{
    // An empty text returns early, as a zero input length would make the conversion call fail.
    if (text.empty())
        return {};
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring wide(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

// The system's message for `code`, with trailing line breaks and periods trimmed so it reads
// inside a longer sentence: a message ending in ".\r\n" loses those three characters.
std::string cause(DWORD code)
{
    char text[512] = {};
    FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, 0, text, sizeof(text),
                   nullptr);
    std::string message(text);
    while (!message.empty() && (message.back() == '\n' || message.back() == '\r' || message.back() == '.'))
        message.pop_back();
    return message;
}

} // namespace

bool FileReplacement::create(std::string& error)
{
    discard();
    // Links are not followed here: the file replaced is the target as given.
    resolved_ = target_;
    // Either separator may end the folder part.
    const size_t slash = resolved_.find_last_of("/\\");
    const std::string name = slash == std::string::npos ? resolved_ : resolved_.substr(slash + 1);
    // Attributes that cannot be read count as a file that does not exist yet.
    const DWORD attributes = GetFileAttributesW(widen(resolved_).c_str());
    const bool exists = attributes != INVALID_FILE_ATTRIBUTES;
    if (name.empty() || (exists && (attributes & FILE_ATTRIBUTE_DIRECTORY))) {
        error = "it is a folder";
        return false;
    }
    if (exists && (attributes & FILE_ATTRIBUTE_READONLY)) {
        error = "it is read-only";
        return false;
    }

    const std::string start = resolved_.substr(0, slash == std::string::npos ? 0 : slash + 1) + temporaryPrefix(name);
    HANDLE file = INVALID_HANDLE_VALUE;
    DWORD code = ERROR_FILE_EXISTS;
    // `code` starts at ERROR_FILE_EXISTS so the first pass runs; further names are tried only
    // while the one before was taken, up to 100 names, and any other failure ends the loop.
    for (int attempt = 0; attempt < 100 && file == INVALID_HANDLE_VALUE && code == ERROR_FILE_EXISTS; ++attempt) {
        temporary_ = start + randomCharacters();
        // CREATE_NEW never opens an existing file, and share mode 0 keeps others from opening it
        // while the handle is held.
        file = CreateFileW(widen(temporary_).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL,
                           nullptr);
        code = file == INVALID_HANDLE_VALUE ? GetLastError() : ERROR_SUCCESS;
        // Both codes are taken as a name already in use, so the loop tries another name.
        if (code == ERROR_ALREADY_EXISTS)
            code = ERROR_FILE_EXISTS;
    }
    if (file == INVALID_HANDLE_VALUE) {
        error = cause(code);
        temporary_.clear();
        return false;
    }
    // On success the descriptor owns the handle, so afterwards only _close may release it; when it
    // fails the handle is still ours and CloseHandle releases it.
    const int fd = _open_osfhandle(reinterpret_cast<intptr_t>(file), _O_BINARY);
    stream_ = fd >= 0 ? _fdopen(fd, "wb") : nullptr;
    if (!stream_) {
        error = "cannot open the temporary file " + temporary_;
        if (fd >= 0)
            _close(fd);
        else
            CloseHandle(file);
        // Deletes the temporary file by its path and forgets it.
        discard();
        return false;
    }
    return true;
}

bool FileReplacement::closeStream(std::string& error)
{
    if (!stream_)
        return true;
    bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
    // A C runtime failure carries no Windows code, so ERROR_WRITE_FAULT stands for it.
    DWORD code = ok ? ERROR_SUCCESS : ERROR_WRITE_FAULT;
    // fflush only hands the data to the system; FlushFileBuffers makes it reach the disk, and it
    // must run before fclose gives up the handle.
    if (ok && !FlushFileBuffers(reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(stream_))))) {
        ok = false;
        code = GetLastError();
    }
    if (std::fclose(stream_) != 0 && ok) {
        ok = false;
        code = ERROR_WRITE_FAULT;
    }
    stream_ = nullptr;
    if (!ok)
        error = cause(code);
    return ok;
}

bool FileReplacement::moveIntoPlace(std::string& error)
{
    // REPLACE_EXISTING lets the rename go over an existing target; WRITE_THROUGH returns only once
    // the move has been flushed to disk.
    if (MoveFileExW(widen(temporary_).c_str(), widen(resolved_).c_str(),
                    MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return true;
    error = cause(GetLastError());
    return false;
}

void FileReplacement::discard()
{
    if (stream_) {
        std::fclose(stream_);
        stream_ = nullptr;
    }
    if (temporary_.empty())
        return;
    // A failed delete is not reported; the path is forgotten either way.
    DeleteFileW(widen(temporary_).c_str());
    temporary_.clear();
}
