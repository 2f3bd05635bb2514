// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/controls/canimknob.h"
#include "vstgui/controls/ctextbutton.h"
#include "vstgui/uidescription/icontroller.h"

#include <vector>

namespace VSTGUI {

// A sub-controller that makes the film-strip knobs in its scope move
// together while its link button (a text button in the scope) is on. Linked
// knobs follow in normalized terms, and each knob's parameter hears its own
// change through the parent controller. Everything else goes to the parent.
//
// It holds a reference on the button and the knobs, so none of them can go
// away while it may still touch them, and lets go of them when it dies.
class KnobLinkController : public IController
{
public:
	explicit KnobLinkController (IController* parent);
	~KnobLinkController () noexcept override;
	KnobLinkController (const KnobLinkController&) = delete;
	KnobLinkController& operator= (const KnobLinkController&) = delete;

	bool isLinkEnabled () const { return linkEnabled; }
	CTextButton* getLinkButton () const { return linkButton; }
	size_t getLinkedKnobCount () const { return linkedKnobs.size (); }

	// IControlListener
	void valueChanged (CControl* control) override;
	void controlBeginEdit (CControl* control) override;
	void controlEndEdit (CControl* control) override;
	void controlTagWillChange (CControl* control) override;
	void controlTagDidChange (CControl* control) override;

	// IController
	CView* createView (const UIAttributes& attributes, const IUIDescription* description) override;
	CView* verifyView (CView* view, const UIAttributes& attributes, const IUIDescription* description) override;

private:
	IController* parentController;
	SharedPointer<CTextButton> linkButton;
	std::vector<SharedPointer<CAnimKnob>> linkedKnobs;
	bool linkEnabled {false};
};

} // namespace VSTGUI
