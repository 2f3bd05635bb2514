// SPDX-License-Identifier: GPL-3.0-or-later
// The knob-link sub-controller: knobs follow each other in normalized terms
// while the link button is on, every parameter hears its own change, and the
// controller keeps the views it touches alive.
#include "controltesthelpers.h"

#include "controls/canimknobex.h"
#include "controls/knoblinkcontroller.h"
#include "controls/textbuttonex.h"
#include "vstgui/uidescription/uiattributes.h"

using namespace ControlTests;

namespace {

// The parent controller: records which control it was told about, with the
// control's normalized value.
class RecordingController : public IController
{
public:
	void valueChanged (CControl* control) override { told.emplace_back (control->getTag (), control->getValueNormalized ()); }
	void controlTagDidChange (CControl* control) override { tagListeners.push_back (control->getListener ()); }
	std::vector<std::pair<int32, float>> told;
	std::vector<IControlListener*> tagListeners;
};

struct KnobLinkFixture : ::testing::Test
{
	KnobLinkFixture ()
	{
		// Three knobs of different ranges and a link button, as a
		// description would make them in the controller's scope.
		for (int32 tag : {1, 2, 3})
		{
			auto knob = makeOwned<CAnimKnobEx> (CRect (0, 0, 20, 20), &link, tag, 2, 20, nullptr, CPoint (0, 0), false);
			knob->setMax (static_cast<float> (tag * 10));
			link.verifyView (knob, attributes, nullptr);
			knobs.push_back (knob);
		}
		button = makeOwned<TextButtonEx> (CRect (0, 0, 20, 20), &link, 4, "Link");
		button->setStyle (CTextButton::kOnOffStyle);
		link.verifyView (button, attributes, nullptr);
	}
	RecordingController parent;
	KnobLinkController link {&parent};
	UIAttributes attributes;
	std::vector<SharedPointer<CAnimKnobEx>> knobs;
	SharedPointer<TextButtonEx> button;
};

} // namespace

TEST_F (KnobLinkFixture, UnlinkedKnobsMoveAlone)
{
	EXPECT_FALSE (link.isLinkEnabled ());
	EXPECT_EQ (link.getLinkedKnobCount (), 3u);
	knobs[0]->setValue (5.f);
	link.valueChanged (knobs[0]);
	EXPECT_EQ (parent.told, (std::vector<std::pair<int32, float>>{{1, 0.5f}}));
	EXPECT_FLOAT_EQ (knobs[1]->getValue (), 0.f);
}

TEST_F (KnobLinkFixture, LinkedKnobsFollowInNormalizedTermsAndEachParameterIsTold)
{
	button->setValue (1.f);
	link.valueChanged (button);
	EXPECT_TRUE (link.isLinkEnabled ());
	parent.told.clear ();

	knobs[1]->setValue (5.f); // a quarter of 0..20
	link.valueChanged (knobs[1]);
	EXPECT_FLOAT_EQ (knobs[0]->getValue (), 2.5f);
	EXPECT_FLOAT_EQ (knobs[2]->getValue (), 7.5f);
	EXPECT_EQ (parent.told, (std::vector<std::pair<int32, float>>{{1, 0.25f}, {3, 0.25f}, {2, 0.25f}}));

	// Switched off again: alone once more.
	button->setValue (0.f);
	link.valueChanged (button);
	parent.told.clear ();
	knobs[0]->setValue (10.f);
	link.valueChanged (knobs[0]);
	EXPECT_EQ (parent.told.size (), 1u);
	EXPECT_FLOAT_EQ (knobs[2]->getValue (), 7.5f);
}

TEST_F (KnobLinkFixture, AButtonThatStartsOnLinksAtOnce)
{
	auto on = makeOwned<TextButtonEx> (CRect (0, 0, 20, 20), &link, 5, "Link");
	on->setValue (1.f);
	link.verifyView (on, attributes, nullptr);
	EXPECT_TRUE (link.isLinkEnabled ());
	EXPECT_EQ (link.getLinkButton (), on.get ());
}

TEST_F (KnobLinkFixture, TagChangesReachTheParentAsTheControlsListener)
{
	knobs[0]->setTag (11);
	ASSERT_EQ (parent.tagListeners.size (), 1u);
	EXPECT_EQ (parent.tagListeners[0], &parent);
	EXPECT_EQ (knobs[0]->getListener (), &link);
}

TEST (KnobLinkController, KeepsItsViewsAliveAndLetsGoWhenItDies)
{
	RecordingController parent;
	auto* link = new KnobLinkController (&parent);
	UIAttributes attributes;
	CAnimKnobEx* knob = new CAnimKnobEx (CRect (0, 0, 20, 20), link, 1, 2, 20, nullptr, CPoint (0, 0), false);
	link->verifyView (knob, attributes, nullptr);
	knob->remember ();
	knob->forget ();
	knob->forget (); // the creator's reference: the controller's keeps it
	EXPECT_EQ (knob->getNbReference (), 1);
	knob->remember ();
	delete link;
	EXPECT_EQ (knob->getNbReference (), 1);
	EXPECT_EQ (knob->getListener (), &parent) << "no listener pointer to a dead controller";
	knob->forget ();
}
