// SPDX-License-Identifier: GPL-3.0-or-later
// "CVuMeter": lit ("bitmap") and unlit ("off-bitmap") art, LED count,
// orientation and fall-back step.

#include "../../controls/cvumeter.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// Registered as "CVuMeter" with "CControl" as its base name.
class CVuMeterCreator : public TypedViewCreator<CVuMeter>
{
public:
	CVuMeterCreator () : TypedViewCreator ("CVuMeter", "CControl") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		// Starts with one LED; "num-led" replaces the count.
		return new CVuMeter (CRect (), nullptr, nullptr, 1);
	}

protected:
	void applyTo (CVuMeter& meter, const UIAttributes& attributes, const IUIDescription* description) const override
	{
		if (auto bitmap = readBitmap (attributes, "bitmap", description))
			meter.setOnBitmap (bitmap);
		if (auto bitmap = readBitmap (attributes, "off-bitmap", description))
			meter.setOffBitmap (bitmap);
		int32 leds = 0;
		// Only positive counts are applied; zero, negative or unparseable values keep the current
		// count.
		if (readInteger (attributes, "num-led", leds) && leds > 0)
			meter.setNbLed (leds);
		// Only "vertical" or "horizontal" change the style; any other text leaves it.
		if (auto orientation = value (attributes, "orientation"))
		{
			if (*orientation == "vertical")
				meter.setStyle (CVuMeter::kVertical);
			else if (*orientation == "horizontal")
				meter.setStyle (CVuMeter::kHorizontal);
		}
		float step = 0.f;
		// The step is passed on as read, with no range check here.
		if (readFloat (attributes, "decrease-step-value", step))
			meter.setDecreaseStepValue (step);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCVuMeterCreator ()
{
	return std::make_unique<CVuMeterCreator> ();
}

} // VSTGUI
