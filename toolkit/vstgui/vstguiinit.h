// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

// The module's instance handle (the HMODULE on Windows, unused elsewhere).
using PlatformInstanceHandle = void*;

// Initialises the toolkit for the module; calls nest (each init needs one
// exit).
void init (PlatformInstanceHandle instance);
void exit ();
PlatformInstanceHandle getInstanceHandle ();

} // namespace VSTGUI
