// SPDX-License-Identifier: GPL-3.0-or-later
// "CKnobBase" (angles in degrees, zoom factor, inset) and "CAnimKnob" (film
// strip, inverse order).

#include "../../controls/canimknob.h"
#include "multibitmapattributes.h"
#include "viewcreators.h"
#include "viewcreatorsupport.h"

#include <cmath>

namespace VSTGUI {

namespace {

using namespace ViewCreatorSupport;

// The document gives angles in degrees and the knob takes radians. For example, an "angle-range"
// of 270 becomes 270 × π / 180 ≈ 4.712.
constexpr double kRadiansPerDegree = 3.14159265358979323846 / 180.;

class CKnobBaseCreator : public TypedViewCreator<CKnobBase>
{
public:
	CKnobBaseCreator () : TypedViewCreator ("CKnobBase", "CControl") {}

	// A null answer means that a document naming "CKnobBase" as its class gets no view. The
	// creator serves only as a link in the chains of derived knobs.
	CView* create (const UIAttributes&, const IUIDescription*) const override { return nullptr; }

protected:
	void applyTo (CKnobBase& knob, const UIAttributes& attributes, const IUIDescription*) const override
	{
		// Each setting is made only when its attribute is present and reads as a number. Otherwise
		// the knob keeps its own value.
		double degrees = 0.;
		if (readDouble (attributes, "angle-start", degrees))
			knob.setStartAngle (static_cast<float> (degrees * kRadiansPerDegree));
		if (readDouble (attributes, "angle-range", degrees))
			knob.setRangeAngle (static_cast<float> (degrees * kRadiansPerDegree));
		float number = 0.f;
		if (readFloat (attributes, "zoom-factor", number))
			knob.setZoomFactor (number);
		if (readFloat (attributes, "value-inset", number))
			knob.setInsetValue (number);
	}
};

class CAnimKnobCreator : public TypedViewCreator<CAnimKnob>
{
public:
	// Its base is CKnobBase, so the angles, zoom factor and inset are applied before the film
	// strip and the inverse flag.
	CAnimKnobCreator () : TypedViewCreator ("CAnimKnob", "CKnobBase") {}

	CView* create (const UIAttributes&, const IUIDescription*) const override
	{
		return new CAnimKnob (CRect (), nullptr, -1, nullptr);
	}

protected:
	void applyTo (CAnimKnob& knob, const UIAttributes& attributes, const IUIDescription*) const override
	{
		applyMultiBitmapAttributes (knob, attributes);
		bool inverse = false;
		// The inverse order is set only when "inverse-bitmap" reads as a boolean.
		if (readBool (attributes, "inverse-bitmap", inverse))
			knob.setInverseBitmap (inverse);
	}
};

} // namespace

std::unique_ptr<IViewCreator> makeCKnobBaseCreator ()
{
	return std::make_unique<CKnobBaseCreator> ();
}

std::unique_ptr<IViewCreator> makeCAnimKnobCreator ()
{
	return std::make_unique<CAnimKnobCreator> ();
}

} // VSTGUI
