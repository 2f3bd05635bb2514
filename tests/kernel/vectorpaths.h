// SPDX-License-Identifier: GPL-3.0-or-later
// Both vector paths of the sweeps: the widest this processor has, and the
// baseline every processor of the architecture runs.
#pragma once

#include "dsp/sweepbatch.h"

struct VectorPath {
    const char* name;
    bool widest;
};

inline const VectorPath kVectorPaths[] = {{"widest vectors", true}, {"baseline vectors", false}};

// Holds the sweeps to a path for as long as it lives; the widest again after.
class UsingVectorPath {
public:
    explicit UsingVectorPath(const VectorPath& path) { SweepBatch::useWidestVectors(path.widest); }
    ~UsingVectorPath() { SweepBatch::useWidestVectors(true); }
    UsingVectorPath(const UsingVectorPath&) = delete;
    UsingVectorPath& operator=(const UsingVectorPath&) = delete;
};
