// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/plugindescription.h"

// Each getter returns a string literal, so the pointer stays valid for the whole program and
// callers must neither free nor change it.
const char* getPluginName() { return "BrisvanV0030"; }
const char* getPluginBundleName() { return "BrisvanVThree"; }
const char* getClassIdText() { return "{c41e9d07-5b2a-3e68-8f1d-92a07b3c5e14}"; }
const char* getVendorName() { return "Orbrook Audio"; }
uint32_t getPluginType() { return 0; }
const char* getVendorEmail() { return "support@orbrook-audio.example"; }
const char* getVendorUrl() { return "https://orbrook-audio.example"; }
