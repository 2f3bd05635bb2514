// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/module.h"

#include "hosting/module_loader.h"
#include "hosting/string_conversion.h"

#include <cstring>

namespace vst3host {

using namespace Steinberg;

namespace {

// Fixed-size char fields of the class-info records need not be terminated.
std::string fieldText (const char8* text, size_t size)
{
    // strnlen stops at the first zero byte or at the field size, so a 64-byte name that fills its
    // field with no terminator becomes 64 characters.
    return std::string (text, strnlen (text, size));
}

} // namespace

std::string classIdText (const TUID cid)
{
    // The buffer is larger than the registry form plus its terminator.
    char8 text[64] = {};
    FUID::fromTUID (cid).toRegistryString (text);
    return text;
}

std::unique_ptr<Module> Module::load (const std::string& path, std::string& error)
{
    // The constructor is private, hence new; since the unique_ptr owns the module, each early
    // return runs the destructor, which closes whatever was opened.
    std::unique_ptr<Module> module (new Module ());
    if (!platform::resolveModuleBinary (path, module->binaryPath_, error))
        return nullptr;
    module->handle_ = platform::openModule (module->binaryPath_, error);
    if (!module->handle_)
        return nullptr;
    IPluginFactory* factory = platform::moduleFactory (module->handle_, error);
    if (!factory)
        return nullptr; // the destructor closes the module
    // owned takes over the reference the factory came with, without adding another; the destructor
    // gives it back.
    module->factory_ = owned (factory);
    return module;
}

Module::~Module ()
{
    // The factory is released before the binary is unloaded, because its release code lives in
    // that binary.
    factory_ = nullptr;
    platform::closeModule (handle_);
}

std::vector<ClassEntry> Module::classes () const
{
    std::vector<ClassEntry> result;
    if (!factory_)
        return result;
    // Queries IPluginFactory2; the pointer stays null when the factory does not offer it.
    FUnknownPtr<IPluginFactory2> factory2 (factory_);
    int32 count = factory_->countClasses ();
    for (int32 i = 0; i < count; ++i)
    {
        ClassEntry entry;
        entry.index = i;
        PClassInfo2 info2 {};
        // PClassInfo2 is used when available; when it is not, or fails for this class, the plain
        // PClassInfo is tried instead.
        if (factory2 && factory2->getClassInfo2 (i, &info2) == kResultOk)
        {
            entry.hasInfo2 = true;
            std::memcpy (entry.cid, info2.cid, sizeof (TUID));
            entry.name = fieldText (info2.name, sizeof (info2.name));
            entry.category = fieldText (info2.category, sizeof (info2.category));
            entry.cardinality = info2.cardinality;
            entry.subCategories = fieldText (info2.subCategories, sizeof (info2.subCategories));
            entry.vendor = fieldText (info2.vendor, sizeof (info2.vendor));
            entry.version = fieldText (info2.version, sizeof (info2.version));
            entry.sdkVersion = fieldText (info2.sdkVersion, sizeof (info2.sdkVersion));
            entry.classFlags = info2.classFlags;
        }
        else
        {
            PClassInfo info {};
            if (factory_->getClassInfo (i, &info) != kResultOk)
                continue;
            std::memcpy (entry.cid, info.cid, sizeof (TUID));
            entry.name = fieldText (info.name, sizeof (info.name));
            entry.category = fieldText (info.category, sizeof (info.category));
            entry.cardinality = info.cardinality;
        }
        // Filled from whichever record was read, so cidText is set on every entry.
        entry.cidText = classIdText (entry.cid);
        result.push_back (entry);
    }
    return result;
}

bool Module::findClass (const std::string& category, ClassEntry& entry) const
{
    // Asks the factory again on each call; the first entry in factory order whose category matches
    // exactly, case included, wins.
    for (const auto& candidate : classes ())
    {
        if (candidate.category == category)
        {
            entry = candidate;
            return true;
        }
    }
    return false;
}

} // namespace vst3host
