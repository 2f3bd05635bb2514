// SPDX-License-Identifier: GPL-3.0-or-later
// The view switch: the template its switch control picks, made on demand,
// the previous one leaving the frame.

#include "fixturefiles.h"
#include "testcontroller.h"

#include "vstgui/cframe.h"
#include "vstgui/uidescription/uidescription.h"
#include "vstgui/uiviewswitchcontainer.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace VSTGUI;
using namespace BrisvanTest;

namespace {

// Keeps, in order, every view that the frame reports as added or removed; wasRemoved searches the
// removed list.
class RemovalRecorder : public IViewAddedRemovedObserver
{
public:
	void onViewAdded (CFrame*, CView* view) override { added.push_back (view); }
	void onViewRemoved (CFrame*, CView* view) override { removed.push_back (view); }
	bool wasRemoved (CView* view) const { return std::find (removed.begin (), removed.end (), view) != removed.end (); }

	std::vector<CView*> added;
	std::vector<CView*> removed;
};

// Each test gets a freshly parsed views.uidesc and an empty 60 x 40 frame whose additions and
// removals are recorded.
struct SwitcherFixture : ::testing::Test
{
	void SetUp () override
	{
		description = owned (new UIDescription (CResourceDescription (fixturePath ("views.uidesc"))));
		ASSERT_TRUE (description->parse ());
		frame = new CFrame (CRect (0, 0, 60, 40), nullptr);
		frame->registerViewAddedRemovedObserver (&observer);
	}
	void TearDown () override
	{
		// The observer is a member of the fixture, so it is unregistered before the frame is
		// released.
		frame->unregisterViewAddedRemovedObserver (&observer);
		frame->forget ();
	}
	// Builds "Switcher" with the page control at `page` before it joins the frame.
	void open (float page)
	{
		// In "Switcher", the switch container is child 0 and the page control is child 1; root
		// goes into the frame at the end of open.
		root = description->createView ("Switcher", &controller);
		ASSERT_NE (root, nullptr);
		auto container = dynamic_cast<CViewContainer*> (root);
		switcher = dynamic_cast<UIViewSwitchContainer*> (container->getView (0));
		pageControl = dynamic_cast<CControl*> (container->getView (1));
		ASSERT_NE (switcher, nullptr);
		ASSERT_NE (pageControl, nullptr);
		EXPECT_EQ (switcher->getCurrentView (), nullptr) << "nothing is made before the frame";
		// The value is set before the root joins the frame, so the first template made is already
		// the one picked.
		pageControl->setValue (page);
		frame->addView (root);
	}
	// Null while no template is shown.
	CViewContainer* shown () const { return dynamic_cast<CViewContainer*> (switcher->getCurrentView ()); }

	SharedPointer<UIDescription> description;
	RecordingController controller;
	RemovalRecorder observer;
	CFrame* frame {nullptr};
	CView* root {nullptr};
	UIViewSwitchContainer* switcher {nullptr};
	CControl* pageControl {nullptr};
};

TEST_F (SwitcherFixture, ReadsItsAttributes)
{
	open (0.f);
	EXPECT_EQ (switcher->getTemplateNames (), (std::vector<std::string> {"PageA", "PageB", "PageC"}));
	// 29 is the switch control tag read from the fixture; the control found by it must be child 1.
	EXPECT_EQ (switcher->getTemplateSwitchControlTag (), 29);
	EXPECT_EQ (switcher->getSwitchControl (), pageControl);
}

TEST_F (SwitcherFixture, ShowsThePickedTemplateWhenItJoinsTheFrame)
{
	// Value 2 picks the third name, "PageC", whose background is blue; it is the switch's only
	// child.
	open (2.f);
	EXPECT_EQ (switcher->getCurrentViewIndex (), 2);
	ASSERT_NE (shown (), nullptr);
	EXPECT_EQ (shown ()->getBackgroundColor (), kBlueCColor);
	EXPECT_EQ (switcher->getNbViews (), 1u);
}

TEST_F (SwitcherFixture, FollowsTheControlAndRemovesThePreviousTemplate)
{
	open (0.f);
	ASSERT_NE (shown (), nullptr);
	CView* pageA = shown ();
	CView* pageAControl = shown ()->getView (0);
	ASSERT_NE (pageAControl, nullptr);
	// The control of the shown template was made with the controller in charge.
	EXPECT_EQ (dynamic_cast<CControl*> (pageAControl)->getListener (), &controller);

	pageControl->setValue (1.f); // the program sets it: no listener call
	// The value was set in code and no listener was called, so the switch is told to update here.
	switcher->updateFromSwitchControl ();
	EXPECT_EQ (switcher->getCurrentViewIndex (), 1);
	EXPECT_EQ (shown ()->getBackgroundColor (), kGreenCColor);
	EXPECT_EQ (switcher->getNbViews (), 1u);
	// The old template container and the control inside it are both reported as removed from the
	// frame.
	EXPECT_TRUE (observer.wasRemoved (pageA));
	EXPECT_TRUE (observer.wasRemoved (pageAControl)) << "the old template's views left the frame";

	// Out-of-range values pick the nearest end; the same value changes nothing.
	CView* pageB = shown ();
	pageControl->setValue (1.f);
	switcher->updateFromSwitchControl ();
	EXPECT_EQ (shown (), pageB);
	// 7 is past the last index, 2, so the last template is picked.
	pageControl->setValue (7.f);
	switcher->updateFromSwitchControl ();
	EXPECT_EQ (switcher->getCurrentViewIndex (), 2);
}

TEST_F (SwitcherFixture, LeavingTheFrameRemovesTheShownViews)
{
	open (0.f);
	CView* control = shown ()->getView (0);
	// Taking the root out of the frame also takes out the views of the shown template.
	frame->removeView (root);
	EXPECT_TRUE (observer.wasRemoved (control));
}

TEST (UIViewSwitchContainer, WithoutFactoryOrControl)
{
	auto container = owned (new UIViewSwitchContainer (CRect (0, 0, 10, 10)));
	container->setTemplateNames ({"A", "B"});
	// Without a factory, no view is made, but the index is still kept.
	container->setCurrentViewIndex (1);
	EXPECT_EQ (container->getCurrentViewIndex (), 1);
	EXPECT_EQ (container->getCurrentView (), nullptr);
	container->updateFromSwitchControl (); // no control: nothing changes
	EXPECT_EQ (container->getCurrentViewIndex (), 1);
	int made = 0;
	// The factory counts its calls and checks that only "A" is asked for.
	container->setTemplateFactory ([&] (const std::string& name) {
		++made;
		EXPECT_EQ (name, "A");
		return new CViewContainer (CRect (0, 0, 10, 10));
	});
	container->setCurrentViewIndex (-5);
	// A negative index is stored as -1, with nothing picked and nothing made.
	EXPECT_EQ (container->getCurrentViewIndex (), -1);
	container->setCurrentViewIndex (0);
	// Index 0 makes template "A" once.
	EXPECT_EQ (made, 1);
	EXPECT_NE (container->getCurrentView (), nullptr);
}

} // namespace
