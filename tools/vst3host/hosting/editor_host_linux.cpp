// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/editor_host_linux.h"

namespace vst3host {

using namespace Steinberg;

namespace {

// Sides beyond this are no window a plug-in can mean.
constexpr int32 kLargestSide = 16384;
// A view that tells no size before it is attached gets this window first.
constexpr int32 kFallbackWidth = 400;
constexpr int32 kFallbackHeight = 300;
// How long open waits for the window to be mapped before attaching anyway.
constexpr int kMapWaitMs = 5000;

// Both sides must be in 1..16384.
bool sensible (const ViewRect& rect)
{
    return rect.getWidth () > 0 && rect.getHeight () > 0 && rect.getWidth () <= kLargestSide &&
           rect.getHeight () <= kLargestSide;
}

} // namespace

// Both the frame and the window callbacks capture this, which is why hosts exist only behind
// open's unique_ptr and cannot be copied.
EditorHost::EditorHost (RunLoop& loop)
: loop_ (loop)
, frame_ (&loop, [this] (IPlugView* view, ViewRect& size) { return resizeRequested (view, size); })
{
    window_.onResizedByUser = [this] (int width, int height) { resizedByUser (width, height); };
    // Focus reaches the view only after attached succeeded.
    window_.onFocusChanged = [this] (bool focused) {
        if (attached_)
            view_->onFocus (focused ? 1 : 0);
    };
}

std::unique_ptr<EditorHost> EditorHost::open (IPtr<IPlugView> view, RunLoop& loop, const Options& options,
                                              std::string& error)
{
    if (!view)
    {
        error = "there is no view";
        return nullptr;
    }
    if (view->isPlatformTypeSupported (kPlatformTypeX11EmbedWindowID) != kResultTrue)
    {
        error = "the editor does not support X11 windows (platform type \"X11EmbedWindowID\")";
        return nullptr;
    }
    // Made with new because the constructor is private.
    std::unique_ptr<EditorHost> host (new EditorHost (loop));
    host->view_ = view;
    // From here on the destructor undoes what was done.
    host->view_->setFrame (&host->frame_);
    // Set right after setFrame so each early return below lets the destructor clear the frame
    // again.
    host->frameSet_ = true;
    if (options.contentScale > 0.0)
        tellContentScale (host->view_, options.contentScale);

    ViewRect rect;
    // A view that answers an error, or a size such as 0 x 0, gets a 400 x 300 window.
    if (host->view_->getSize (&rect) != kResultOk || !sensible (rect))
        rect = ViewRect (0, 0, kFallbackWidth, kFallbackHeight);
    if (!host->window_.open (options.displayName, options.title, rect.getWidth (), rect.getHeight (), loop, error))
        return nullptr;
    host->window_.setResizable (host->view_->canResize () == kResultTrue);
    // Returns when the window is mapped or after 5000 ms; attaching follows either way.
    loop.runUntil ([&] { return host->window_.isMapped (); }, kMapWaitMs);

    const tresult attached = host->view_->attached (host->window_.parentHandle (), kPlatformTypeX11EmbedWindowID);
    // Returning null destroys the host: close skips removed, since attached_ is still false, but
    // clears the frame and destroys the window.
    if (attached != kResultOk)
    {
        error = "the editor did not open in the window (attached answered " + std::to_string (attached) + ")";
        return nullptr;
    }
    host->attached_ = true;
    // A view may know its size only once attached; without a resizeView the
    // window follows its answer.
    ViewRect now;
    // A resizeView during attached has already sized the window, so the view's answer is taken
    // only when no request came.
    if (host->resizeRequests_.empty () && host->view_->getSize (&now) == kResultOk && sensible (now) &&
        (now.getWidth () != host->window_.width () || now.getHeight () != host->window_.height ()))
        host->window_.resize (now.getWidth (), now.getHeight ());
    // Flushes the resizes and handles the events they caused before the caller sees the host.
    host->window_.sync ();
    return host;
}

EditorHost::~EditorHost ()
{
    close ();
}

// Order matters: removed, then setFrame (nullptr), then the window, and last the view reference is
// released; each flag is cleared before its call so it is undone once.
void EditorHost::close ()
{
    if (!view_)
        return;
    if (attached_)
    {
        attached_ = false;
        view_->removed ();
    }
    if (frameSet_)
    {
        frameSet_ = false;
        view_->setFrame (nullptr);
    }
    window_.close ();
    view_ = nullptr;
}

tresult EditorHost::resizeRequested (IPlugView* view, ViewRect& size)
{
    // Requests from any view but this host's own are refused.
    if (!view_ || view != view_.get ())
        return kInvalidArgument;
    if (!sensible (size))
        return kInvalidArgument;
    // Only sensible sizes are recorded.
    resizeRequests_.push_back (size);
    ViewRect placed (0, 0, size.getWidth (), size.getHeight ());
    window_.resize (placed.getWidth (), placed.getHeight ());
    // The window is resized first, then the view is told its new size at the origin.
    view_->onSize (&placed);
    return kResultTrue;
}

void EditorHost::resizedByUser (int width, int height)
{
    if (!attached_)
        return;
    // A view that cannot resize gets the window set back to its own size.
    if (view_->canResize () != kResultTrue)
    {
        ViewRect current;
        if (view_->getSize (&current) == kResultOk && sensible (current))
            window_.resize (current.getWidth (), current.getHeight ());
        return;
    }
    ViewRect wanted (0, 0, width, height);
    // The view may change wanted; a user drag to 500 x 333 that the view limits to 500 x 300 sets
    // the window back to 500 x 300 before onSize.
    view_->checkSizeConstraint (&wanted);
    ViewRect placed (0, 0, wanted.getWidth (), wanted.getHeight ());
    // A constraint that yields an unusable size tells the view nothing.
    if (!sensible (placed))
        return;
    if (placed.getWidth () != width || placed.getHeight () != height)
        window_.resize (placed.getWidth (), placed.getHeight ());
    view_->onSize (&placed);
}

} // namespace vst3host
