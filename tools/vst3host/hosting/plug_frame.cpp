// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/plug_frame.h"

#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"

namespace vst3host {

using namespace Steinberg;

PlugFrame::PlugFrame (FUnknown* runLoop, ResizeRequest onResize)
: runLoop_ (runLoop), onResize_ (std::move (onResize))
{
}

tresult PLUGIN_API PlugFrame::resizeView (IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    if (resizing_ || !onResize_)
        return kResultFalse;
    resizing_ = true;
    // The callback gets a copy, so it may adjust the size it applies without writing into the
    // plug-in's rectangle.
    ViewRect size = *newSize;
    tresult result = onResize_ (view, size);
    // Cleared before returning the callback's answer, so the next request from outside a resize is
    // accepted.
    resizing_ = false;
    return result;
}

tresult PLUGIN_API PlugFrame::queryInterface (const TUID queried, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // FUnknown and IPlugFrame both resolve to this object, with a reference added as
    // queryInterface requires.
    if (FUnknownPrivate::iidEqual (queried, FUnknown::iid) || FUnknownPrivate::iidEqual (queried, IPlugFrame_iid))
    {
        addRef ();
        *obj = static_cast<IPlugFrame*> (this);
        return kResultOk;
    }
#if SMTG_OS_LINUX
    // The query is forwarded to the host's run-loop object, so the reference taken is counted
    // there, not on the frame.
    if (runLoop_ && FUnknownPrivate::iidEqual (queried, Linux::IRunLoop_iid))
        return runLoop_->queryInterface (queried, obj);
#endif
    *obj = nullptr;
    return kNoInterface;
}

void tellContentScale (IPlugView* view, double factor)
{
    IPlugViewContentScaleSupport* scaling = nullptr;
    // A view without content-scale support is left as it is; the reference queryInterface added is
    // released right after use.
    if (view && view->queryInterface (IPlugViewContentScaleSupport_iid, reinterpret_cast<void**> (&scaling)) == kResultOk &&
        scaling)
    {
        scaling->setContentScaleFactor (static_cast<IPlugViewContentScaleSupport::ScaleFactor> (factor));
        scaling->release ();
    }
}

} // namespace vst3host
