// SPDX-License-Identifier: GPL-3.0-or-later
// Frame behaviour without a window: redrawing what is dirty, mouse capture,
// observers, controls' editing protocol and timers on the host run loop.
#include "pixelhelpers.h"
#include "pollrunloop.h"

#include "vstgui/platform/iplatformfactory.h"
#include "vstgui/platform/linux/x11frameconfig.h"

#include <vector>

using namespace VSTGUI;
using namespace ToolkitTest;

namespace {

// Records what the mouse does to it.
class TrackingView : public CView
{
public:
	// downAnswer is returned from every press, so a test chooses whether the frame keeps sending
	// moves and releases to this view.
	TrackingView (const CRect& r, CMouseEventResult downAnswer = kMouseEventHandled)
	: CView (r), answer (downAnswer)
	{
	}
	// Each handler logs a letter, 'd', 'm' or 'u', with the point and buttons it was given, in the
	// order the calls arrive.
	CMouseEventResult onMouseDown (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({'d', where, buttons});
		return answer;
	}
	CMouseEventResult onMouseMoved (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({'m', where, buttons});
		return kMouseEventHandled;
	}
	CMouseEventResult onMouseUp (CPoint& where, const CButtonState& buttons) override
	{
		events.push_back ({'u', where, buttons});
		return kMouseEventHandled;
	}
	struct Event
	{
		char kind;
		CPoint where;
		CButtonState buttons;
	};
	std::vector<Event> events;
	CMouseEventResult answer;
};

// Listener calls become strings so a test compares whole sequences; views joining and leaving are
// kept as pointers, in order.
class RecordingListener : public IControlListener, public IViewAddedRemovedObserver
{
public:
	// std::to_string prints a float with six decimals, so 0.25 is logged as "value 0.250000".
	void valueChanged (CControl* control) override { log.push_back ("value " + std::to_string (control->getValue ())); }
	void controlBeginEdit (CControl*) override { log.push_back ("begin"); }
	void controlEndEdit (CControl*) override { log.push_back ("end"); }
	void controlTagWillChange (CControl* control) override { log.push_back ("will " + std::to_string (control->getTag ())); }
	void controlTagDidChange (CControl* control) override { log.push_back ("did " + std::to_string (control->getTag ())); }
	void onViewAdded (CFrame*, CView* view) override { added.push_back (view); }
	void onViewRemoved (CFrame*, CView* view) override { removed.push_back (view); }
	std::vector<std::string> log;
	std::vector<CView*> added;
	std::vector<CView*> removed;
};

struct FrameFixture : ::testing::Test
{
	// Each test gets a fresh 200 × 100 frame with no parent, closed in TearDown.
	void SetUp () override { frame = new CFrame (CRect (0, 0, 200, 100), nullptr); }
	void TearDown () override { frame->close (); }
	CFrame* frame {nullptr};
};

} // namespace

using ToolkitFrame = FrameFixture;

TEST_F (ToolkitFrame, RedrawsOnlyTheDirtyRegionThroughTheScale)
{
	auto* left = new SolidView (CRect (0, 0, 50, 50), kRedCColor);
	auto* right = new SolidView (CRect (100, 0, 150, 50), kBlueCColor);
	frame->addView (left);
	frame->addView (right);
	// Scaled by 2 and resized to 400 × 200, the frame shows the same views at twice their size in
	// window pixels.
	frame->setTransform (CGraphicsTransform ().scale (2., 2.));
	frame->setSize (400, 200);

	auto context = COffscreenContext::create (CPoint (400, 200));
	ASSERT_TRUE (context);
	// The first draw paints both views once and leaves nothing dirty.
	frame->drawDirtyRegion (context);
	EXPECT_EQ (left->draws, 1);
	EXPECT_EQ (right->draws, 1);
	EXPECT_TRUE (frame->getDirtyRegion ().isEmpty ());

	right->invalid ();
	// right's rectangle (100, 0, 150, 50) times 2 is (200, 0, 300, 100).
	EXPECT_EQ (frame->getDirtyRegion (), CRect (200, 0, 300, 100)); // window pixels
	frame->drawDirtyRegion (context);
	EXPECT_EQ (left->draws, 1);
	EXPECT_EQ (right->draws, 2);

	// Nothing dirty: nothing drawn.
	frame->drawDirtyRegion (context);
	EXPECT_EQ (right->draws, 2);

	// A hidden view marks nothing.
	left->setVisible (false);
	frame->drawDirtyRegion (context);
	const int drawsBefore = left->draws;
	left->invalid ();
	EXPECT_TRUE (frame->getDirtyRegion ().isEmpty ());
	EXPECT_EQ (left->draws, drawsBefore);
}

TEST_F (ToolkitFrame, IdleMarksControlsWhoseValueChanged)
{
	auto* control = new CControl (CRect (10, 10, 30, 30));
	frame->addView (control);
	auto context = COffscreenContext::create (CPoint (200, 100));
	frame->drawDirtyRegion (context);
	// Cleared after drawing so that only the value change below can mark the control.
	control->setDirty (false);
	EXPECT_FALSE (control->isDirty ());

	control->setValue (0.7f);
	EXPECT_TRUE (control->isDirty ());
	// setValue only flags the control; the frame's region stays empty until idle turns dirty
	// controls into dirty rectangles.
	EXPECT_TRUE (frame->getDirtyRegion ().isEmpty ());
	frame->idle ();
	EXPECT_EQ (frame->getDirtyRegion (), CRect (10, 10, 30, 30));
}

TEST_F (ToolkitFrame, DragKeepsTheMouseOnThePressedViewUntilRelease)
{
	auto* container = new CViewContainer (CRect (20, 10, 120, 90));
	auto* pressed = new TrackingView (CRect (10, 10, 40, 40));
	auto* neighbour = new TrackingView (CRect (50, 10, 90, 40));
	container->addView (pressed);
	container->addView (neighbour);
	frame->addView (container);

	// The container's origin (20, 10) is subtracted from the press.
	CPoint down (40, 30); // (20, 20) in the container
	frame->onMouseDown (down, kLButton);
	CPoint overNeighbour (90, 30);
	// These moves leave the pressed view but still go to it: (90, 30) becomes (70, 20), (-50, 500)
	// becomes (-70, 490).
	frame->onMouseMoved (overNeighbour, kLButton);
	CPoint outside (-50, 500);
	frame->onMouseMoved (outside, kLButton);
	frame->onMouseUp (outside, kLButton);
	CPoint after (90, 30);
	// No button is down, so this move goes to the view under the pointer, the neighbour.
	frame->onMouseMoved (after, 0);

	ASSERT_EQ (pressed->events.size (), 4u);
	EXPECT_EQ (pressed->events[0].kind, 'd');
	EXPECT_EQ (pressed->events[0].where, CPoint (20, 20)); // in its parent's coordinates
	EXPECT_EQ (pressed->events[1].kind, 'm');
	EXPECT_EQ (pressed->events[1].where, CPoint (70, 20));
	EXPECT_EQ (pressed->events[2].where, CPoint (-70, 490));
	EXPECT_EQ (pressed->events[3].kind, 'u');
	// The neighbour hears nothing of the drag, only the hover after it.
	ASSERT_EQ (neighbour->events.size (), 1u);
	EXPECT_EQ (neighbour->events[0].kind, 'm');
	EXPECT_EQ (neighbour->events[0].buttons, CButtonState (0));
}

TEST_F (ToolkitFrame, PressThatNeedsNoMoreEventsIsNotCaptured)
{
	// This answer makes the frame keep no capture, so the move and release at (150, 80) reach no
	// view: nothing is there.
	auto* view = new TrackingView (CRect (0, 0, 50, 50), kMouseDownEventHandledButDontNeedMovedOrUpEvents);
	frame->addView (view);
	CPoint p (10, 10);
	frame->onMouseDown (p, kLButton);
	CPoint away (150, 80);
	frame->onMouseMoved (away, kLButton);
	frame->onMouseUp (away, kLButton);
	ASSERT_EQ (view->events.size (), 1u);
	EXPECT_EQ (view->events[0].kind, 'd');
}

TEST_F (ToolkitFrame, MouseGoesThroughTheFrameTransform)
{
	auto* view = new TrackingView (CRect (50, 20, 100, 50));
	frame->addView (view);
	frame->setTransform (CGraphicsTransform ().scale (2., 2.));
	CPoint window (150, 60); // (75, 30) in view coordinates
	frame->onMouseDown (window, kLButton);
	ASSERT_EQ (view->events.size (), 1u);
	// (150, 60) divided by the scale of 2 is (75, 30), the view's point in its parent's
	// coordinates.
	EXPECT_EQ (view->events[0].where, CPoint (75, 30));
	CPoint p (75, 30);
	// localToFrame goes back through the scale to window pixels.
	view->localToFrame (p);
	EXPECT_EQ (p, CPoint (150, 60));
}

TEST_F (ToolkitFrame, ViewObserversSeeEveryViewJoinAndLeave)
{
	RecordingListener observer;
	frame->registerViewAddedRemovedObserver (&observer);
	auto* container = new CViewContainer (CRect (0, 0, 100, 100));
	auto* child = new CView (CRect (0, 0, 10, 10));
	// Views added to a container outside the frame bring no notice yet.
	container->addView (child); // not in the frame yet: no notice
	EXPECT_TRUE (observer.added.empty ());
	// Adding the container reports it and then each view inside it; removal reports children
	// first.
	frame->addView (container);
	EXPECT_EQ (observer.added, (std::vector<CView*> {container, child}));
	EXPECT_TRUE (child->isAttached ());
	EXPECT_EQ (child->getFrame (), frame);

	frame->removeAll ();
	EXPECT_EQ (observer.removed, (std::vector<CView*> {child, container}));
	frame->unregisterViewAddedRemovedObserver (&observer);
}

// However the modal state ends (lifted, the view removed, the frame emptied),
// the frame lets go of exactly the references it took.
TEST_F (ToolkitFrame, ModalStateReleasesWhatItTook)
{
	// Each way the modal state ends is tried with a view that was already a child and with one
	// that was not: six runs.
	enum class End { Lifted, Removed, RemovedAll };
	for (bool wasChild : {false, true})
	{
		for (End end : {End::Lifted, End::Removed, End::RemovedAll})
		{
			SCOPED_TRACE (testing::Message () << "child before " << wasChild << ", end " << int (end));
			auto* view = new CView (CRect (0, 0, 10, 10));
			// After remember the view has two references: the one it was made with, which the
			// frame takes when it adds the view, and the test's.
			view->remember (); // the test's own reference; the first goes to the frame
			if (wasChild)
				frame->addView (view);
			else
				EXPECT_EQ (view->getNbReference (), 2);
			// setModalView returns true when the frame accepts the view.
			ASSERT_TRUE (frame->setModalView (view));
			EXPECT_EQ (frame->getModalView (), view);
			switch (end)
			{
				case End::Lifted: frame->setModalView (nullptr); break;
				case End::Removed: frame->removeView (view, true); break;
				case End::RemovedAll: frame->removeAll (); break;
			}
			EXPECT_EQ (frame->getModalView (), nullptr);
			EXPECT_FALSE (frame->isChild (view));
			// One reference left means the frame gave back every one it took, whichever way the
			// state ended.
			EXPECT_EQ (view->getNbReference (), 1);
			view->forget ();
		}
	}
}

TEST (ToolkitControl, TagChangesAndEditsAreReportedToTheListener)
{
	RecordingListener listener;
	auto* frame = new CFrame (CRect (0, 0, 100, 100), nullptr);
	// The control is made with the listener and tag 5; setTag reports the old tag before the
	// change and the new one after.
	auto* control = new CControl (CRect (0, 0, 20, 20), &listener, 5);
	frame->addView (control);
	control->setTag (7);
	EXPECT_EQ (listener.log, (std::vector<std::string> {"will 5", "did 7"}));

	listener.log.clear ();
	control->setDefaultValue (0.25f);
	control->setValue (0.8f);
	// With shift added, no reset happens; left button and control alone set the default, framed by
	// begin and end edit with the new value reported.
	EXPECT_FALSE (control->checkDefaultValue (CButtonState (kLButton | kControl | kShift)));
	EXPECT_TRUE (control->checkDefaultValue (CButtonState (kLButton | kControl)));
	EXPECT_FLOAT_EQ (control->getValue (), 0.25f);
	EXPECT_EQ (listener.log, (std::vector<std::string> {"begin", "value 0.250000", "end"}));
	EXPECT_FALSE (control->isEditing ());

	// An edit left open when the control leaves the frame is ended.
	listener.log.clear ();
	// removeView ends the open edit, so the listener sees end without the test calling endEdit.
	control->beginEdit ();
	EXPECT_TRUE (control->isEditing ());
	frame->removeView (control);
	EXPECT_EQ (listener.log, (std::vector<std::string> {"begin", "end"}));
	frame->close ();
}

TEST (ToolkitControl, ValueRangeAndWheel)
{
	auto control = makeOwned<CControl> (CRect (0, 0, 10, 10));
	control->setMin (-10.f);
	control->setMax (10.f);
	// 0.75 of the range -10 to 10 is -10 + 0.75 × 20 = 5.
	control->setValueNormalized (0.75f);
	EXPECT_FLOAT_EQ (control->getValue (), 5.f);
	// 12 is above the maximum; bounceValue brings it to 10.
	control->setValue (12.f);
	control->bounceValue ();
	EXPECT_FLOAT_EQ (control->getValue (), 10.f);
	// A NaN normalized value gives the minimum, -10.
	control->setValueNormalized (std::nanf (""));
	EXPECT_FLOAT_EQ (control->getValue (), -10.f);

	// The wheel increment is on the normalized scale: one step from -10 is -10 + 0.1 × 20 = -8.
	control->setWheelInc (0.1f);
	control->onWheel (CPoint (), kMouseWheelAxisY, 1.f, 0);
	EXPECT_FLOAT_EQ (control->getValue (), -8.f);
	// With minimum and maximum both -10, the normalized value reads 0.
	control->setMax (-10.f); // an empty range
	EXPECT_FLOAT_EQ (control->getValueNormalized (), 0.f);
}

TEST (ToolkitTimer, FiresOnTheHostRunLoopAndMayStopOrGoInsideItsCallback)
{
	// Timers are scheduled on the run loop X11 is given; runUntil runs it until the predicate
	// holds or the limit passes.
	VstguiTestSupport::PollRunLoop loop;
	X11::setRunLoop (&loop);

	int ticks = 0;
	// 5 is the period; true starts the timer at once, and it stops itself on its third tick.
	auto* selfStopping = new CVSTGUITimer ([&] (CVSTGUITimer* timer) {
		if (++ticks == 3)
			timer->stop ();
	}, 5, true);

	int releasedAfter = 0;
	CVSTGUITimer* selfReleasing = nullptr;
	// forget drops the last reference while the timer's own callback is running, so the pointer is
	// cleared.
	selfReleasing = new CVSTGUITimer ([&] (CVSTGUITimer* timer) {
		++releasedAfter;
		timer->forget (); // the last reference goes inside the callback
		selfReleasing = nullptr;
	}, 5, true);

	EXPECT_TRUE (loop.runUntil ([&] { return ticks == 3 && releasedAfter == 1; }, 10000));
	// The predicate is never true, so the loop just runs; the counts must stay where they were.
	loop.runUntil ([] { return false; }, 30); // a few more periods
	EXPECT_EQ (ticks, 3);
	EXPECT_EQ (releasedAfter, 1);
	EXPECT_FALSE (selfStopping->isRunning ());
	// Both stopped and released timers are gone from the loop.
	EXPECT_EQ (loop.timerCount (), 0u);

	// A target object hears the timer message by identity.
	struct Target : CBaseObject
	{
		CMessageResult notify (CBaseObject*, IdStringPtr message) override
		{
			// Compared by pointer, not by text: only the message constant itself counts.
			if (message == CVSTGUITimer::kMsgTimer)
				++count;
			return kMessageNotified;
		}
		int count {0};
	} target;
	// forget drops the timer's only reference, which takes it off the loop.
	auto* timer = new CVSTGUITimer (&target, 5, true);
	EXPECT_TRUE (loop.runUntil ([&] { return target.count >= 2; }, 10000));
	timer->forget ();
	EXPECT_EQ (loop.timerCount (), 0u);
	selfStopping->forget ();
	// After the run loop is cleared, the test's loop holds only its own reference, so the toolkit
	// gave back every one it took.
	X11::setRunLoop (nullptr);
	EXPECT_EQ (loop.references (), 1u);
}

TEST (ToolkitTimer, StartedBeforeAnyRunLoopItRunsOnceOneAppears)
{
	int ticks = 0;
	// Started with no run loop set, the timer still reports running and is scheduled once the loop
	// appears.
	auto* timer = new CVSTGUITimer ([&] (CVSTGUITimer*) { ++ticks; }, 5, true);
	EXPECT_TRUE (timer->isRunning ());
	VstguiTestSupport::PollRunLoop loop;
	X11::setRunLoop (&loop);
	EXPECT_TRUE (loop.runUntil ([&] { return ticks > 0; }, 10000));
	timer->forget ();
	X11::setRunLoop (nullptr);
	EXPECT_EQ (loop.timerCount (), 0u);
}

TEST (ToolkitFileSelector, TestsSupplyTheAnswer)
{
	// With a test answer set, runModal takes the function's result: a path for save dialogs,
	// nullopt, which counts as cancelled, for others.
	CNewFileSelector::setTestAnswer ([] (const CNewFileSelector& s) -> std::optional<std::string> {
		if (s.getStyle () != CNewFileSelector::kSelectSaveFile)
			return std::nullopt;
		return "/tmp/" + s.getDefaultSaveName ();
	});
	auto* selector = CNewFileSelector::create (nullptr, CNewFileSelector::kSelectSaveFile);
	selector->setTitle ("Save Preset File");
	selector->setDefaultSaveName ("Preset_X.txt");
	ASSERT_TRUE (selector->runModal ());
	ASSERT_EQ (selector->getNumSelectedFiles (), 1u);
	EXPECT_STREQ (selector->getSelectedFile (0), "/tmp/Preset_X.txt");
	// An index past the count gives null.
	EXPECT_EQ (selector->getSelectedFile (1), nullptr);
	selector->forget ();

	auto* cancelled = CNewFileSelector::create (nullptr, CNewFileSelector::kSelectFile);
	// A file selection gets nullopt, so runModal returns false and nothing is selected.
	EXPECT_FALSE (cancelled->runModal ());
	EXPECT_EQ (cancelled->getNumSelectedFiles (), 0u);
	cancelled->forget ();
	// Cleared so that later selectors show a real dialog.
	CNewFileSelector::setTestAnswer (nullptr);
}

TEST_F (ToolkitFrame, FocusRingFollowsTheSwitch)
{
	auto* background = new CViewContainer (CRect (0, 0, 200, 100));
	background->setBackgroundColor (kWhiteCColor);
	background->setBackgroundColorDrawStyle (kDrawFilled);
	frame->addView (background);
	// (39, 50) is one pixel left of the control's edge at 40, where the ring is drawn outside it.
	auto* control = new CControl (CRect (40, 40, 60, 60));
	frame->addView (control);
	frame->setFocusColor (kBlueCColor);
	frame->setFocusView (control);
	EXPECT_EQ (frame->getFocusView (), control);

	// A failed render gives a default CColor, which fails every colour check below.
	auto ringPixel = [&] {
		auto image = renderViewToBitmap (frame);
		return image ? image->getPixel (39, 50) : CColor ();
	};
	EXPECT_TRUE (colorNear (ringPixel (), kWhiteCColor));
	frame->setFocusDrawingEnabled (true);
	// The ring is matched with a looser tolerance than the white background.
	EXPECT_TRUE (colorNear (ringPixel (), kBlueCColor, 40));
	frame->setFocusDrawingEnabled (false);
	EXPECT_TRUE (colorNear (ringPixel (), kWhiteCColor));

	// Clicking a view that does not want focus takes the focus away.
	frame->setFocusView (control);
	CPoint elsewhere (150, 80);
	// (150, 80) lies over the background container, which does not take focus.
	frame->onMouseDown (elsewhere, kLButton);
	EXPECT_EQ (frame->getFocusView (), nullptr);
}

TEST_F (ToolkitFrame, TooltipAppearsAfterRestingAndGoesOnClick)
{
	auto* background = new CViewContainer (CRect (0, 0, 200, 100));
	background->setBackgroundColor (kWhiteCColor);
	background->setBackgroundColorDrawStyle (kDrawFilled);
	auto* tipped = new CView (CRect (10, 10, 60, 40));
	tipped->setTooltipText ("Rate of the sweep");
	background->addView (tipped);
	frame->addView (background);
	// Tooltips are enabled with a delay of 1.
	frame->enableTooltips (true, 1);

	auto context = COffscreenContext::create (CPoint (200, 100));
	// Drawing first empties the dirty region, so anything dirty later is the tooltip's.
	frame->drawDirtyRegion (context);
	CPoint rest (20, 20);
	frame->onMouseMoved (rest, 0);
	// The delay is one millisecond; idle until it has passed.
	const uint64 start = getPlatformFactory ().getTicks ();
	// platformOnIdle drives the tooltip timing; the loop stops at the first dirty area or after
	// 5000 ticks.
	while (frame->getDirtyRegion ().isEmpty () && getPlatformFactory ().getTicks () - start < 5000)
		frame->platformOnIdle ();
	ASSERT_FALSE (frame->getDirtyRegion ().isEmpty ());
	auto shown = renderViewToBitmap (frame);
	ASSERT_TRUE (shown);
	// More than ten dark pixels below the resting point means tooltip text is shown; after the
	// click there are none.
	EXPECT_GT (darkPixels (*shown, CRect (20, 36, 200, 60)), 10);

	frame->drawDirtyRegion (context);
	CPoint click (20, 20);
	frame->onMouseDown (click, kLButton);
	frame->onMouseUp (click, kLButton);
	auto hidden = renderViewToBitmap (frame);
	ASSERT_TRUE (hidden);
	EXPECT_EQ (darkPixels (*hidden, CRect (20, 36, 200, 60)), 0);
}

TEST_F (ToolkitFrame, MouseObserversAndKeyboardHooksSeeEventsFirst)
{
	// One object is both mouse observer and keyboard hook; swallow decides whether it keeps events
	// from the views.
	struct Observer : IMouseObserver, IKeyboardHook
	{
		CMouseEventResult onMouseDown (CFrame*, const CPoint& where, const CButtonState&) override
		{
			downs.push_back (where);
			return swallow ? kMouseEventHandled : kMouseEventNotHandled;
		}
		int32 onKeyDown (const VstKeyCode& code, CFrame*) override
		{
			keys.push_back (code.character);
			// Returning 1 takes the key; -1 lets it go on to the focused view.
			return swallow ? 1 : -1;
		}
		std::vector<CPoint> downs;
		std::vector<int32> keys;
		bool swallow {false};
	} observer;

	struct KeyTarget : TrackingView
	{
		using TrackingView::TrackingView;
		int32 onKeyDown (VstKeyCode& code) override
		{
			keys.push_back (code.character);
			return 1;
		}
		std::vector<int32> keys;
	};
	auto* view = new KeyTarget (CRect (0, 0, 50, 50));
	view->setWantsFocus (true);
	frame->addView (view);
	frame->registerMouseObserver (&observer);
	frame->registerKeyboardHook (&observer);
	// Scaled after registering: observers get window coordinates while the view gets them divided
	// by 2.
	frame->setTransform (CGraphicsTransform ().scale (2., 2.));

	CPoint p (20, 20);
	frame->onMouseDown (p, kLButton); // seen by both; the view takes the focus
	frame->onMouseUp (p, kLButton);
	VstKeyCode key;
	key.character = 'x';
	// The hook passes 'x' on and the focused view takes it, returning 1.
	EXPECT_EQ (frame->onKeyDown (key), 1);
	observer.swallow = true;
	// A swallowed press never reaches the view, and 'y' is seen only by the hook.
	frame->onMouseDown (p, kLButton);
	key.character = 'y';
	EXPECT_EQ (frame->onKeyDown (key), 1);

	EXPECT_EQ (observer.downs, (std::vector<CPoint> {CPoint (20, 20), CPoint (20, 20)})); // window coordinates
	EXPECT_EQ (view->events.size (), 2u);                                                 // the first press and release
	EXPECT_EQ (observer.keys, (std::vector<int32> {'x', 'y'}));
	EXPECT_EQ (view->keys, (std::vector<int32> {'x'}));

	frame->unregisterMouseObserver (&observer);
	frame->unregisterKeyboardHook (&observer);
	observer.swallow = false;
	// Unregistered, the observer hears nothing more: still two presses.
	frame->onMouseDown (p, kLButton);
	EXPECT_EQ (observer.downs.size (), 2u);
}
