// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class ICustomViewProxy;

// A view that takes data from the kernel. The kernel never holds one
// directly: it gets an ICustomViewProxy that stands for the view and lets go
// of it safely when the editor closes.
class ICustomView {
public:
    virtual ~ICustomView() = default;

    // User-interface thread: apply what was pushed and repaint.
    virtual void updateView() = 0;
    // One value; views that queue may take it from any one producer thread.
    virtual void pushDataValue(double value) { (void)value; }
    // One message record; the view decides how to read it.
    virtual void sendMessage(void* record) { (void)record; }

    // The proxy that reaches this view (null when none). Set by the proxy on
    // the user-interface thread as it attaches and detaches the view; a view
    // that answers it is detached by its destructor.
    virtual void setProxy(ICustomViewProxy* proxy) { (void)proxy; }
    virtual ICustomViewProxy* getProxy() const { return nullptr; }
};

// What the kernel holds in place of a view: forwards the three operations
// while a view is attached, and does nothing otherwise.
class ICustomViewProxy : public ICustomView {
public:
    // User-interface thread: stops reaching `view` (when it is the attached
    // one) and returns once no call into it is in flight.
    virtual void detachView(ICustomView* view) = 0;
};
