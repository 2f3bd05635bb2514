// SPDX-License-Identifier: GPL-3.0-or-later
// lv2-turtle: writes the LV2 bundle's Turtle from the plug-in kernel.
//   lv2-turtle [--version X.Y.Z] [--ui] BUNDLE_FOLDER   manifest.ttl, brisvan.ttl, presets.ttl
//   lv2-turtle --port-reference                            the ports as Markdown (docs/lv2-ports.md)
#include "turtlewriter.h"

#include "pluginkernel/plugincore.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

namespace {

// Prints both usage forms to stderr and returns 2, which main passes on as its exit status.
int usage() {
    std::fprintf(stderr, "usage: lv2-turtle [--version X.Y.Z] [--ui] BUNDLE_FOLDER\n"
                         "       lv2-turtle --port-reference\n");
    return 2;
}

// "1.2.3" as the minor and micro version; the major version is the URI's.
bool parseVersion(const std::string& text, BundleOptions& options) {
    int major = 0;
    char end = 0;
    // Exactly three integers with nothing after them are accepted. "1.2" scans 2 fields and
    // "1.2.3b" scans 4 (end catches the extra character), so both are refused. The major number is
    // read only to be discarded.
    return std::sscanf(text.c_str(), "%d.%d.%d%c", &major, &options.minorVersion,
                       &options.microVersion, &end) == 3 &&
           options.minorVersion >= 0 && options.microVersion >= 0;
}

bool writeFile(const std::string& path, const std::function<void(std::ostream&)>& write) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    write(out);
    out.close();
    // This check after close catches both a file that could not be opened and a failed write,
    // since writing to an unopened stream only sets its error state.
    if (!out) {
        std::fprintf(stderr, "lv2-turtle: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BundleOptions options;
    std::string folder;
    bool portReference = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (argument == "--version" && i + 1 < argc) {
            if (!parseVersion(argv[++i], options))
                return usage();
        } else if (argument == "--ui") {
            options.withUi = true;
        } else if (argument == "--port-reference") {
            portReference = true;
        } else if (folder.empty() && argument.rfind("--", 0) != 0) {
            folder = argument;
        } else {
            return usage();
        }
    }
    // Exactly one mode is allowed: a folder given together with --port-reference, or neither of
    // them, is refused.
    if (portReference == !folder.empty())
        return usage();

    const PluginCore kernel;
    if (portReference) {
        writePortReference(kernel, std::cout);
        return std::cout ? 0 : 1;
    }
    // The && chain stops at the first file that fails, leaving the later files unwritten.
    const bool written =
        writeFile(folder + "/manifest.ttl", [&](std::ostream& out) { writeManifest(kernel, options, out); }) &&
        writeFile(folder + "/brisvan.ttl",
                  [&](std::ostream& out) { writePluginDescription(kernel, options, out); }) &&
        writeFile(folder + "/presets.ttl", [&](std::ostream& out) { writePresets(kernel, out); });
    return written ? 0 : 1;
}
