// SPDX-License-Identifier: GPL-3.0-or-later
// The folder handed to the kernel: the module's path without its file name
// and without the bundle's inner folders, for either platform's separator.
#include "modulepath.h"

#include <gtest/gtest.h>

using Steinberg::Vst::Oriel::stripModulePath;

namespace {

TEST(ModulePath, BundleFoldersAreStripped)
{
    const struct
    {
        const char* path;
        char separator;
        const char* architecture;
        const char* folder;
    } cases[] = {
        {"/home/ann/.vst3/BrisvanVThree.vst3/Contents/x86_64-linux/BrisvanVThree.so", '/',
         "x86_64-linux", "/home/ann/.vst3"},
        {"C:\\Program Files\\Common Files\\VST3\\BrisvanVThree.vst3\\Contents\\x86_64-win\\BrisvanVThree.vst3",
         '\\', "x86_64-win", "C:\\Program Files\\Common Files\\VST3"},
        // Outside a bundle: the module's own folder.
        {"/opt/plugins/BrisvanVThree.so", '/', "x86_64-linux", "/opt/plugins"},
        // Another bundle's layout is left alone.
        {"/p/Other.vst3/Contents/x86_64-linux/BrisvanVThree.so", '/', "x86_64-linux",
         "/p/Other.vst3/Contents/x86_64-linux"},
        // Only the first occurrence goes.
        {"/a/BrisvanVThree.vst3/Contents/x86_64-linux/b/BrisvanVThree.vst3/Contents/x86_64-linux/m.so",
         '/', "x86_64-linux", "/a/b/BrisvanVThree.vst3/Contents/x86_64-linux"},
        // No separator at all: nothing to go on.
        {"BrisvanVThree.so", '/', "x86_64-linux", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(stripModulePath(c.path, "BrisvanVThree", c.separator, c.architecture), c.folder)
            << c.path;
}

} // namespace
