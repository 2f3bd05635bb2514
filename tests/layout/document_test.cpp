// SPDX-License-Identifier: GPL-3.0-or-later
// The assembled UI description: its templates, control tags, colours,
// gradients and settings, and the exact place, size and binding of every
// element of the four views.

#include "layoutfixture.h"

#include "vstgui/controls/canimknob.h"
#include "vstgui/controls/conoffbutton.h"
#include "vstgui/controls/coptionmenu.h"
#include "vstgui/controls/csegmentbutton.h"
#include "vstgui/controls/ctextedit.h"
#include "vstgui/controls/ctextlabel.h"
#include "vstgui/uiviewswitchcontainer.h"

#include <algorithm>
#include <cmath>
#include <sstream>
#include <vector>

using namespace LayoutTest;

namespace {

// Every template the document defines, in no particular order. The test sorts both lists before
// comparing.
const std::vector<std::string> kTemplateNames = {
    "Editor", "UISwitchView 0", "Main", "MainR", "Options", "About",
    "Qelm KnobGroup 0", "Knob Assembly0", "Knob Assembly1", "Knob Assembly2", "Knob Assembly4",
    "Qelm KnobGroup 2", "User ViewContainer4", "User ViewContainer5", "User ViewContainer6", "User ViewContainer7",
    "Knob Assembly3", "Knob Assembly5",
    "Qelm 2-StateSwitchGroup 0", "Qelm 2-StateSwitchGroup 2", "RedAssembly 0", "RedAssembly 1",
    "User ViewContainer 0", "User ViewContainer 2", "Transparent Assembly0", "Transparent Assembly1",
    "Off Screen View 1", "Off Screen View 2", "Off Screen View 3", "Off Screen View 4", "Off Screen View 5"};

TEST (EditorDocument, HasEveryTemplateAndNoneFromTheCustomBlock)
{
	// Compared after sorting, so only the set matters. The next check still requires "Editor"
	// first in the unsorted list.
	auto names = editorDescription ().getTemplateNames ();
	auto expected = kTemplateNames;
	std::sort (names.begin (), names.end ());
	std::sort (expected.begin (), expected.end ());
	EXPECT_EQ (names, expected);
	EXPECT_EQ (editorDescription ().getTemplateNames ().front (), "Editor");
	EXPECT_EQ (editorDescription ().createView ("Spare KnobGroup", nullptr), nullptr)
	    << "templates kept by the design tool are not templates of the document";
}

TEST (EditorDocument, MapsEveryControlTagName)
{
	// The whole map must be equal, so an added, dropped or renumbered tag fails.
	const std::map<std::string, int32_t> expected = {
	    {"controlID::m_dVolume", 0},       {"controlID::m_dRate", 1},         {"controlID::m_dDepth", 2},
	    {"controlID::m_dFeedback", 3},     {"controlID::m_dWetDelay", 4},     {"controlID::m_uInputChannel", 8},
	    {"controlID::m_uOffOn", 39},       {"controlID::m_uLFOType", 5},      {"controlID::m_uVIEW", 29},
	    {"controlID::m_dWetMix", 7},       {"controlID::m_dVolumeR", 10},     {"controlID::m_dRateR", 11},
	    {"controlID::m_dDepthR", 12},      {"controlID::m_dFeedbackR", 13},   {"controlID::m_dWetDelayR", 14},
	    {"controlID::m_dWetMixR", 17},     {"controlID::m_uOutputChannel", 49}, {"XY_TRACKPAD", 131073},
	    {"VECTOR_JOYSTICK", 131074},       {"PRESET_NAME", 131075},           {"WRITE_PRESET_FILE", 131076},
	    {"SCALE_GUI_SIZE", 131077}};
	EXPECT_EQ (editorDescription ().getControlTags (), expected);
}

TEST (EditorDocument, NamesTwoGreysAsColoursAndAsFlatGradients)
{
	// Each grey is defined both as a colour and as a gradient. Both stops of the gradient equal
	// that colour, so the gradient draws flat.
	for (const auto& [name, grey] : {std::pair<const char*, uint8> {"kLightGreyCColor", 200}, {"kDarkGreyCColor", 100}})
	{
		CColor color;
		ASSERT_TRUE (editorDescription ().getColor (name, color)) << name;
		EXPECT_EQ (color, CColor (grey, grey, grey, 255)) << name;
		auto gradient = editorDescription ().getGradient (name);
		ASSERT_NE (gradient, nullptr) << name;
		ASSERT_EQ (gradient->getColorStops ().size (), 2u) << name;
		for (const auto& stop : gradient->getColorStops ())
			EXPECT_EQ (stop.second, color) << name;
	}
}

TEST (EditorDocument, CarriesTheSettingsTheEditorReads)
{
	auto& description = editorDescription ();
	// Reads three custom attribute groups: KnobAction must be 2, EditorSize 1024x768, and
	// OrielEditor must carry a Path attribute.
	auto settings = description.getCustomAttributes ("Settings", false);
	ASSERT_NE (settings, nullptr);
	int32_t knobAction = 0;
	EXPECT_TRUE (settings->getIntegerAttribute ("KnobAction", knobAction));
	EXPECT_EQ (knobAction, 2);
	auto editController = description.getCustomAttributes ("UIEditController", false);
	ASSERT_NE (editController, nullptr);
	CRect editorSize;
	EXPECT_TRUE (editController->getRectAttribute ("EditorSize", editorSize));
	EXPECT_EQ (editorSize, CRect (0, 0, 1024, 768));
	auto oriel = description.getCustomAttributes ("OrielEditor", false);
	ASSERT_NE (oriel, nullptr);
	ASSERT_NE (oriel->getAttributeValue ("Path"), nullptr);
	EXPECT_EQ (*oriel->getAttributeValue ("Path"), "");

	auto editor = description.getViewAttributes ("Editor");
	ASSERT_NE (editor, nullptr);
	// size, minSize and maxSize all 741x700, so the editor window has a single size.
	for (const char* name : {"size", "minSize", "maxSize"})
	{
		CPoint size;
		EXPECT_TRUE (editor->getPointAttribute (name, size)) << name;
		EXPECT_EQ (size, CPoint (741, 700)) << name;
	}
}

// One line per element: class, place and size within the view, then the
// binding or the text. Containers only group; their content is listed.
std::string describe (CView* view, const CRect& r)
{
	// Other views, containers among them, yield an empty string, which elementsOf drops. CTextEdit
	// is tested before CTextLabel because a text edit is also a label and would otherwise be
	// listed as one.
	const char* kind = nullptr;
	if (dynamic_cast<CAnimKnob*> (view))
		kind = "knob";
	else if (dynamic_cast<COnOffButton*> (view))
		kind = "button";
	else if (dynamic_cast<CTextEdit*> (view))
		kind = "value";
	else if (dynamic_cast<CTextLabel*> (view))
		kind = "label";
	else if (dynamic_cast<COptionMenu*> (view))
		kind = "menu";
	else
		return {};
	std::ostringstream line;
	// Prints the position given by forEachView and the size. Labels add their quoted text and the
	// rest add a tag, for example "knob 220,97 96x96 tag 1".
	line << kind << " " << r.left << "," << r.top << " " << r.getWidth () << "x" << r.getHeight ();
	if (std::string (kind) == "label")
		line << " \"" << dynamic_cast<CTextLabel*> (view)->getText () << "\"";
	else
		line << " tag " << dynamic_cast<CControl*> (view)->getTag ();
	return line.str ();
}

// Lists the described elements in the order forEachView visits them, so equality also checks
// order. A template that fails to build gives an empty list, and the comparison fails rather than
// crashing.
std::vector<std::string> elementsOf (const char* templateName)
{
	PresetController controller;
	auto view = owned (editorDescription ().createView (templateName, &controller));
	std::vector<std::string> lines;
	if (!view)
		return lines;
	forEachView (view, [&] (CView* v, const CRect& r) {
		auto line = describe (v, r);
		if (!line.empty ())
			lines.push_back (line);
	});
	return lines;
}

// The left and right views share places; only tags and the caption differ.
std::vector<std::string> unitView (int rate, int depth, int feedback, int volume, int wetMix, const std::string& caption)
{
	// Both switches use tag 39: the 32x32 indicator and the 290x214 foot switch. The volume knob
	// has no value field, while rate, depth, feedback and wet mix each have one.
	auto tag = [] (int t) { return " tag " + std::to_string (t); };
	return {"button 350,62 32x32" + tag (39),
	        "label 330,96 75x15 \"On/Off\"",
	        "label 230,87 75x15 \"Rate\"",
	        "knob 220,97 96x96" + tag (rate),
	        "label 420,87 75x15 \"Depth\"",
	        "knob 410,97 96x96" + tag (depth),
	        "label 230,217 75x15 \"Feedback\"",
	        "knob 220,227 96x96" + tag (feedback),
	        "label 420,217 75x15 \"Volume\"",
	        "knob 410,227 96x96" + tag (volume),
	        "value 230,185 75x15" + tag (rate),
	        "value 420,185 75x15" + tag (depth),
	        "value 230,315 75x15" + tag (feedback),
	        "button 221,380 290x214" + tag (39),
	        "label 330,152 75x15 \"Wet Level\"",
	        "knob 320,162 96x96" + tag (wetMix),
	        "value 330,255 75x15" + tag (wetMix),
	        caption};
}

TEST (EditorDocument, LeftViewPlacesEveryElement)
{
	// Left unit: rate 1, depth 2, feedback 3, volume 0, wet mix 7, as in the control tag map.
	EXPECT_EQ (elementsOf ("Main"), unitView (1, 2, 3, 0, 7, "label 160,75 100x16 \"L\""));
}

TEST (EditorDocument, RightViewPlacesEveryElement)
{
	// Right unit: the same places with tags 11, 12, 13, 10 and 17, and its caption further right.
	EXPECT_EQ (elementsOf ("MainR"), unitView (11, 12, 13, 10, 17, "label 455,75 100x16 \"R\""));
}

TEST (EditorDocument, OptionsViewPlacesEveryElement)
{
	// Four menus: GUI size (131077), input (8), LFO type (5) and output (49). Two wet delay knobs
	// with their value fields are bound to tags 4 and 14.
	const std::vector<std::string> expected = {
	    "button 350,62 32x32 tag 39",     "label 330,96 75x15 \"On/Off\"",
	    "label 195,125 100x16 \"Options\"", "label 225,170 100x16 \"GUI Size\"",
	    "label 225,210 100x16 \"Input\"",   "label 220,250 100x16 \"LFO Type\"",
	    "menu 340,170 60x20 tag 131077",  "menu 340,210 60x20 tag 8",
	    "menu 340,250 60x20 tag 5",       "label 428,82 100x15 \"Wet Delay L\"",
	    "knob 430,92 96x96 tag 4",        "value 440,180 75x15 tag 4",
	    "button 221,380 290x214 tag 39",  "label 428,212 100x15 \"Wet Delay R\"",
	    "knob 430,222 96x96 tag 14",      "value 440,310 75x15 tag 14",
	    "label 225,290 100x16 \"Output\"",  "menu 340,290 60x20 tag 49"};
	EXPECT_EQ (elementsOf ("Options"), expected);
}

// A caption wider than its label, or a label reaching out of its group,
// is cut off on screen.
TEST (EditorDocument, EveryCaptionFitsItsLabelAndItsGroup)
{
	// For each plain label, excluding value fields, the caption's width in its font plus the text
	// inset on both sides must fit the label. The label must also stay within the horizontal span
	// of its parent.
	for (const char* name : {"Main", "MainR", "Options", "About"})
	{
		PresetController controller;
		auto view = owned (editorDescription ().createView (name, &controller));
		ASSERT_TRUE (view) << name;
		forEachView (view, [&] (CView* v, const CRect&) {
			auto* label = dynamic_cast<CTextLabel*> (v);
			if (!label || dynamic_cast<CTextEdit*> (v))
				return;
			const std::string text = label->getText ();
			const CRect own = label->getViewSize ();
			const CCoord needed = label->getFont ()->getStringWidth (text) + 2 * label->getTextInset ().x;
			EXPECT_LE (needed, own.getWidth ()) << name << ": \"" << text << "\"";
			const CRect group = label->getParentView ()->getViewSize ();
			EXPECT_GE (own.left, 0.) << name << ": \"" << text << "\"";
			EXPECT_LE (own.right, group.getWidth ()) << name << ": \"" << text << "\"";
		});
	}
}

TEST (EditorDocument, AboutViewHoldsOnlyTheTwoSwitches)
{
	// About shows only the on/off indicator with its caption and the foot switch.
	const std::vector<std::string> expected = {"button 350,62 32x32 tag 39", "label 330,96 75x15 \"On/Off\"",
	                                           "button 221,380 290x214 tag 39"};
	EXPECT_EQ (elementsOf ("About"), expected);
}

TEST (EditorDocument, ViewsAreOpaqueWithTheirBackgrounds)
{
	auto& description = editorDescription ();
	// Each view fills 741x679, is opaque and draws its bitmap. About uses its own bitmap and the
	// other three share one.
	for (const auto& [name, bitmap] : {std::pair<const char*, const char*> {"Main", "Brisvan_V0020_Container"},
	                                   {"MainR", "Brisvan_V0020_Container"},
	                                   {"Options", "Brisvan_V0020_Container"},
	                                   {"About", "Brisvan_V0030_About"}})
	{
		PresetController controller;
		auto view = owned (description.createView (name, &controller));
		ASSERT_NE (view, nullptr) << name;
		EXPECT_EQ (view->getViewSize (), CRect (0, 0, 741, 679)) << name;
		EXPECT_FALSE (view->getTransparency ()) << name;
		EXPECT_EQ (view->getBackground (), description.getBitmap (bitmap)) << name;
	}
}

TEST (EditorDocument, EditorHoldsTheViewSwitchAndTheSegmentButton)
{
	PresetController controller;
	auto editor = owned (editorDescription ().createView ("Editor", &controller));
	auto container = dynamic_cast<CViewContainer*> (editor.get ());
	ASSERT_NE (container, nullptr);
	// The editor is 741x700. The view switch fills the top 679 rows and the segment button sits in
	// the strip from row 680 to 700.
	EXPECT_EQ (container->getViewSize (), CRect (0, 0, 741, 700));
	ASSERT_EQ (container->getNbViews (), 2u);
	auto switcher = dynamic_cast<UIViewSwitchContainer*> (container->getView (0));
	ASSERT_NE (switcher, nullptr);
	EXPECT_EQ (switcher->getViewSize (), CRect (0, 0, 741, 679));
	EXPECT_EQ (switcher->getTemplateNames (), (std::vector<std::string> {"Main", "MainR", "Options", "About"}));
	// The switch and the segment button share tag 29. Segment values 0 to 3 select Main, MainR,
	// Options and About, in that order.
	EXPECT_EQ (switcher->getTemplateSwitchControlTag (), 29);
	EXPECT_EQ (switcher->getAnimationTime (), 120u);

	auto segments = dynamic_cast<CSegmentButton*> (container->getView (1));
	ASSERT_NE (segments, nullptr);
	EXPECT_EQ (segments->getViewSize (), CRect (220, 680, 470, 700));
	EXPECT_EQ (segments->getTag (), 29);
	EXPECT_EQ (segments->getMin (), 0.f);
	EXPECT_EQ (segments->getMax (), 3.f);
	std::vector<std::string> names;
	for (const auto& segment : segments->getSegments ())
		names.push_back (segment.name);
	EXPECT_EQ (names, (std::vector<std::string> {"Left", "Right", "Options", "About"}));
	EXPECT_EQ (segments->getStyle (), CSegmentButton::Style::kHorizontal);
	EXPECT_EQ (segments->getGradient (), editorDescription ().getGradient ("kLightGreyCColor"));
	EXPECT_EQ (segments->getGradientHighlighted (), editorDescription ().getGradient ("kDarkGreyCColor"));
	EXPECT_EQ (segments->getTextColorHighlighted (), kWhiteCColor);
	EXPECT_EQ (segments->getRoundRadius (), 2.);
}

// Every knob, label, value field and menu of every view carries the look
// and range the layout gives it.
TEST (EditorDocument, ControlsCarryTheirSettings)
{
	// Knob angles are checked in radians, so degrees are converted first.
	constexpr double kDegree = 3.14159265358979323846 / 180.;
	auto& description = editorDescription ();
	int knobs = 0, values = 0, menus = 0, labels = 0;
	for (const char* name : {"Main", "MainR", "Options", "About"})
	{
		PresetController controller;
		auto view = owned (description.createView (name, &controller));
		ASSERT_NE (view, nullptr);
		// Checks each element class's settings. Buttons are checked but not counted: a 32-wide
		// button is the indicator on Red with 32-px frames, and any other is the foot switch with
		// 214-px frames.
		forEachView (view, [&] (CView* v, const CRect&) {
			if (auto knob = dynamic_cast<CAnimKnob*> (v))
			{
				++knobs;
				EXPECT_EQ (knob->getBackground (), description.getBitmap ("Silver_for_Pedals"));
				EXPECT_EQ (knob->getNumSubPixmaps (), 63);
				EXPECT_EQ (knob->getHeightOfOneImage (), 96.);
				EXPECT_NEAR (knob->getStartAngle (), 135. * kDegree, 1e-5);
				EXPECT_NEAR (knob->getRangeAngle (), 270. * kDegree, 1e-5);
				EXPECT_EQ (knob->getZoomFactor (), 10.f);
				EXPECT_EQ (knob->getMin (), 0.f);
				EXPECT_EQ (knob->getMax (), 1.f);
				EXPECT_EQ (knob->getDefaultValue (), 0.5f);
				EXPECT_FLOAT_EQ (knob->getWheelInc (), 0.1f);
			}
			else if (auto edit = dynamic_cast<CTextEdit*> (v))
			{
				++values;
				EXPECT_EQ (edit->getFont (), description.getFont ("~ NormalFont"));
				EXPECT_EQ (edit->getFontColor (), kBlackCColor);
				EXPECT_TRUE (edit->getTransparency ());
				EXPECT_FALSE (edit->getImmediateTextChange ());
				EXPECT_EQ (edit->getPrecision (), 2);
				EXPECT_EQ (edit->getMax (), 1.f);
			}
			else if (auto label = dynamic_cast<CTextLabel*> (v))
			{
				++labels;
				EXPECT_EQ (label->getFontColor (), kBlackCColor) << label->getText ();
				EXPECT_TRUE (label->getTransparency ()) << label->getText ();
				EXPECT_EQ (label->getTag (), -1) << label->getText ();
			}
			else if (auto menu = dynamic_cast<COptionMenu*> (v))
			{
				++menus;
				EXPECT_FALSE (menu->getTransparency ());
				EXPECT_EQ (menu->getDefaultValue (), 0.5f);
				EXPECT_NE (menu->getStyle () & kRoundRectStyle, 0);
			}
			else if (auto button = dynamic_cast<COnOffButton*> (v))
			{
				const bool indicator = button->getWidth () == 32.;
				EXPECT_EQ (button->getBackground (),
				           description.getBitmap (indicator ? "Red" : "Transparent_Pedal_Switch_275x415"));
				EXPECT_EQ (button->getHeightOfOneImage (), indicator ? 32. : 214.);
			}
		});
	}
	// 12 knobs is 5 per unit view plus 2 on Options. 10 value fields is 4 per unit view plus 2.
	// Labels number 7 in each unit view, 8 on Options and 1 on About.
	EXPECT_EQ (knobs, 12);
	EXPECT_EQ (values, 10);
	EXPECT_EQ (menus, 4);
	EXPECT_EQ (labels, 7 + 7 + 8 + 1);
}

} // namespace
