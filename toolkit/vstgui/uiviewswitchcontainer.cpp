// SPDX-License-Identifier: GPL-3.0-or-later
#include "uiviewswitchcontainer.h"

#include "controls/ccontrol.h"
#include "platform/iplatformfactory.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {

// Depth-first search for a control with the tag, skipping one subtree.
CControl* findControl (CView* view, int32 tag, const CView* skip)
{
	// Checking skip first excludes that view and its whole subtree.
	if (view == skip)
		return nullptr;
	// A matching control is returned before its children are searched.
	if (auto control = dynamic_cast<CControl*> (view))
		if (control->getTag () == tag)
			return control;
	auto container = dynamic_cast<CViewContainer*> (view);
	if (!container)
		return nullptr;
	for (uint32 index = 0; index < container->getNbViews (); ++index)
		if (auto found = findControl (container->getView (index), tag, skip))
			return found;
	return nullptr;
}

// About 62 fade steps per second.
constexpr uint32 kFadeStepMs = 16;

} // namespace

UIViewSwitchContainer::UIViewSwitchContainer (const CRect& rect) : CViewContainer (rect) {}

// Stops both timers so their callbacks, which capture this, are not started again by these timers.
UIViewSwitchContainer::~UIViewSwitchContainer () noexcept
{
	if (fadeTimer)
		fadeTimer->stop ();
	if (pollTimer)
		pollTimer->stop ();
}

void UIViewSwitchContainer::setTemplateNames (const std::vector<std::string>& names)
{
	templateNames = names;
	// A list that no longer reaches the shown index clears the view instead of clamping: showing
	// index 3 and getting two names shows none.
	if (currentIndex >= static_cast<int32> (templateNames.size ()))
		setCurrentViewIndex (-1);
}

void UIViewSwitchContainer::setTemplateSwitchControlTag (int32 tag)
{
	switchControlTag = tag;
	// Drops the cached control so the next getSwitchControl searches for the new tag.
	switchControl = nullptr;
}

void UIViewSwitchContainer::setCurrentViewIndex (int32 index)
{
	// Clamps to -1 through size - 1: with three names, 7 becomes 2 and -5 becomes -1; an empty
	// list always gives -1.
	if (index >= static_cast<int32> (templateNames.size ()))
		index = static_cast<int32> (templateNames.size ()) - 1;
	if (index < -1)
		index = -1;
	// The same index, or a call made during a switch, does nothing.
	if (index == currentIndex || switching)
		return;
	// A factory or observer that reaches back here must not nest a switch.
	switching = true;
	// Holds a reference so the container outlives the removal of its views and the factory call.
	SharedPointer<CView> guard (this);
	// Decided before the old view goes: a fade only replaces a shown template, needs a nonzero
	// time and a frame.
	const bool fade = currentIndex >= 0 && animationTime > 0 && isAttached ();
	stopFade ();
	// The old template is removed before the next is made, so at most one exists.
	removeAll ();
	currentIndex = index;
	if (index >= 0 && templateFactory)
	{
		if (CView* view = templateFactory (templateNames[static_cast<size_t> (index)]))
		{
			// If the container refuses the view, the factory's reference is released; currentIndex
			// still holds the new index.
			if (!addView (view))
				view->forget ();
			else if (fade)
				startFade ();
		}
	}
	invalid ();
	switching = false;
}

CControl* UIViewSwitchContainer::findSwitchControl () const
{
	if (switchControlTag == -1)
		return nullptr;
	// The nearest enclosing container that holds a control of the tag wins.
	const CView* searched = this;
	// Walks outward one parent at a time, searching each level's children but skipping the subtree
	// already searched; the walk stops at the first parent that is not a container.
	for (CView* ancestor = getParentView (); ancestor; ancestor = ancestor->getParentView ())
	{
		auto container = dynamic_cast<CViewContainer*> (ancestor);
		if (!container)
			break;
		for (uint32 index = 0; index < container->getNbViews (); ++index)
			if (auto found = findControl (container->getView (index), switchControlTag, searched))
				return found;
		searched = ancestor;
	}
	return nullptr;
}

CControl* UIViewSwitchContainer::getSwitchControl ()
{
	// The cached control is searched again when none is cached, its tag changed, or it left the
	// frame while this container is in one.
	if (!switchControl || switchControl->getTag () != switchControlTag ||
	    (isAttached () && !switchControl->isAttached ()))
		switchControl = findSwitchControl ();
	return switchControl;
}

void UIViewSwitchContainer::updateFromSwitchControl ()
{
	if (templateNames.empty ())
		return;
	auto control = getSwitchControl ();
	if (!control)
	{
		// Without a control, the first template is shown once if none is shown yet.
		if (currentIndex < 0)
			setCurrentViewIndex (0);
		return;
	}
	float normalized = control->getValueNormalized ();
	// The negated test also turns NaN into 0.
	if (!(normalized >= 0.f))
		normalized = 0.f;
	const auto last = static_cast<float> (templateNames.size () - 1);
	// Rounds to the nearest position: with three names (last 2), 0.3 gives floor(1.1) = 1 and 0.2
	// gives floor(0.9) = 0; values above 1 count as 1.
	const auto index = static_cast<int32> (std::floor (std::min (normalized, 1.f) * last + 0.5f));
	setCurrentViewIndex (index);
}

bool UIViewSwitchContainer::attached (CView* parent)
{
	// The base attach runs first, so the parent chain is in place before the first search.
	if (!CViewContainer::attached (parent))
		return false;
	updateFromSwitchControl ();
	// On the frame's own event loop (made anew for each frame it joins).
	pollTimer = owned (
	    new CVSTGUITimer ([this] (CVSTGUITimer*) { updateFromSwitchControl (); }, kPollInterval, getFrame ()));
	pollTimer->start ();
	return true;
}

bool UIViewSwitchContainer::removed (CView* parent)
{
	// Stops the timers, makes the shown view opaque again and drops the timers and the cached
	// control before the base removal.
	if (pollTimer)
		pollTimer->stop ();
	stopFade ();
	pollTimer = nullptr;
	fadeTimer = nullptr;
	switchControl = nullptr;
	return CViewContainer::removed (parent);
}

void UIViewSwitchContainer::startFade ()
{
	auto view = getCurrentView ();
	if (!view)
		return;
	// Elapsed ticks are later compared with animationTime in milliseconds.
	fadeStart = getPlatformFactory ().getTicks ();
	view->setAlphaValue (0.01f);
	// The fade timer is made once and reused by later fades.
	if (!fadeTimer)
		fadeTimer = owned (new CVSTGUITimer ([this] (CVSTGUITimer*) { stepFade (); }, kFadeStepMs, getFrame ()));
	fadeTimer->start ();
}

void UIViewSwitchContainer::stepFade ()
{
	auto view = getCurrentView ();
	const uint64 elapsed = getPlatformFactory ().getTicks () - fadeStart;
	// Ends the fade when the view is gone, the time is zero, or the time has elapsed.
	if (!view || animationTime == 0 || elapsed >= animationTime)
		return stopFade ();
	// Alpha is elapsed over total, at least 0.01: 100 of 250 ms gives 0.4.
	view->setAlphaValue (std::max (0.01f, static_cast<float> (elapsed) / static_cast<float> (animationTime)));
	invalid ();
}

void UIViewSwitchContainer::stopFade ()
{
	if (fadeTimer)
		fadeTimer->stop ();
	// Any fade that is stopped leaves the shown view fully opaque.
	if (auto view = getCurrentView (); view && view->getAlphaValue () < 1.f)
	{
		view->setAlphaValue (1.f);
		invalid ();
	}
}

} // VSTGUI
