// SPDX-License-Identifier: GPL-3.0-or-later
// Linux hosts call ModuleEntry and ModuleExit; some older ones InitDll and
// ExitDll. Both pairs share one reference count.
#include "support/modulebinary.h"

#include <gtest/gtest.h>

namespace {

TEST(ModuleEntry, AllEntryPointsShareOneReferenceCount)
{
    ModuleBinary binary(BRISVAN_VST3_MODULE_FILE);
    ASSERT_TRUE(binary.isOpen()) << binary.error();
    auto initDll = binary.function<bool (*)()>("InitDll");
    auto exitDll = binary.function<bool (*)()>("ExitDll");
    ASSERT_TRUE(initDll && exitDll);

    ASSERT_TRUE(binary.enter()); // ModuleEntry
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(binary.enter());
    EXPECT_TRUE(exitDll());
    EXPECT_TRUE(binary.leave()); // ModuleExit
    EXPECT_TRUE(binary.leave());
    EXPECT_FALSE(binary.leave());
    EXPECT_FALSE(exitDll());
}

} // namespace
