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
};

} // namespace GdiPlus
} // namespace VSTGUI
