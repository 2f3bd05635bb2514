// SPDX-License-Identifier: GPL-3.0-or-later
#include "hostededitor.h"

using namespace Steinberg;

namespace EditorTest {

// Records the requested rectangle, then hands a copy to the view's onSize and returns the view's
// result, so the recorded request stays apart from whatever the view does with its argument.
tresult PLUGIN_API HostPlugFrame::resizeView(IPlugView* view, ViewRect* newSize)
{
    if (!view || !newSize)
        return kInvalidArgument;
    resizes.push_back(*newSize);
    // As hosts do: the window takes the size, then the view hears of it.
    ViewRect granted = *newSize;
    return view->onSize(&granted);
}

tresult PLUGIN_API HostPlugFrame::queryInterface(const TUID queried, void** obj)
{
    // For IRunLoop the host window's loop is handed out, with addRef called as the FUnknown rules
    // require of a returned interface.
    if (FUnknownPrivate::iidEqual(queried, Linux::IRunLoop::iid)) {
        loop.addRef();
        *obj = static_cast<Linux::IRunLoop*>(&loop);
        return kResultOk;
    }
    if (FUnknownPrivate::iidEqual(queried, FUnknown::iid)) {
        *obj = static_cast<IPlugFrame*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

tresult PLUGIN_API EditRecorder::beginEdit(Vst::ParamID id)
{
    log.push_back({"begin", id, 0.0});
    return kResultOk;
}

tresult PLUGIN_API EditRecorder::performEdit(Vst::ParamID id, Vst::ParamValue value)
{
    log.push_back({"perform", id, value});
    return kResultOk;
}

tresult PLUGIN_API EditRecorder::endEdit(Vst::ParamID id)
{
    log.push_back({"end", id, 0.0});
    return kResultOk;
}

tresult PLUGIN_API EditRecorder::queryInterface(const TUID queried, void** obj)
{
    if (FUnknownPrivate::iidEqual(queried, Vst::IComponentHandler::iid) ||
        FUnknownPrivate::iidEqual(queried, FUnknown::iid)) {
        *obj = static_cast<Vst::IComponentHandler*>(this);
        return kResultOk;
    }
    *obj = nullptr;
    return kNoInterface;
}

// Entries for other ids are skipped before the folding check, so performs on this id that are
// separated only by other ids' entries still fold. For example, begin, perform, perform, end gives
// begin, perform, end.
std::vector<std::string> EditRecorder::gesture(Vst::ParamID id) const
{
    std::vector<std::string> steps;
    for (const auto& entry : log) {
        if (entry.id != id)
            continue;
        if (entry.what == "perform" && !steps.empty() && steps.back() == "perform")
            continue;
        steps.push_back(entry.what);
    }
    return steps;
}

// Counts every perform for the id, without folding.
int EditRecorder::performs(Vst::ParamID id) const
{
    int count = 0;
    for (const auto& entry : log)
        count += entry.id == id && entry.what == "perform";
    return count;
}

} // namespace EditorTest
