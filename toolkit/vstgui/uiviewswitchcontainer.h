// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cviewcontainer.h"
#include "cvstguitimer.h"

#include <functional>
#include <string>
#include <vector>

namespace VSTGUI {

class CControl;

/** A container that shows one of several templates, picked by the value of a
 *  switch control elsewhere in the frame (found by its tag).
 *
 *  Only the template shown exists: switching removes the previous one from
 *  the frame (its views leave it, and the frame's observers hear so) and
 *  creates the next on demand. The control's normalized value picks the
 *  position in the template list (0 the first, 1 the last), so a control whose
 *  range is 0 to count − 1 picks by its plain value. The container follows the
 *  control's value whatever sets it (the user or the program): while in a
 *  frame it looks at the control periodically. A switch fades the new view in
 *  over the animation time. */
class UIViewSwitchContainer : public CViewContainer
{
public:
	/** Creates the view of a template; the caller owns the reference. */
	using TemplateFactory = std::function<CView* (const std::string& templateName)>;

	explicit UIViewSwitchContainer (const CRect& rect);
	UIViewSwitchContainer (const UIViewSwitchContainer& other) = delete;
	~UIViewSwitchContainer () noexcept override;

	void setTemplateFactory (TemplateFactory factory) { templateFactory = std::move (factory); }
	void setTemplateNames (const std::vector<std::string>& names);
	const std::vector<std::string>& getTemplateNames () const { return templateNames; }
	/** The tag of the switch control (-1: none). */
	void setTemplateSwitchControlTag (int32 tag);
	int32 getTemplateSwitchControlTag () const { return switchControlTag; }
	/** Milliseconds of the fade when the shown template changes (0: none). */
	void setAnimationTime (uint32 milliseconds) { animationTime = milliseconds; }
	uint32 getAnimationTime () const { return animationTime; }

	/** Shows the template at this position of the list (clamped); -1 shows none. */
	void setCurrentViewIndex (int32 index);
	int32 getCurrentViewIndex () const { return currentIndex; }
	CView* getCurrentView () const { return getNbViews () > 0 ? getView (0) : nullptr; }

	/** The switch control in the frame, or null. */
	CControl* getSwitchControl ();
	/** Shows the template that the switch control's value picks now. Done
	 *  periodically while in a frame; callable any time. */
	void updateFromSwitchControl ();
	/** How often the switch control is looked at, in milliseconds. */
	static constexpr uint32 kPollInterval = 40;

	bool attached (CView* parent) override;
	bool removed (CView* parent) override;
	CLASS_METHODS_NOCOPY (UIViewSwitchContainer, CViewContainer)

private:
	CControl* findSwitchControl () const;
	void startFade ();
	void stepFade ();
	void stopFade ();

	TemplateFactory templateFactory;
	std::vector<std::string> templateNames;
	int32 switchControlTag {-1};
	uint32 animationTime {0};
	int32 currentIndex {-1};
	SharedPointer<CControl> switchControl;
	SharedPointer<CVSTGUITimer> pollTimer;
	SharedPointer<CVSTGUITimer> fadeTimer;
	uint64 fadeStart {0};
	bool switching {false};
};

} // VSTGUI
