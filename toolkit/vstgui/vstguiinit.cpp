// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstguiinit.h"

namespace VSTGUI {

namespace {
PlatformInstanceHandle instanceHandle = nullptr;
// Number of init calls not yet matched by an exit.
int initCount = 0;
} // namespace

void init (PlatformInstanceHandle instance)
{
	// Only the first init stores its handle; nested calls ignore theirs.
	if (initCount++ == 0)
		instanceHandle = instance;
}

void exit ()
{
	// An exit without a matching init does nothing; the last exit clears the handle.
	if (initCount > 0 && --initCount == 0)
		instanceHandle = nullptr;
}

PlatformInstanceHandle getInstanceHandle ()
{
	return instanceHandle;
}

} // namespace VSTGUI
