// SPDX-License-Identifier: GPL-3.0-or-later
// Views the kernel pushes data into: the wave view's history, the message
// knob with its presence handshake, the dynamic label and menu, and the
// detach of a view from its proxy when the view goes away.
#include "controltesthelpers.h"

#include "controls/customknobview.h"
#include "controls/customoptionmenu.h"
#include "controls/customtextlabel.h"
#include "controls/waveview.h"
#include "pluginkernel/viewmessage.h"

#include <cmath>

using namespace ControlTests;

namespace {

// A stand-in for the connector's proxy that records detaches.
class RecordingProxy : public ICustomViewProxy
{
public:
	void updateView () override {}
	// Like a proxy's detach, this clears the view's back pointer. The last test relies on that to
	// check that a view no proxy reaches is not detached again.
	void detachView (ICustomView* view) override
	{
		detached.push_back (view);
		if (view)
			view->setProxy (nullptr);
	}
	std::vector<ICustomView*> detached;
};

} // namespace

TEST (WaveView, OneUpdateTakesTheLargestValuePushedSinceTheLast)
{
	WaveView view (CRect (0, 0, 50, 40), nullptr, -1);
	ASSERT_EQ (view.getHistoryLength (), 50);
	// The signed maximum of −0.8, −0.2 and −0.5 is −0.2, and the column stores its magnitude, 0.2.
	for (double v : {-0.8, -0.2, -0.5})
		view.pushDataValue (v);
	view.updateView ();
	EXPECT_EQ (view.getWriteIndex (), 1);
	EXPECT_DOUBLE_EQ (view.getHistory (0), static_cast<float> (0.2)) << "signed maximum, then its magnitude";

	view.updateView ();
	EXPECT_EQ (view.getWriteIndex (), 1) << "nothing queued: the history does not advance";

	// NaN and infinity are skipped and −0.7 is below 0.1, so the column takes 0.1.
	for (double v : {0.1, double (NAN), double (INFINITY), -0.7})
		view.pushDataValue (v);
	view.updateView ();
	EXPECT_EQ (view.getWriteIndex (), 2);
	EXPECT_DOUBLE_EQ (view.getHistory (1), static_cast<float> (0.1)) << "non-finite values are dropped";
}

TEST (WaveView, HistoryWrapsAroundItsWidth)
{
	// A width of three points gives three columns. The fourth update wraps to column 0 and leaves
	// the write index at 1, with 0.3 still in column 2.
	WaveView view (CRect (0, 0, 3, 10), nullptr, -1);
	for (double v : {0.1, 0.2, 0.3, 0.4})
	{
		view.pushDataValue (v);
		view.updateView ();
	}
	EXPECT_EQ (view.getWriteIndex (), 1);
	EXPECT_DOUBLE_EQ (view.getHistory (0), static_cast<float> (0.4));
	EXPECT_DOUBLE_EQ (view.getHistory (2), static_cast<float> (0.3));
}

TEST (WaveView, AWidthOfNoPointsGivesNoHistoryAndNoCrash)
{
	// A zero width, a right edge left of the left edge, and half a point each give no columns. The
	// push and update must then cope with an empty history, and the frame must still render.
	for (const CRect& r : {CRect (0, 0, 0, 10), CRect (10, 0, 0, 10), CRect (0, 0, 0.5, 10)})
	{
		TestFrame frame (CRect (0, 0, 20, 20));
		auto* view = frame.add (new WaveView (r, nullptr, -1));
		EXPECT_EQ (view->getHistoryLength (), 0);
		view->pushDataValue (0.5);
		view->updateView ();
		EXPECT_TRUE (frame.render ());
	}
}

namespace {

// The columns of row y where the wave's blue shows.
std::vector<int32> blueColumns (CBitmap* image, int32 y)
{
	std::vector<int32> columns;
	for (int32 x = 0; x < static_cast<int32> (image->getWidth ()); ++x)
	{
		const CColor c = image->getPixel (x, y);
		if (c.blue > c.red + 40)
			columns.push_back (x);
	}
	return columns;
}

} // namespace

TEST (WaveView, DrawsTheNewestLevelAtTheLeftAsABarAroundTheMiddle)
{
	TestFrame frame (CRect (0, 0, 40, 40));
	auto* view = frame.add (new WaveView (CRect (0, 0, 40, 40), nullptr, -1));
	view->setShowAxis (false);
	view->pushDataValue (0.5); // a bar of 20 points around y = 20
	view->updateView ();
	auto image = frame.render ();
	ASSERT_TRUE (image);
	// A level of 0.5 over 40 points is a 20-point bar from y 10 to 30. Rows 12 and 28 cross it at
	// the same columns, while rows 5 and 35 lie outside it.
	const auto first = blueColumns (image, 12);
	ASSERT_FALSE (first.empty ());
	EXPECT_LE (first.back (), 2) << "next to the left edge";
	EXPECT_EQ (blueColumns (image, 28), first);
	EXPECT_TRUE (blueColumns (image, 5).empty ());
	EXPECT_TRUE (blueColumns (image, 35).empty ());

	view->pushDataValue (0.25); // 10 points: reaches neither y = 12 nor 28
	view->updateView ();
	image = frame.render ();
	// The second level is 10 points, from y 15 to 25, so it shows at row 17 only. Row 12 still
	// meets the first bar, now one column further right and just as wide.
	const auto second = blueColumns (image, 12);
	ASSERT_EQ (second.size (), first.size ());
	EXPECT_EQ (second.front (), first.front () + 1) << "older levels move right";
	EXPECT_FALSE (blueColumns (image, 17).empty ());
}

TEST (CustomKnobView, PresenceQueryIsAnsweredWithTheProxyAndEveryMessageQueued)
{
	TestFrame frame (CRect (0, 0, 40, 40));
	auto* knob = frame.add (new CustomKnobView (CRect (0, 0, 20, 20), nullptr, 1, 4, 20, makeStrip (20, 20, 4)));
	RecordingProxy proxy;
	knob->setProxy (&proxy);

	struct Case
	{
		uint32_t code;
		std::string query;
		bool answered;
	};
	// Only the exact query sent with the presence code is answered. Other text, the query with a
	// trailing space, and another code all leave both replies empty.
	const Case cases[] = {{ViewMessage::PresenceQuery, kViewPresenceQuery, true},
	                      {ViewMessage::PresenceQuery, "hello, view!", false},
	                      {ViewMessage::PresenceQuery, std::string (kViewPresenceQuery) + " ", false},
	                      {1, kViewPresenceQuery, false}};
	for (const auto& c : cases)
	{
		ViewMessage message;
		message.messageCode = c.code;
		message.queryString = c.query;
		knob->sendMessage (&message);
		EXPECT_EQ (message.replyString, c.answered ? kViewPresenceReply : "") << c.query;
		EXPECT_EQ (message.replyView, c.answered ? static_cast<ICustomView*> (&proxy) : nullptr) << c.query;
	}
	// These lengths pin both strings, so a change to either constant shows up here.
	EXPECT_EQ (std::string (kViewPresenceQuery).size (), 12u);
	EXPECT_EQ (std::string (kViewPresenceReply).size (), 10u);

	// Without a proxy the view answers, and hands out nothing.
	knob->setProxy (nullptr);
	ViewMessage message;
	message.messageCode = ViewMessage::PresenceQuery;
	message.queryString = kViewPresenceQuery;
	knob->sendMessage (&message);
	EXPECT_EQ (message.replyString, kViewPresenceReply);
	EXPECT_EQ (message.replyView, nullptr);
}

TEST (CustomKnobView, OpacityChangesAtTheNextUpdateNotBefore)
{
	CustomKnobView knob (CRect (0, 0, 20, 20), nullptr, 1, 4, 20, nullptr);
	ViewMessage message;
	message.messageCode = ViewMessage::SetAlpha;
	message.messageValue = 0.25;
	// SetAlpha only queues the value. The opacity changes inside updateView, which drains the
	// queue.
	knob.sendMessage (&message);
	EXPECT_FLOAT_EQ (knob.getAlphaValue (), 1.f);
	knob.updateView ();
	EXPECT_FLOAT_EQ (knob.getAlphaValue (), 0.25f);

	// NaN is dropped, 7 is held to 1 and −1 is held to 0. The queue is drained in order, so the
	// last value, 0, remains.
	for (double bad : {double (NAN), 7.0, -1.0})
	{
		message.messageValue = bad;
		knob.sendMessage (&message);
	}
	knob.updateView ();
	EXPECT_FLOAT_EQ (knob.getAlphaValue (), 0.f) << "NaN skipped, the rest clamped; the last one holds";
}

TEST (CustomKnobView, AFullQueueDropsMessages)
{
	CustomKnobView knob (CRect (0, 0, 20, 20), nullptr, 1, 4, 20, nullptr);
	ViewMessage message;
	message.messageCode = ViewMessage::SetAlpha;
	// The first kQueueCapacity messages fill the queue with 0.5. The ten messages of 0.1 after
	// them find it full and are lost, so the update ends at 0.5.
	for (size_t i = 0; i < CustomKnobView::kQueueCapacity + 10; ++i)
	{
		message.messageValue = i < CustomKnobView::kQueueCapacity ? 0.5 : 0.1;
		knob.sendMessage (&message);
	}
	knob.updateView ();
	EXPECT_FLOAT_EQ (knob.getAlphaValue (), 0.5f);
}

TEST (CustomTextLabel, TakesTextFromCodeOneOnlyAndAlwaysCentres)
{
	TestFrame frame (CRect (0, 0, 100, 30));
	auto* label = frame.add (new CustomTextLabel (CRect (0, 0, 100, 30)));
	label->setHoriAlign (kLeftText);
	DynamicViewMessage message;
	message.messageCode = DynamicViewMessage::SetEntries;
	message.text = "ignored";
	// A label takes only SetText, so this entries code leaves its text empty.
	label->sendMessage (&message);
	EXPECT_EQ (label->getText (), "");
	message.messageCode = DynamicViewMessage::SetText;
	message.text = "Rate";
	label->sendMessage (&message);
	EXPECT_EQ (label->getText (), "Rate");
	// The left alignment set earlier is overridden, and the check for centring comes only after a
	// render.
	frame.render ();
	EXPECT_EQ (label->getHoriAlign (), kCenterText);
}

TEST (CustomOptionMenu, FillerEntriesPadTheListAndPickTheLastRealEntry)
{
	RecordingListener listener;
	TestFrame frame (CRect (0, 0, 200, 200));
	auto* menu = frame.add (new CustomOptionMenu (CRect (0, 0, 100, 20), &listener, 9));
	EXPECT_EQ (menu->getNbItemsPerColumn (), 8);

	DynamicViewMessage message;
	message.messageCode = DynamicViewMessage::SetEntries;
	message.entries = {"Sine", "Triangle", "Saw"};
	message.entryCount = 5;
	// Five entries for three strings: the last two are fillers, and the last real index is 2. A
	// filler selection falls back to that index.
	menu->sendMessage (&message);
	ASSERT_EQ (menu->getNbEntries (), 5);
	EXPECT_EQ (menu->getEntry (1)->getTitle (), "Triangle");
	EXPECT_EQ (menu->getEntry (3)->getTitle (), "-----");
	EXPECT_EQ (menu->getEntry (4)->getTitle (), "-----");
	EXPECT_EQ (menu->getLastValidIndex (), 2);

	// Selecting filler 4 sets the value to 2 and reports 2 to the listener. A real entry such as 1
	// selects itself.
	menu->selectEntry (4);
	EXPECT_FLOAT_EQ (menu->getValue (), 2.f) << "a filler selects the last real entry";
	ASSERT_EQ (listener.values.size (), 1u);
	EXPECT_FLOAT_EQ (listener.values[0], 2.f);
	menu->selectEntry (1);
	EXPECT_FLOAT_EQ (menu->getValue (), 1.f);

	// Fewer strings than entries... and then a list of fillers only: the last
	// real index is kept from before.
	message.entries.clear ();
	message.entryCount = 2;
	// With no strings both entries are fillers and there is no real entry, so the last real index
	// keeps 2 from the earlier list.
	menu->sendMessage (&message);
	EXPECT_EQ (menu->getNbEntries (), 2);
	EXPECT_EQ (menu->getLastValidIndex (), 2);

	// A label's code is ignored; an absurd count is bounded.
	message.messageCode = DynamicViewMessage::SetText;
	message.entryCount = 9;
	menu->sendMessage (&message);
	EXPECT_EQ (menu->getNbEntries (), 2);
	message.messageCode = DynamicViewMessage::SetEntries;
	// The largest 32-bit count is bounded to kMaxEntries instead of being taken as a size.
	message.entryCount = 0xFFFFFFFFu;
	menu->sendMessage (&message);
	EXPECT_EQ (menu->getNbEntries (), static_cast<int32> (CustomOptionMenu::kMaxEntries));
}

TEST (CustomOptionMenu, AValueWithoutAnEntryTellsNobody)
{
	RecordingListener listener;
	CustomOptionMenu menu (CRect (0, 0, 100, 20), &listener, 9);
	// The menu has no entries, so no value, in range or not, matches one, and valueChanged tells
	// the listener nothing.
	for (float v : {0.f, 3.f, -1.f, float (NAN)})
	{
		menu.setValue (v);
		menu.valueChanged ();
	}
	EXPECT_TRUE (listener.values.empty ());
}

TEST (PushedDataViews, DestructorDetachesFromTheProxy)
{
	RecordingProxy proxy;
	std::vector<ICustomView*> made;
	{
		auto wave = makeOwned<WaveView> (CRect (0, 0, 10, 10), nullptr, -1);
		auto knob = makeOwned<CustomKnobView> (CRect (0, 0, 10, 10), nullptr, -1, 2, 10, nullptr);
		auto label = makeOwned<CustomTextLabel> (CRect (0, 0, 10, 10));
		auto menu = makeOwned<CustomOptionMenu> (CRect (0, 0, 10, 10), nullptr, -1);
		// None of the four views is ever in a frame, so only their destructors can call the
		// proxy's detach at the end of the scope. All four must appear in the record.
		for (ICustomView* view : std::initializer_list<ICustomView*> {wave, knob, label, menu})
		{
			view->setProxy (&proxy);
			made.push_back (view);
		}
		// Never joined a frame: only the destructor can let go.
	}
	EXPECT_EQ (proxy.detached.size (), 4u);
	for (ICustomView* view : made)
		EXPECT_NE (std::find (proxy.detached.begin (), proxy.detached.end (), view), proxy.detached.end ());

	// A view no proxy reaches any more is not detached again.
	proxy.detached.clear ();
	{
		WaveView view (CRect (0, 0, 10, 10), nullptr, -1);
		view.setProxy (&proxy);
		// Clearing the proxy before the view dies leaves its destructor no proxy to call, so
		// nothing is recorded.
		view.setProxy (nullptr);
	}
	EXPECT_TRUE (proxy.detached.empty ());
}
