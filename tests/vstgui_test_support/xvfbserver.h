// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>
#include <sys/types.h>

namespace VstguiTestSupport {

// A private X server (Xvfb) on a free display number, for tests that open
// windows on machines without a display.
class XvfbServer
{
public:
	XvfbServer () = default;
	~XvfbServer ();
	XvfbServer (const XvfbServer&) = delete;
	XvfbServer& operator= (const XvfbServer&) = delete;

	// Starts the server and waits until it accepts connections; false with a
	// reason in `error ()` when it cannot. The screen is Xvfb's "WxHxDEPTH".
	bool start (const std::string& screen = "1024x768x24");
	void stop ();
	// ":N" once started.
	const std::string& displayName () const { return name; }
	const std::string& error () const { return failure; }

private:
	pid_t pid {-1};
	std::string name;
	std::string failure;
};

} // namespace VstguiTestSupport
