// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a parameter update came from, handed to onParameterApplied.
struct ParameterUpdateFlags {
    bool fromSmoothing = false;
    bool fromSampleAccurateQueue = false;
    bool boundVariableUpdated = false;
    bool fromBufferSync = false;
    bool applyTaper = true;  // pass a normalized value through the parameter's taper
};
