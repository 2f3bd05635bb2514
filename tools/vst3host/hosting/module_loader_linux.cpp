// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/module_loader.h"

#include <dlfcn.h>
#include <sys/stat.h>

namespace vst3host::platform {

namespace {

#if defined(__aarch64__)
constexpr const char* kArchitectureFolder = "aarch64-linux";
#else
// The folder is fixed at compile time: every build that is not aarch64 looks in the x86_64 folder.
constexpr const char* kArchitectureFolder = "x86_64-linux";
#endif

using ModuleEntryFunction = bool (*) (void*);
using ModuleExitFunction = bool (*) ();
using GetFactoryFunction = Steinberg::IPluginFactory* (*) ();

bool isDirectory (const std::string& path)
{
    struct stat info {};
    // stat follows symbolic links, so a link to a folder counts as a folder; the same holds for
    // files below.
    return stat (path.c_str (), &info) == 0 && S_ISDIR (info.st_mode);
}

bool isRegularFile (const std::string& path)
{
    struct stat info {};
    return stat (path.c_str (), &info) == 0 && S_ISREG (info.st_mode);
}

// Drops trailing slashes (a lone "/" stays), keeps the last path component and strips ".vst3" only
// when something is left: "/p/Foo.vst3/" gives "Foo", while ".vst3" alone stays as it is.
std::string bundleBaseName (std::string path)
{
    while (path.size () > 1 && path.back () == '/')
        path.pop_back ();
    auto slash = path.find_last_of ('/');
    std::string name = slash == std::string::npos ? path : path.substr (slash + 1);
    const std::string suffix = ".vst3";
    if (name.size () > suffix.size () && name.compare (name.size () - suffix.size (), suffix.size (), suffix) == 0)
        name.resize (name.size () - suffix.size ());
    return name;
}

} // namespace

bool resolveModuleBinary (const std::string& path, std::string& binary, std::string& error)
{
    // A regular file is taken as the binary as it is, with no check of its name or place.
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
    while (folder.size () > 1 && folder.back () == '/')
        folder.pop_back ();
    // For "/p/Foo.vst3" this gives "/p/Foo.vst3/Contents/x86_64-linux/Foo.so" (aarch64-linux on
    // aarch64).
    binary = folder + "/Contents/" + kArchitectureFolder + "/" + bundleBaseName (folder) + ".so";
    if (!isRegularFile (binary))
    {
        error = "not a VST3 bundle for this platform (missing " + binary + ")";
        return false;
    }
    return true;
}

void* openModule (const std::string& binary, std::string& error)
{
    // Clears any earlier error, so the message read after a failed dlopen belongs to this call.
    dlerror ();
    // RTLD_LAZY binds functions on first call; RTLD_LOCAL keeps the module's symbols from being
    // used to resolve other libraries.
    void* handle = dlopen (binary.c_str (), RTLD_LAZY | RTLD_LOCAL);
    if (!handle)
    {
        const char* reason = dlerror ();
        error = "cannot load " + binary + ": " + (reason ? reason : "unknown error");
        return nullptr;
    }
    // ModuleEntry is optional for old modules, but when present it must
    // succeed before anything else is called.
    if (auto entry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry")))
    {
        if (!entry (handle))
        {
            error = "the module's ModuleEntry failed: " + binary;
            dlclose (handle);
            return nullptr;
        }
    }
    return handle;
}

Steinberg::IPluginFactory* moduleFactory (void* handle, std::string& error)
{
    auto getFactory = reinterpret_cast<GetFactoryFunction> (dlsym (handle, "GetPluginFactory"));
    if (!getFactory)
    {
        error = "the module exports no GetPluginFactory";
        return nullptr;
    }
    // The caller receives the factory together with the reference GetPluginFactory hands out.
    Steinberg::IPluginFactory* factory = getFactory ();
    if (!factory)
        error = "GetPluginFactory returned no factory";
    return factory;
}

void closeModule (void* handle)
{
    if (!handle)
        return;
    // ModuleExit is optional and its result is ignored; the library is closed either way.
    if (auto exitFunction = reinterpret_cast<ModuleExitFunction> (dlsym (handle, "ModuleExit")))
        exitFunction ();
    dlclose (handle);
}

} // namespace vst3host::platform
