// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/module_loader.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

namespace vst3host::platform {

namespace {

// This build looks only in the x86_64 Windows folder.
constexpr const char* kArchitectureFolder = "x86_64-win";

using InitDllFunction = bool (PLUGIN_API*) ();
using ExitDllFunction = bool (PLUGIN_API*) ();
using GetFactoryFunction = Steinberg::IPluginFactory* (PLUGIN_API*) ();

// Two passes: the first call returns the needed length in wide characters, the second fills the
// string. Empty text returns early, because a zero-length call gives no length to use.
std::wstring widen (const std::string& text)
{
    if (text.empty ())
        return {};
    int length = MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), nullptr, 0);
    std::wstring wide (static_cast<size_t> (length), L'\0');
    MultiByteToWideChar (CP_UTF8, 0, text.data (), static_cast<int> (text.size ()), wide.data (), length);
    return wide;
}

DWORD attributesOf (const std::string& path)
{
    // The wide API is used so that UTF-8 paths with non-ASCII characters open correctly.
    return GetFileAttributesW (widen (path).c_str ());
}

bool isDirectory (const std::string& path)
{
    DWORD attributes = attributesOf (path);
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isRegularFile (const std::string& path)
{
    DWORD attributes = attributesOf (path);
    // Any existing path without the directory attribute counts as a file here.
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool isSeparator (char c)
{
    // Both separators are accepted, since either can appear in a Windows path.
    return c == '/' || c == '\\';
}

std::string lastErrorText ()
{
    // Read first, before any other call can overwrite the thread's last error.
    DWORD code = GetLastError ();
    char* text = nullptr;
    // With FORMAT_MESSAGE_ALLOCATE_BUFFER the system allocates the text and writes its address
    // into text, which must then be freed with LocalFree.
    FormatMessageA (FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                    nullptr, code, 0, reinterpret_cast<char*> (&text), 0, nullptr);
    // When no text is found, the message falls back to the numeric code.
    std::string message = text ? text : "error " + std::to_string (code);
    if (text)
        LocalFree (text);
    // System messages end with a line break, trimmed here so the text fits into one error line.
    while (!message.empty () && (message.back () == '\n' || message.back () == '\r'))
        message.pop_back ();
    return message;
}

} // namespace

bool resolveModuleBinary (const std::string& path, std::string& binary, std::string& error)
{
    // On Windows the bundle's binary carries the bundle's own name, so a
    // path to a file is taken as the binary only when it is no folder.
    if (isRegularFile (path))
    {
        binary = path;
        return true;
    }
    if (!isDirectory (path))
    {
        error = "no such bundle or file: " + path;
        return false;
    }
    std::string folder = path;
    while (folder.size () > 1 && isSeparator (folder.back ()))
        folder.pop_back ();
    size_t slash = folder.find_last_of ("/\\");
    std::string name = slash == std::string::npos ? folder : folder.substr (slash + 1);
    // The binary keeps the folder's full name, suffix included: "C:\p\Foo.vst3" gives
    // "C:\p\Foo.vst3\Contents\x86_64-win\Foo.vst3".
    binary = folder + "\\Contents\\" + kArchitectureFolder + "\\" + name;
    if (!isRegularFile (binary))
    {
        error = "not a VST3 bundle for this platform (missing " + binary + ")";
        return false;
    }
    return true;
}

void* openModule (const std::string& binary, std::string& error)
{
    HMODULE module = LoadLibraryW (widen (binary).c_str ());
    if (!module)
    {
        error = "cannot load " + binary + ": " + lastErrorText ();
        return nullptr;
    }
    // GetProcAddress returns a FARPROC, converted through void* to the entry's type; InitDll is
    // optional, and a module without it is used as it is.
    if (auto init = reinterpret_cast<InitDllFunction> (reinterpret_cast<void*> (GetProcAddress (module, "InitDll"))))
    {
        if (!init ())
        {
            error = "the module's InitDll failed: " + binary;
            // A module whose InitDll fails is unloaded again, so the caller never gets a
            // half-started module.
            FreeLibrary (module);
            return nullptr;
        }
    }
    return module;
}

Steinberg::IPluginFactory* moduleFactory (void* handle, std::string& error)
{
    auto getFactory = reinterpret_cast<GetFactoryFunction> (
        reinterpret_cast<void*> (GetProcAddress (static_cast<HMODULE> (handle), "GetPluginFactory")));
    if (!getFactory)
    {
        error = "the module exports no GetPluginFactory";
        return nullptr;
    }
    Steinberg::IPluginFactory* factory = getFactory ();
    if (!factory)
        error = "GetPluginFactory returned no factory";
    return factory;
}

void closeModule (void* handle)
{
    if (!handle)
        return;
    auto module = static_cast<HMODULE> (handle);
    // ExitDll is optional and its result is ignored; the library is freed either way.
    if (auto exitFunction = reinterpret_cast<ExitDllFunction> (reinterpret_cast<void*> (GetProcAddress (module, "ExitDll"))))
        exitFunction ();
    FreeLibrary (module);
}

} // namespace vst3host::platform
