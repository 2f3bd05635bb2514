// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/audioblockinfo.h"

// A block passed by while the host bypasses the effect: the input goes to
// the output as the running effect takes it in, so that switching between
// the two never lets a sample through that the effect would not.
void writeBypassedBlock(const AudioBlockInfo& block);
