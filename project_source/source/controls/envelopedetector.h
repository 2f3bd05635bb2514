// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstgui/vstguibase.h"

namespace VSTGUI {

// Smooths the level a meter shows: a one-pole follower with separate attack
// and release times, in peak, mean-square or root-mean-square form, with a
// linear or decibel output. It steps once per call of process.
class EnvelopeDetector
{
public:
	enum Mode : int32
	{
		kPeak = 0,
		kMeanSquare = 1,
		kRootMeanSquare = 2
	};

	// `rate`: steps per second; times in milliseconds. The analog time
	// constant: a step input covers 63.3 % of the way in the given time.
	void initialise (float rate, float attackMs, float releaseMs, int32 mode, bool logScale);
	void reset () { envelope = 0.f; }
	// One step; answers the display level in [0, 1].
	float process (float input);

	float getEnvelope () const { return envelope; }
	float getAttackCoefficient () const { return attackCoefficient; }
	float getReleaseCoefficient () const { return releaseCoefficient; }

	// 1000 · ln(0.367): the exponent of the analog time constant.
	static constexpr float kAnalogTimeConstant = -1002.3934f;

private:
	float coefficientFor (float timeMs) const;

	float attackCoefficient {0.f};
	float releaseCoefficient {0.f};
	float attackTimeMs {0.f};
	float releaseTimeMs {0.f};
	float updateRate {44100.f};
	float envelope {0.f};
	bool logOutput {false};
	int32 detectMode {kPeak};
};

} // namespace VSTGUI
