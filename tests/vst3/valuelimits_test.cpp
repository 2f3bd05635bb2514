// SPDX-License-Identifier: GPL-3.0-or-later
// The limit every normalized value from a host passes before conversion.
#include "valuelimits.h"

#include <gtest/gtest.h>

#include <limits>

using namespace Steinberg::Vst::Oriel;

TEST(ValueLimits, NormalizedValues)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case
    {
        double value, expected;
    } cases[] = {
        {0.25, 0.25}, {0.0, 0.0}, {1.0, 1.0}, {-0.1, 0.0}, {1.1, 1.0}, {nan, 0.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(clampNormalized(c.value), c.expected) << c.value;
}
