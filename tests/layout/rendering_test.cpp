// SPDX-License-Identifier: GPL-3.0-or-later
// The editor drawn offscreen as a host would show it: each of the four views
// through the view switch, knobs drawn in the frame their value picks, the
// indicator following the on/off parameter, and nothing of the design
// canvases or of the design tool's templates.

#include "layoutfixture.h"
#include "pixels.h"

#include "vstgui/cframe.h"
#include "vstgui/controls/ctextlabel.h"
#include "vstgui/offscreenrenderer.h"
#include "vstgui/uiviewswitchcontainer.h"

using namespace LayoutTest;

namespace {

constexpr int32 kView = 29, kOffOn = 39, kRate = 1, kDepth = 2;

// The "Editor" template in a frame of its own, with chosen parameter values.
class OpenEditor
{
public:
	explicit OpenEditor (std::map<int32, float> values) : controller (std::move (values))
	{
		frame = new CFrame (CRect (0, 0, 741, 700), nullptr);
		editor = editorDescription ().createView ("Editor", &controller);
		if (editor)
			frame->addView (editor);
	}
	~OpenEditor () { frame->forget (); }
	OpenEditor (const OpenEditor&) = delete;
	OpenEditor& operator= (const OpenEditor&) = delete;

	UIViewSwitchContainer* switcher () const
	{
		auto container = dynamic_cast<CViewContainer*> (editor);
		return container ? dynamic_cast<UIViewSwitchContainer*> (container->getView (0)) : nullptr;
	}
	SharedPointer<CBitmap> renderShownView () const
	{
		auto view = switcher () ? switcher ()->getCurrentView () : nullptr;
		return view ? renderViewToBitmap (view) : nullptr;
	}

	PresetController controller;
	CFrame* frame {nullptr};
	CView* editor {nullptr};
};

TEST (EditorRendering, EachViewIsShownByTheViewParameterAtFullSize)
{
	const char* backgrounds[] = {"Brisvan_V0020_Container", "Brisvan_V0020_Container", "Brisvan_V0020_Container",
	                             "Brisvan_V0030_About"};
	for (int index = 0; index < 4; ++index)
	{
		OpenEditor open ({{kView, float (index)}});
		ASSERT_NE (open.switcher (), nullptr);
		EXPECT_EQ (open.switcher ()->getCurrentViewIndex (), index);
		auto shown = open.switcher ()->getCurrentView ();
		ASSERT_NE (shown, nullptr);
		EXPECT_EQ (shown->getBackground (), editorDescription ().getBitmap (backgrounds[index])) << index;
		auto image = open.renderShownView ();
		ASSERT_NE (image, nullptr) << index;
		EXPECT_EQ (image->getWidth (), 741) << index;
		EXPECT_EQ (image->getHeight (), 679) << index;
		// Beside the text of the "On/Off" label: the light enclosure.
		EXPECT_GT (luminance (image->getPixel (333, 100)), 0.7) << index;
		// The painted foot switch shows through the invisible hit area.
		EXPECT_LT (luminance (image->getPixel (366, 487)), 0.35) << index;
	}
}

TEST (EditorRendering, KnobShowsTheFrameOfItsValue)
{
	// The Rate knob sits at (220, 97); its pointer at the minimum is in the
	// lower left of the face, at the maximum in the lower right.
	const CPoint lowerLeft (220 + 35, 97 + 61), lowerRight (220 + 61, 97 + 61);
	OpenEditor minimum ({{kView, 0.f}, {kRate, 0.f}, {kDepth, 1.f}});
	OpenEditor maximum ({{kView, 0.f}, {kRate, 1.f}, {kDepth, 0.f}});
	auto low = minimum.renderShownView (), high = maximum.renderShownView ();
	ASSERT_NE (low, nullptr);
	ASSERT_NE (high, nullptr);
	EXPECT_LT (luminance (low->getPixel (int (lowerLeft.x), int (lowerLeft.y))), 0.2);
	EXPECT_GT (luminance (low->getPixel (int (lowerRight.x), int (lowerRight.y))), 0.4);
	EXPECT_GT (luminance (high->getPixel (int (lowerLeft.x), int (lowerLeft.y))), 0.4);
	EXPECT_LT (luminance (high->getPixel (int (lowerRight.x), int (lowerRight.y))), 0.2);
}

TEST (EditorRendering, IndicatorFollowsTheOnOffParameterOnEveryView)
{
	for (int index = 0; index < 4; ++index)
	{
		OpenEditor off ({{kView, float (index)}, {kOffOn, 0.f}});
		OpenEditor on ({{kView, float (index)}, {kOffOn, 1.f}});
		auto dark = off.renderShownView (), lit = on.renderShownView ();
		ASSERT_NE (dark, nullptr);
		ASSERT_NE (lit, nullptr);
		// The indicator's lens is centred at (366, 78).
		EXPECT_LT (dark->getPixel (366, 81).red, 120) << index;
		EXPECT_GT (lit->getPixel (366, 81).red, 220) << index;
	}
}

TEST (EditorRendering, DesignCanvasesAndToolTemplatesNeverAppear)
{
	for (int index = 0; index < 4; ++index)
	{
		OpenEditor open ({{kView, float (index)}});
		int views = 0;
		forEachView (open.frame, [&] (CView* view, const CRect&) {
			++views;
			EXPECT_NE (view->getViewSize ().getSize (), CPoint (1024, 791)) << index;
			if (auto label = dynamic_cast<CTextLabel*> (view))
			{
				EXPECT_EQ (label->getText ().find ("Off-screen"), std::string::npos) << index;
				EXPECT_EQ (label->getText ().find ("Spare"), std::string::npos) << index;
			}
		});
		EXPECT_GT (views, 5) << index;
	}
}

} // namespace
