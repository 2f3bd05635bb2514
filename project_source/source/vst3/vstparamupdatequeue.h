// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/iparameterupdatequeue.h"

#include "pluginterfaces/vst/ivstparameterchanges.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// Sample-accurate automation of one kernel parameter: turns the host's points
// for a block into a piecewise-linear ramp and hands the kernel a normalized
// value at the frames where it changes (every `granularity` frames and at
// segment ends). The segment carries over from block to block.
class VSTParamUpdateQueue : public IParameterUpdateQueue
{
public:
    // minimum and maximum are the kernel parameter's plain bounds; granularity
    // refers to the owning plug-in's setting.
    VSTParamUpdateQueue(double minimum, double maximum, const uint32& granularity);

    // Takes the host's queue for a block of frameCount frames; the queue is
    // valid only during that process call.
    void prepareBlock(IParamValueQueue* queue, int32 frameCount);
    // Lets go of the host's queue after the block.
    void releaseBlock();
    // The value of the host queue's last point this block, for a block the
    // kernel does not render; false without one.
    bool lastPointValue(double& normalizedValue) const;

    uint32_t queueParameterId() override;
    bool valueAtSample(uint32_t sampleOffset, double& normalizedValue) override;
    bool nextValue(double& normalizedValue) override;

    double getMinimum() const { return min; }
    double getMaximum() const { return max; }

private:
    enum StepResult { kNoValue = 0, kNewValue = 1, kSameValue = 2 };

    StepResult step(int32 sampleOffset, double& value);
    void loadNextSegment();
    bool readPoint(int32 index, int32& offset, double& value) const;

    int32 bufferSize = 0;
    double lastValue = 0.0;
    double max;
    double min;
    double slope = 1.0;
    double intercept = 0.0;
    const uint32& granularity;
    int32 pointIndex = 0;
    int32 pointCount = 0;
    IParamValueQueue* hostQueue = nullptr;
    int32 x0 = 0;
    int32 x1 = 0;
    double y0 = 0.0;
    double y1 = 0.0;
    bool lastSegment = false;
    int32 sampleIndex = 0;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
