// SPDX-License-Identifier: GPL-3.0-or-later
#include "session.h"

#include "cli.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"

namespace vst3host {

void Session::open (const std::string& bundle, const std::string& className)
{
    std::string error;
    // The module stays in the member, since the factory used below comes from it.
    module = Module::load (bundle, error);
    if (!module)
        throw CommandError (error);
    bool found = false;
    for (const ClassEntry& candidate : module->classes ())
    {
        // With no name, the first class in the audio effect category is taken; with a name, a
        // class matches by its name or its cid text, and the first match wins.
        bool wanted = className.empty () ? candidate.category == kVstAudioEffectClass
                                         : candidate.name == className || candidate.cidText == className;
        if (wanted)
        {
            entry = candidate;
            found = true;
            break;
        }
    }
    if (!found)
        throw CommandError (className.empty () ? "the module has no audio effect class"
                                               : "the module has no class \"" + className + "\"");
    // The session's own host object is handed to the plug-in as its host context.
    instance = PluginInstance::create (module->factory (), entry.cid, &host, error);
    if (!instance)
        throw CommandError ("cannot create " + entry.name + ": " + error);
}

// Members would also be destroyed in this order, in reverse of their declaration; the resets make
// the order explicit, so moving a member cannot destroy the module first.
Session::~Session ()
{
    instance.reset ();
    module.reset ();
}

} // namespace vst3host
