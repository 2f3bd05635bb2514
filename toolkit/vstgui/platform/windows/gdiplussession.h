// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {
namespace GdiPlus {

// GDI+ is started while at least one object that draws with it lives (it may
// not be started while the module is being loaded or unloaded, so never from
// a static object). Hold one Session per such object.
class Session
{
public:
	Session ();
	~Session () noexcept;
	Session (const Session&) = delete;
	Session& operator= (const Session&) = delete;

	// False when GDI+ could not be started; nothing may be drawn then.
	bool ok () const;

	// From the module's DllMain when it is unloaded, before its static
	// objects go: GDI+ may not be shut down from DllMain (its thread would
	// wait on the loader), so sessions that end from then on leave it
	// running for the process. Only a host that unloads the module without
	// ExitDll leaves objects drawn with GDI+ to the static objects.
	static void moduleUnloading ();
};

} // namespace GdiPlus
} // namespace VSTGUI
