// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/modulebinary.h"

#include <dlfcn.h>

ModuleBinary::ModuleBinary(const std::string& file)
{
    // RTLD_NOW resolves every symbol at load time, so an unresolved symbol fails here. RTLD_LOCAL
    // keeps the module's symbols out of later lookups.
    handle_ = dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!handle_)
        error_ = dlerror();
}

ModuleBinary::~ModuleBinary()
{
    close();
}

void* ModuleBinary::symbol(const char* name) const
{
    return handle_ ? dlsym(handle_, name) : nullptr;
}

bool ModuleBinary::enter()
{
    auto entry = function<bool (*)(void*)>("ModuleEntry");
    // ModuleEntry receives the module's own handle.
    return entry && entry(handle_);
}

bool ModuleBinary::leave()
{
    auto exit = function<bool (*)()>("ModuleExit");
    return exit && exit();
}

bool ModuleBinary::close()
{
    if (!handle_)
        return true;
    // The handle is cleared even when dlclose fails, so the destructor's close does not try again.
    const bool closed = dlclose(handle_) == 0;
    handle_ = nullptr;
    return closed;
}
