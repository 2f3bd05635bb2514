// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>

// The plug-in's identity, available without an instance.
const char* getPluginName();        // "BrisvanV0030"
const char* getPluginBundleName();  // "BrisvanVThree"
const char* getClassIdText();       // braced VST3 class id
const char* getVendorName();        // "Orbrook Audio"
uint32_t getPluginType();           // 0: effect
const char* getVendorEmail();
const char* getVendorUrl();
