// SPDX-License-Identifier: GPL-3.0-or-later
#include "envelopedetector.h"

#include <algorithm>
#include <cmath>

namespace VSTGUI {

namespace {
constexpr float kSmallestNormal = 1.175494351e-38f;
constexpr float kFloorDb = -60.f;
} // namespace

float EnvelopeDetector::coefficientFor (float timeMs) const
{
	// A time or rate of zero (or nonsense) follows the input at once.
	const float steps = updateRate * timeMs;
	if (!(steps > 0.f) || !std::isfinite (steps))
		return 0.f;
	return std::exp (kAnalogTimeConstant / steps);
}

void EnvelopeDetector::initialise (float rate, float attackMs, float releaseMs, int32 mode, bool logScale)
{
	updateRate = rate;
	attackTimeMs = attackMs;
	releaseTimeMs = releaseMs;
	detectMode = (mode == kMeanSquare || mode == kRootMeanSquare) ? mode : kPeak;
	logOutput = logScale;
	attackCoefficient = coefficientFor (attackTimeMs);
	releaseCoefficient = coefficientFor (releaseTimeMs);
	reset ();
}

float EnvelopeDetector::process (float input)
{
	// A non-finite input counts as silence, so it can never stick.
	float x = std::isfinite (input) ? std::fabs (input) : 0.f;
	if (detectMode != kPeak)
		x *= x;
	const float k = x > envelope ? attackCoefficient : releaseCoefficient;
	float c = x + k * (envelope - x);
	if (c != 0.f && std::fabs (c) < kSmallestNormal)
		c = 0.f;
	c = std::clamp (std::isfinite (c) ? c : 0.f, 0.f, 1.f);
	envelope = c;
	if (detectMode == kRootMeanSquare)
		c = std::sqrt (c);
	if (!logOutput)
		return c;
	if (c <= 0.f)
		return 0.f;
	return (std::max (kFloorDb, 20.f * std::log10 (c)) - kFloorDb) / -kFloorDb;
}

} // namespace VSTGUI
