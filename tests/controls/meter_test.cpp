// SPDX-License-Identifier: GPL-3.0-or-later
// The meter's envelope detector against hand-computed ballistics, and the
// LED and needle drawing.
#include "controltesthelpers.h"

#include "controls/cvumeterex.h"

#include <cmath>

using namespace ControlTests;

namespace {

// 20 steps a second, 50 ms attack, 100 ms release: the coefficients are
// exp(−1002.3934 / 1000) and exp(−1002.3934 / 2000).
constexpr float kAttack = 0.36700001135f;
constexpr float kRelease = 0.60580525860f;

// Every detector in these tests steps 20 times a second with a 50 ms attack and a 100 ms release,
// the values the two coefficients above are worked from.
EnvelopeDetector detector (int32 mode, bool logScale = false)
{
	EnvelopeDetector d;
	d.initialise (20.f, 50.f, 100.f, mode, logScale);
	return d;
}

} // namespace

TEST (EnvelopeDetector, AnalogTimeConstantCoversSixtyThreePercentInTheGivenTime)
{
	auto d = detector (EnvelopeDetector::kPeak);
	EXPECT_NEAR (d.getAttackCoefficient (), kAttack, 1e-6);
	EXPECT_NEAR (d.getReleaseCoefficient (), kRelease, 1e-6);
	// One step of full-scale input from a zero envelope covers 1 − k = 1 − 0.367 = 0.633 of the
	// distance, the share an analog time constant covers.
	EXPECT_NEAR (d.process (1.f), 0.63299999f, 1e-6);
}

TEST (EnvelopeDetector, BallisticsInTheThreeModes)
{
	struct Case
	{
		int32 mode;
		std::vector<float> inputs;
		std::vector<float> expected;
		const char* name;
	};
	// The root-mean-square row is the square root of the mean-square row at each step: √0.15825 =
	// 0.3978 and √0.21633 = 0.4651. Peak takes the magnitude, so the −1 still attacks toward 1.
	const Case cases[] = {
	    // Two steps of attack, one of release: 1 − k, 1 − k², (1 − k²)·r.
	    {EnvelopeDetector::kPeak, {1.f, -1.f, 0.f}, {0.63299999f, 0.86531099f, 0.52420995f}, "peak"},
	    // 0.5 squared is 0.25; the root brings it back to the amplitude.
	    {EnvelopeDetector::kMeanSquare, {0.5f, -0.5f}, {0.15825000f, 0.21632775f}, "mean square"},
	    {EnvelopeDetector::kRootMeanSquare, {0.5f, -0.5f}, {0.39780648f, 0.46511046f}, "root mean square"}};
	for (const auto& c : cases)
	{
		auto d = detector (c.mode);
		for (size_t i = 0; i < c.inputs.size (); ++i)
			EXPECT_NEAR (d.process (c.inputs[i]), c.expected[i], 2e-6) << c.name << " step " << i;
	}
}

TEST (EnvelopeDetector, SteadyInputsSettle)
{
	struct Case
	{
		int32 mode;
		bool logScale;
		float input;
		float settled;
	};
	// The log-scale rows fit a decibel scale with −60 dB shown as 0 and 0 dB shown as 1: 0.1 is
	// −20 dB, giving 40/60 = 2/3, and 0.001 or less stays at 0.
	const Case cases[] = {{EnvelopeDetector::kRootMeanSquare, false, 0.5f, 0.5f},
	                      {EnvelopeDetector::kMeanSquare, false, 0.5f, 0.25f},
	                      {EnvelopeDetector::kPeak, false, 2.f, 1.f}, // clamped to full scale
	                      {EnvelopeDetector::kPeak, true, 0.001f, 0.f},
	                      {EnvelopeDetector::kPeak, true, 0.0001f, 0.f},
	                      {EnvelopeDetector::kPeak, true, 1.f, 1.f},
	                      {EnvelopeDetector::kPeak, true, 0.1f, 2.f / 3.f}};
	for (const auto& c : cases)
	{
		auto d = detector (c.mode, c.logScale);
		float shown = 0.f;
		// After 400 steps both k^400 and r^400 are far below the 1e-4 tolerance, so what is left
		// is the settled value.
		for (int i = 0; i < 400; ++i)
			shown = d.process (c.input);
		EXPECT_NEAR (shown, c.settled, 1e-4) << c.mode << " " << c.logScale << " " << c.input;
	}
}

TEST (EnvelopeDetector, NonFiniteInputNeverSticks)
{
	for (float bad : {NAN, INFINITY, -INFINITY})
	{
		auto d = detector (EnvelopeDetector::kRootMeanSquare, true);
		// One step of 1 leaves an envelope of 0.633. A non-finite input must then release it to
		// 0.633·r, exactly as a zero input would, and the shown value must stay finite.
		d.process (1.f);
		const float before = d.getEnvelope ();
		const float shown = d.process (bad);
		EXPECT_TRUE (std::isfinite (shown)) << bad;
		EXPECT_NEAR (d.getEnvelope (), before * kRelease, 1e-6) << bad << " counts as silence";
	}
}

TEST (EnvelopeDetector, NonsenseTimesFollowAtOnce)
{
	EnvelopeDetector d;
	// A zero rate, a negative attack, a NaN release and mode 7, which is none of the three named
	// modes, still end as zero coefficients, so each output equals its input.
	d.initialise (0.f, -5.f, NAN, 7, false);
	EXPECT_EQ (d.getAttackCoefficient (), 0.f);
	EXPECT_EQ (d.getReleaseCoefficient (), 0.f);
	EXPECT_FLOAT_EQ (d.process (0.4f), 0.4f);
	EXPECT_FLOAT_EQ (d.process (0.1f), 0.1f);
}

namespace {

const CColor kLit (0, 220, 0, 255);
const CColor kUnlit (0, 60, 0, 255);

// A 10-LED meter over a 20 × 100 (or 100 × 20) view whose detector follows
// its input at once.
struct LedMeter
{
	// The detector is reset to zero attack and release, so after one render the drawn level equals
	// the value that was set.
	LedMeter (int32 style, bool inverted, int32 leds = 10)
	: frame (CRect (0, 0, 100, 100))
	{
		const bool horizontal = style == CVuMeter::kHorizontal;
		const CRect r = horizontal ? CRect (0, 0, 100, 20) : CRect (0, 0, 20, 100);
		meter = frame.add (new CVuMeterEx (r, makeFlat (r.getWidth (), r.getHeight (), kLit),
		                                   makeFlat (r.getWidth (), r.getHeight (), kUnlit), leds, inverted, false,
		                                   style));
		meter->getDetector ().initialise (20.f, 0.f, 0.f, EnvelopeDetector::kPeak, false);
	}
	TestFrame frame;
	CVuMeterEx* meter;
};

} // namespace

TEST (VuMeterExLeds, LitPartByStyleAndDirection)
{
	struct Case
	{
		int32 style;
		bool inverted;
		float value;
		CRect lit;
		const char* name;
	};
	// 0.3 of 10 LEDs over 100 points: 30 points lit, 70 unlit.
	const Case cases[] = {
	    {CVuMeter::kVertical, false, 0.3f, CRect (0, 70, 20, 100), "vertical fills from the bottom"},
	    {CVuMeter::kVertical, true, 0.3f, CRect (0, 0, 20, 30), "inverted vertical fills from the top"},
	    {CVuMeter::kHorizontal, false, 0.3f, CRect (0, 0, 30, 20), "horizontal fills from the left"},
	    {CVuMeter::kHorizontal, true, 0.3f, CRect (70, 0, 100, 20), "inverted horizontal fills from the right"},
	    {CVuMeter::kVertical, false, 0.34f, CRect (0, 70, 20, 100), "snaps to whole LEDs"},
	    {CVuMeter::kVertical, false, 0.36f, CRect (0, 60, 20, 100), "rounds to the nearer LED"},
	    {CVuMeter::kVertical, false, 1.7f, CRect (0, 0, 20, 100), "clamped to the range"},
	    {CVuMeter::kVertical, false, NAN, CRect (0, 100, 20, 100), "NaN shows nothing"}};
	// Each LED is 10 points and value·10 is rounded to whole LEDs. 0.34 gives 3.4, which is three
	// LEDs with the top at 70. 0.36 gives 3.6, which is four LEDs with the top at 60. 1.7 is held
	// to ten LEDs, and NaN leaves an empty rect at the filling edge.
	for (const auto& c : cases)
	{
		LedMeter m (c.style, c.inverted);
		m.meter->setValue (c.value);
		auto image = m.frame.render ();
		ASSERT_TRUE (image);
		EXPECT_EQ (m.meter->getOnRect (), c.lit) << c.name;
		const int litArea = static_cast<int> (c.lit.getWidth () * c.lit.getHeight ());
		// The pixels must agree with the reported rect: in the 0.3 cases the pixel count near the
		// lit colour is 20·30 = 600.
		EXPECT_EQ (countPixels (image, CRect (0, 0, 100, 100), kLit, 20), litArea) << c.name;
	}
}

TEST (VuMeterExLeds, FallsByTheDecreaseStepPerDraw)
{
	// 0.8 lights eight LEDs with the top at 20. The detector follows at once, yet each render
	// after the drop to zero takes away only one 10-point LED: the top goes to 30, then 40, then
	// 50.
	LedMeter m (CVuMeter::kVertical, false);
	m.meter->setValue (0.8f);
	m.frame.render ();
	m.meter->setValue (0.f);
	for (CCoord expectedTop : {30., 40., 50.})
	{
		m.frame.render ();
		EXPECT_DOUBLE_EQ (m.meter->getOnRect ().top, expectedTop);
	}
}

TEST (VuMeterExLeds, TwoLedsAreALampWithoutSmoothing)
{
	for (float value : {0.f, 0.49f, 0.5f, 1.f})
	{
		// Two LEDs act as an on/off lamp. 0.5 lights the full 100 points at the first render,
		// which a 1000 ms detector could not reach in one step.
		LedMeter m (CVuMeter::kVertical, false, 2);
		// A slow detector would smooth; the lamp does not use it.
		m.meter->getDetector ().initialise (20.f, 1000.f, 1000.f, EnvelopeDetector::kPeak, false);
		m.meter->setValue (value);
		m.frame.render ();
		EXPECT_EQ (m.meter->getOnRect ().getHeight (), value >= 0.5f ? 100. : 0.) << value;
	}
}

TEST (VuMeterExNeedle, FrameForLevelAndDirection)
{
	struct Case
	{
		bool inverted;
		float value;
		int32 frame;
	};
	// 80 frames: floor(79 · level); inverted: floor(79 · 52/80 · (1 − level)).
	const Case cases[] = {{false, 0.f, 0},  {false, 0.5f, 39}, {false, 1.f, 79}, {true, 0.f, 51},
	                      {true, 1.f, 0},   {true, 0.5f, 25},  {false, -0.5f, 0}, {true, -0.5f, 0},
	                      {false, NAN, 0}};
	for (const auto& c : cases)
	{
		// Worked: floor(79·0.5) = 39. Inverted, a level of 0 gives floor(79·52/80) = floor(51.35)
		// = 51, and a level of 0.5 gives floor(25.68) = 25. Negative levels and NaN fall to frame
		// 0.
		TestFrame frame (CRect (0, 0, 20, 20));
		auto* meter = frame.add (new CVuMeterEx (CRect (0, 0, 20, 10), makeStrip (20, 10, 80), nullptr, 80,
		                                         c.inverted, true));
		meter->setNeedleFrames (80., 10., 52.);
		meter->getDetector ().initialise (20.f, 0.f, 0.f, EnvelopeDetector::kPeak, false);
		meter->setValue (c.value);
		auto image = frame.render ();
		ASSERT_TRUE (image);
		EXPECT_EQ (meter->getNeedleFrame (), c.frame) << c.inverted << " " << c.value;
		// Pixel (10, 5) is the centre of the 20 × 10 view, so its colour shows which strip frame
		// was really drawn.
		EXPECT_TRUE (colorNear (image->getPixel (10, 5), stripColor (c.frame))) << c.inverted << " " << c.value;
	}
}

TEST (VuMeterExNeedle, FramesStayInsideTheStrip)
{
	// The description claims more frames than the bitmap holds.
	TestFrame frame (CRect (0, 0, 20, 20));
	auto* meter = frame.add (new CVuMeterEx (CRect (0, 0, 20, 10), makeStrip (20, 10, 8), nullptr, 80, false, true));
	meter->setNeedleFrames (80., 10., 52.);
	meter->getDetector ().initialise (20.f, 0.f, 0.f, EnvelopeDetector::kPeak, false);
	meter->setValue (1.f);
	frame.render ();
	// Level 1 asks for frame 79, but the bitmap holds only eight frames, so the frame is held to
	// the last one, 7.
	EXPECT_EQ (meter->getNeedleFrame (), 7);
	// Counts that are no positive numbers keep the earlier ones.
	meter->setNeedleFrames (0., -65., NAN);
	EXPECT_EQ (meter->getNeedleFrameCount (), 80.);
	EXPECT_EQ (meter->getNeedleFrameHeight (), 10.);
	EXPECT_EQ (meter->getNeedleZeroFrames (), 52.);
}
