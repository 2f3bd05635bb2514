// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// A module's binary opened the way a host opens it (dlopen on Linux,
// LoadLibraryW on Windows), for tests of its exported functions. One file
// per platform implements it.
class ModuleBinary
{
public:
    explicit ModuleBinary(const std::string& file);
    ~ModuleBinary();
    ModuleBinary(const ModuleBinary&) = delete;
    ModuleBinary& operator=(const ModuleBinary&) = delete;

    bool isOpen() const { return handle_ != nullptr; }
    // Why the binary did not open.
    const std::string& error() const { return error_; }

    // An exported function, or null.
    template <class Function> Function function(const char* name) const
    {
        return reinterpret_cast<Function>(symbol(name));
    }

    // The platform's own entry and exit functions, which hosts call around
    // everything else (ModuleEntry/ModuleExit on Linux, InitDll/ExitDll on
    // Windows); false when missing or refused.
    bool enter();
    bool leave();

    // Unloads the binary; false when the system refused.
    bool close();

private:
    void* symbol(const char* name) const;

    void* handle_ = nullptr;
    std::string error_;
};
