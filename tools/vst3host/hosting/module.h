// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/base/smartpointer.h"

#include <memory>
#include <string>
#include <vector>

namespace vst3host {

// One class of a factory, with the PClassInfo2 fields when the factory
// offers them (hasInfo2 false: only the PClassInfo fields are filled).
struct ClassEntry
{
    Steinberg::int32 index = 0;
    // Aligned: plug-ins compare ids with 64-bit loads.
    alignas (8) Steinberg::TUID cid {};
    std::string cidText; // registry form "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
    std::string name;
    std::string category;
    Steinberg::int32 cardinality = 0;
    bool hasInfo2 = false;
    std::string subCategories;
    std::string vendor;
    std::string version;
    std::string sdkVersion;
    Steinberg::uint32 classFlags = 0;
};

// A loaded VST3 module: the binary inside a bundle opened, its entry
// function run and its factory taken. Destroying it releases the factory,
// runs the module's exit function and unloads the binary, so every object
// made from the factory must be gone first.
class Module
{
public:
    // Path: a bundle folder (Name.vst3, whose binary is
    // Contents/<platform folder>/Name.<suffix>) or the binary itself. Null
    // with a reason in error when the module does not load.
    static std::unique_ptr<Module> load (const std::string& path, std::string& error);
    ~Module ();

    Module (const Module&) = delete;
    Module& operator= (const Module&) = delete;

    Steinberg::IPluginFactory* factory () const { return factory_; }
    const std::string& binaryPath () const { return binaryPath_; }

    std::vector<ClassEntry> classes () const;
    // The first class of a category ("Audio Module Class" for effects).
    bool findClass (const std::string& category, ClassEntry& entry) const;

private:
    Module () = default;

    std::string binaryPath_;
    void* handle_ = nullptr;
    Steinberg::IPtr<Steinberg::IPluginFactory> factory_;
};

// Formats a class id in its registry form.
std::string classIdText (const Steinberg::TUID cid);

} // namespace vst3host
