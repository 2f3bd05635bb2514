// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "envelopedetector.h"

#include "vstgui/controls/cvumeter.h"

namespace VSTGUI {

// A meter that smooths its value with an envelope detector (one step per
// redraw) and draws either a bar of LEDs from a lit and an unlit bitmap, or
// the needle of an analog meter from a film strip (the lit bitmap). An
// inverted bar fills from the other end; an inverted needle rests at its
// zero frame and swings to frame 0 at full level. Two LEDs make an on/off
// lamp that switches at one half.
class CVuMeterEx : public CVuMeter
{
public:
	CVuMeterEx (const CRect& rect, CBitmap* onBitmap, CBitmap* offBitmap, int32 nbLed, bool inverted,
	            bool analogNeedle, int32 meterStyle = kVertical);

	bool isInverted () const { return inverted; }
	bool isAnalogNeedle () const { return analogNeedle; }

	// The needle strip: frames in it, the height of one, and how many frames
	// the inverted needle spans. Counts and heights that are not positive
	// numbers are ignored.
	void setNeedleFrames (double frameCount, double frameHeight, double zeroFrames);
	double getNeedleFrameCount () const { return needleFrameCount; }
	double getNeedleFrameHeight () const { return needleFrameHeight; }
	double getNeedleZeroFrames () const { return needleZeroFrames; }
	// The strip frame the last draw showed.
	int32 getNeedleFrame () const { return needleFrame; }

	EnvelopeDetector& getDetector () { return detector; }

	void draw (CDrawContext* context) override;
	CLASS_METHODS (CVuMeterEx, CVuMeter)

protected:
	// The value clamped to the range (NaN: the minimum), held so that it
	// falls by at most the decrease step per draw.
	float heldLevel ();
	void drawLeds (CDrawContext* context);
	void drawNeedle (CDrawContext* context);

	bool inverted;
	bool analogNeedle;
	double needleZeroFrames {52.};
	double needleFrameHeight {65.};
	double needleFrameCount {80.};
	EnvelopeDetector detector;
	int32 needleFrame {0};
};

} // namespace VSTGUI
