// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "hosting/editor_window_linux.h"
#include "hosting/plug_frame.h"
#include "hosting/run_loop_linux.h"

#include "pluginterfaces/base/smartpointer.h"
#include "pluginterfaces/gui/iplugview.h"

#include <memory>
#include <string>
#include <vector>

namespace vst3host {

// A plug-in view shown in a top-level X11 window of its own, driven as a
// Linux host drives it:
//   open:  isPlatformTypeSupported ("X11EmbedWindowID"), setFrame (a frame
//          that offers the run loop), setContentScaleFactor (when a content
//          scale is given), getSize (the window is made that
//          size), canResize (whether the user may resize it), then
//          attached (window, "X11EmbedWindowID");
//   while open: resizeView from the view resizes the window and then calls
//          the view's onSize; a size the user gives the window goes through
//          checkSizeConstraint and onSize (only when canResize agrees);
//          focus changes reach onFocus;
//   close: removed, setFrame (nullptr), the window destroyed, the view
//          released.
// Everything runs on the thread that runs the run loop.
class EditorHost
{
public:
    struct Options
    {
        std::string displayName; // empty: $DISPLAY
        std::string title = "vst3host";
        // Told to the view (IPlugViewContentScaleSupport) before its size
        // is asked; 0: not told.
        double contentScale = 0.0;
    };

    // Opens the view (the host's reference passes in). Null with a reason in
    // error when the view cannot be shown; the view is released then.
    static std::unique_ptr<EditorHost> open (Steinberg::IPtr<Steinberg::IPlugView> view, RunLoop& loop,
                                             const Options& options, std::string& error);
    ~EditorHost ();
    EditorHost (const EditorHost&) = delete;
    EditorHost& operator= (const EditorHost&) = delete;

    // The close sequence; later calls do nothing.
    void close ();
    bool isOpen () const { return view_ != nullptr; }

    Steinberg::IPlugView* view () const { return view_; }
    EditorWindow& window () { return window_; }
    PlugFrame& frame () { return frame_; }
    RunLoop& runLoop () { return loop_; }
    // The window's size as a view rectangle at the origin.
    Steinberg::ViewRect size () const { return {0, 0, window_.width (), window_.height ()}; }
    // Every size the view asked for through resizeView, in order.
    const std::vector<Steinberg::ViewRect>& resizeRequests () const { return resizeRequests_; }
    // The user closed the window (its close button).
    bool closeRequested () const { return window_.closeRequested (); }

private:
    explicit EditorHost (RunLoop& loop);
    Steinberg::tresult resizeRequested (Steinberg::IPlugView* view, Steinberg::ViewRect& size);
    void resizedByUser (int width, int height);

    RunLoop& loop_;
    PlugFrame frame_;
    EditorWindow window_;
    Steinberg::IPtr<Steinberg::IPlugView> view_;
    bool frameSet_ = false;
    bool attached_ = false;
    std::vector<Steinberg::ViewRect> resizeRequests_;
};

} // namespace vst3host
