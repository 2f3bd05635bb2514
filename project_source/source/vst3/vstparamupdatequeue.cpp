// SPDX-License-Identifier: GPL-3.0-or-later
#include "vstparamupdatequeue.h"

#include <cmath>
#include <cstdint>

namespace Steinberg {
namespace Vst {
namespace Oriel {

VSTParamUpdateQueue::VSTParamUpdateQueue(double minimum, double maximum,
                                         const uint32& granularityRef)
: max(maximum), min(minimum), granularity(granularityRef)
{
}

void VSTParamUpdateQueue::prepareBlock(IParamValueQueue* queue, int32 frameCount)
{
    bufferSize = frameCount;
    hostQueue = queue;
    pointCount = queue ? queue->getPointCount() : 0;
    pointIndex = 0;
    sampleIndex = 0;
}

void VSTParamUpdateQueue::releaseBlock()
{
    hostQueue = nullptr;
    pointCount = 0;
}

bool VSTParamUpdateQueue::lastPointValue(double& normalizedValue) const
{
    int32 offset = 0;
    return readPoint(pointCount - 1, offset, normalizedValue);
}

uint32_t VSTParamUpdateQueue::queueParameterId()
{
    return hostQueue ? hostQueue->getParameterId() : 0;
}

bool VSTParamUpdateQueue::valueAtSample(uint32_t sampleOffset, double& normalizedValue)
{
    sampleIndex = static_cast<int32>(sampleOffset);
    return step(sampleIndex, normalizedValue) == kNewValue;
}

bool VSTParamUpdateQueue::nextValue(double& normalizedValue)
{
    const StepResult result = step(sampleIndex, normalizedValue);
    ++sampleIndex;
    return result == kNewValue;
}

bool VSTParamUpdateQueue::readPoint(int32 index, int32& offset, double& value) const
{
    if (!hostQueue || index < 0 || index >= pointCount)
        return false;
    ParamValue pointValue = 0.0;
    int32 pointOffset = 0;
    if (hostQueue->getPoint(index, pointOffset, pointValue) != kResultTrue)
        return false;
    // A host value outside [0, 1] is limited; one that is not a number is
    // no point at all.
    if (std::isnan(pointValue))
        return false;
    value = pointValue < 0.0 ? 0.0 : (pointValue > 1.0 ? 1.0 : pointValue);
    offset = pointOffset;
    return true;
}

void VSTParamUpdateQueue::loadNextSegment()
{
    int32 offset = 0;
    double value = 0.0;
    if (!readPoint(pointIndex, offset, value))
        return;

    if (pointIndex == 0 && offset == 0)
    {
        // A point at the block start opens the first segment.
        x0 = 0;
        y0 = value;
        if (pointCount < 2)
        {
            x1 = bufferSize;
            y1 = value;
        }
        else
        {
            ++pointIndex;
            int32 nextOffset = 0;
            double nextValue = 0.0;
            if (readPoint(pointIndex, nextOffset, nextValue))
            {
                x1 = nextOffset;
                y1 = nextValue;
            }
        }
    }
    else
    {
        // Offsets count from the block start, so a segment carried over from
        // the previous block starts again at frame 0 of this one.
        if (lastSegment || pointIndex == 0)
        {
            x0 = 0;
            lastSegment = false;
        }
        else
        {
            x0 = x1;
        }
        y0 = y1;
        x1 = offset;
        y1 = value;
    }

    if (x1 == bufferSize - 1)
        lastSegment = true;
    ++pointIndex;

    const float run = static_cast<float>(x1 - x0);
    slope = (y1 - y0) / run;
    // Two points at one offset make a step, not a ramp: no slope to follow.
    if (!std::isfinite(slope))
        slope = 0.0;
    intercept = y0 - x0 * slope;
}

VSTParamUpdateQueue::StepResult VSTParamUpdateQueue::step(int32 s, double& value)
{
    double candidate;
    if (s == x0)
        candidate = y0;
    else if (s == x1)
        candidate = y1;
    else if (s > x1 && x1 >= x0)
        candidate = y1;  // past the last point the value holds, it does not run on
    else
        candidate = s * slope + intercept;

    bool loaded = false;
    if (s == 0 || s == x1)
    {
        const int32 before = pointIndex;
        loadNextSegment();
        loaded = pointIndex != before;
    }

    if (slope == 0.0 || std::isnan(slope))
    {
        // A flat segment is a value too: hand it out where it starts, or a
        // constant automation value would never reach the parameter.
        if (loaded && s == x0)
        {
            lastValue = y0;
            value = y0;
            return kNewValue;
        }
        return kNoValue;
    }
    const bool onGrid =
        granularity != 0 && static_cast<int64_t>(s) % static_cast<int64_t>(granularity) == 0;
    if (!onGrid && s != x0 && s != x1)
        return kNoValue;
    // Ramps are made of limited points, but rounding must not step outside.
    candidate = candidate < 0.0 ? 0.0 : (candidate > 1.0 ? 1.0 : candidate);
    if (candidate == lastValue)
        return kSameValue;
    lastValue = candidate;
    value = candidate;
    return kNewValue;
}

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
