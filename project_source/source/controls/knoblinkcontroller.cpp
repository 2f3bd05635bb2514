// SPDX-License-Identifier: GPL-3.0-or-later
#include "knoblinkcontroller.h"

#include <algorithm>

namespace VSTGUI {

// The parent may be null; each forwarding method below checks it first, and createView then
// answers nullptr.
KnobLinkController::KnobLinkController (IController* parent) : parentController (parent) {}

// Only the listener link is undone here; the references the members hold are released after this
// body, when the members are destroyed.
KnobLinkController::~KnobLinkController () noexcept
{
	// Controls that outlive this controller must not call it any more.
	auto letGo = [this] (CControl* control) {
		// A control whose listener has since become something else keeps it. A null button (none
		// seen in the scope) is skipped.
		if (control && control->getListener () == this)
			control->setListener (parentController);
	};
	letGo (linkButton);
	for (auto& knob : linkedKnobs)
		letGo (knob);
}

CView* KnobLinkController::verifyView (CView* view, const UIAttributes&, const IUIDescription*)
{
	// A later text button replaces an earlier one as the link button. The link state starts from
	// its value, where any value other than zero means on.
	if (auto* button = dynamic_cast<CTextButton*> (view))
	{
		linkButton = button;
		linkEnabled = button->getValueNormalized () != 0.f;
	}
	else if (auto* knob = dynamic_cast<CAnimKnob*> (view))
	{
		// A knob verified twice is kept once, so one change never sets it twice.
		if (std::find (linkedKnobs.begin (), linkedKnobs.end (), knob) == linkedKnobs.end ())
			linkedKnobs.emplace_back (knob);
	}
	return view;
}

void KnobLinkController::valueChanged (CControl* control)
{
	// The button only switches the link state. A knob moved while linked sets every other knob.
	// For knobs A, B and C with A moved to 0.4, B and C are set to 0.4 and reported, then A is
	// reported at the end.
	if (control && control == linkButton)
		linkEnabled = control->getValueNormalized () != 0.f;
	else if (linkEnabled && control &&
	         std::find (linkedKnobs.begin (), linkedKnobs.end (), control) != linkedKnobs.end ())
	{
		// The normalized value puts knobs with different ranges at the same relative position.
		const float normalized = control->getValueNormalized ();
		for (auto& knob : linkedKnobs)
		{
			if (knob == control)
				continue;
			// Each follower is reported to the parent explicitly, so its own parameter learns of
			// the change.
			knob->setValueNormalized (normalized);
			if (parentController)
				parentController->valueChanged (knob);
			knob->invalid ();
		}
	}
	if (parentController)
		parentController->valueChanged (control);
}

void KnobLinkController::controlBeginEdit (CControl* control)
{
	if (parentController)
		parentController->controlBeginEdit (control);
}

void KnobLinkController::controlEndEdit (CControl* control)
{
	if (parentController)
		parentController->controlEndEdit (control);
}

// The listener is swapped to the parent for the call and then set back to this controller.
void KnobLinkController::controlTagWillChange (CControl* control)
{
	if (!control || !parentController)
		return;
	// The parent sees itself as the control's listener while it looks.
	control->setListener (parentController);
	parentController->controlTagWillChange (control);
	control->setListener (this);
}

void KnobLinkController::controlTagDidChange (CControl* control)
{
	if (!control || !parentController)
		return;
	control->setListener (parentController);
	parentController->controlTagDidChange (control);
	control->setListener (this);
}

CView* KnobLinkController::createView (const UIAttributes& attributes, const IUIDescription* description)
{
	return parentController ? parentController->createView (attributes, description) : nullptr;
}

} // namespace VSTGUI
