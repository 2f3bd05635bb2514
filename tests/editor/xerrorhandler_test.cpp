// SPDX-License-Identifier: GPL-3.0-or-later
// The toolkit catches X errors on its own connections with a process-wide
// Xlib handler. The module that holds that handler can be unloaded while the
// host lives on, so the host's handler must be back by then.
#include "hostededitor.h"
#include "support/hostedplugin.h"

#include "pluginterfaces/gui/iplugview.h"

#include <gtest/gtest.h>

// Last: Xlib's macros would clash with the headers above.
#include <X11/Xlib.h>

using namespace Steinberg;
using namespace EditorTest;

namespace {

int hostErrors = 0;

int hostErrorHandler(Display*, XErrorEvent*)
{
    ++hostErrors;
    return 0;
}

TEST(EditorModule, TheHostsXErrorHandlerIsBackOnceTheModuleIsUnloaded)
{
    HostWindow host(800, 800);
    ASSERT_TRUE(host.ok()) << HostWindow::server().error();
    const XErrorHandler before = XSetErrorHandler(hostErrorHandler);
    for (int round = 0; round < 2; ++round) {
        HostedPlugin plugin;
        ASSERT_TRUE(plugin.ready()) << plugin.error();
        HostPlugFrame frame(host.loop());
        auto view = owned(plugin.controller()->createView(Vst::ViewType::kEditor));
        ASSERT_TRUE(view);
        view->setFrame(&frame);
        ASSERT_EQ(view->attached(host.parentHandle(), kPlatformTypeX11EmbedWindowID), kResultOk);
        host.pump(100);
        view->removed();
        view = nullptr;
    } // the module is unloaded here

    // A request that fails on the host's own connection reaches the host's
    // handler (not code of the unloaded module).
    hostErrors = 0;
    XWindowAttributes attributes;
    XGetWindowAttributes(host.hostDisplay(), 0x7FFFFFF, &attributes);
    XSync(host.hostDisplay(), False);
    EXPECT_EQ(hostErrors, 1);
    EXPECT_EQ(XSetErrorHandler(before), hostErrorHandler);
}

} // namespace
