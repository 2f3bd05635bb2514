// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <ostream>
#include <string>

class PluginBase;

// The LV2 bundle's Turtle, written from the kernel's parameter registry.
struct BundleOptions {
    int minorVersion = 0;
    int microVersion = 0;
    // Whether the bundle carries the editor as an LV2 UI.
    bool withUi = false;
};

// manifest.ttl: the plug-ins, the presets and the UI, each with the file
// that describes it.
void writeManifest(const PluginBase& kernel, const BundleOptions& options, std::ostream& out);
// brisvan.ttl: the three plug-ins and their ports.
void writePluginDescription(const PluginBase& kernel, const BundleOptions& options, std::ostream& out);
// presets.ttl: the kernel's presets as LV2 presets of all three plug-ins.
void writePresets(const PluginBase& kernel, std::ostream& out);
// The ports as a Markdown document (docs/lv2-ports.md).
void writePortReference(const PluginBase& kernel, std::ostream& out);

// A preset's URI, made from its name.
std::string presetUri(const std::string& presetName);
