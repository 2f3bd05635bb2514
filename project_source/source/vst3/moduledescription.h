// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace Steinberg {
namespace Vst {
namespace Oriel {

// What the factory and the module path need to know about the plug-in,
// gathered from the kernel's description functions without an instance.
struct ModuleDescription
{
    const char* pluginName;   // class name shown by hosts
    const char* vendor;       // factory vendor
    const char* url;          // factory web address
    const char* email;        // factory contact
    const char* version;      // class version
    const char* bundleName;   // module file name without ".vst3"
    const char* classIdText;  // registry form, "{xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx}"
};

const ModuleDescription& moduleDescription();

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
