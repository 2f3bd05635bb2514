// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/icustomview.h"

#include <atomic>

namespace VSTGUI {

// The part of a pushed-data view that remembers the proxy reaching it. The
// final view class calls detachFromProxy first thing in its destructor, so
// that no call from the kernel's thread can reach a view half torn down.
class ProxiedView : public ICustomView
{
public:
	void setProxy (ICustomViewProxy* newProxy) override { proxy.store (newProxy, std::memory_order_release); }
	ICustomViewProxy* getProxy () const override { return proxy.load (std::memory_order_acquire); }

protected:
	~ProxiedView () noexcept override { detachFromProxy (); }

	// Waits out a call in flight and leaves the proxy inert.
	void detachFromProxy ()
	{
		if (auto* current = getProxy ())
			current->detachView (this);
		proxy.store (nullptr, std::memory_order_release);
	}

private:
	// Read by the kernel's thread (the presence reply), written on the
	// user-interface thread.
	std::atomic<ICustomViewProxy*> proxy {nullptr};
};

} // namespace VSTGUI
