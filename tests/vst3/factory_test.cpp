// SPDX-License-Identifier: GPL-3.0-or-later
// The module's exports, entry reference count, factory and class info, seen
// through the platform's loader as a host sees them.
#include "support/modulebinary.h"

#include "pluginterfaces/base/funknown.h"
#include "pluginterfaces/base/ipluginbase.h"
#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace Steinberg;

namespace {

using PlainEntryFunction = bool (*)();
using FactoryFunction = IPluginFactory* (PLUGIN_API*)();

// The module opened and entered as a host does.
class ModuleFixture : public ::testing::Test
{
protected:
    // Each test starts with the module open, its three exports resolved and one entry made through
    // binary.enter().
    void SetUp() override
    {
        ASSERT_TRUE(binary.isOpen()) << binary.error();
        initDll = binary.function<PlainEntryFunction>("InitDll");
        exitDll = binary.function<PlainEntryFunction>("ExitDll");
        getFactory = binary.function<FactoryFunction>("GetPluginFactory");
        // A missing export fails SetUp before enter() is tried.
        ASSERT_TRUE(initDll && exitDll && getFactory);
        ASSERT_TRUE(binary.enter());
        // Set only after enter() succeeded; gtest runs TearDown even when SetUp stops early, so
        // TearDown leaves only an entry that was made.
        entered = true;
    }

    void TearDown() override
    {
        if (entered)
        {
            EXPECT_TRUE(binary.leave());
        }
    }

    ModuleBinary binary {BRISVAN_VST3_MODULE_FILE};
    bool entered = false;
    PlainEntryFunction initDll = nullptr;
    PlainEntryFunction exitDll = nullptr;
    FactoryFunction getFactory = nullptr;
};

TEST_F(ModuleFixture, InitDllAndExitDllAreReferenceCounted)
{
    // Two more entries and two exits leave the count at the fixture's one entry.
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(initDll());
    EXPECT_TRUE(exitDll());
    EXPECT_TRUE(exitDll());
    // The fixture's own entry is still outstanding; one more exit than
    // entries is refused instead of driving the count below zero.
    EXPECT_TRUE(binary.leave());
    // With the count at zero a further ExitDll returns false.
    EXPECT_FALSE(exitDll());
    // Restores one entry so that TearDown's leave() has one to close.
    EXPECT_TRUE(initDll());
}

TEST_F(ModuleFixture, FactoryIsOneSharedObject)
{
    // Both calls return the same object and each adds a reference, so second is released once and
    // first is still held.
    IPluginFactory* first = getFactory();
    IPluginFactory* second = getFactory();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, second);
    second->release();

    IPluginFactory3* factory3 = nullptr;
    // queryInterface adds a reference of its own, released right after.
    EXPECT_EQ(first->queryInterface(IPluginFactory3::iid, reinterpret_cast<void**>(&factory3)),
              kResultOk);
    ASSERT_NE(factory3, nullptr);
    factory3->release();
    first->release();

    // After the last release a new factory is made on demand.
    IPluginFactory* again = getFactory();
    ASSERT_NE(again, nullptr);
    PFactoryInfo info;
    // The recreated factory answers as before.
    EXPECT_EQ(again->getFactoryInfo(&info), kResultOk);
    again->release();
}

TEST_F(ModuleFixture, FactoryAndClassInfo)
{
    IPluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);

    PFactoryInfo factoryInfo;
    ASSERT_EQ(factory->getFactoryInfo(&factoryInfo), kResultOk);
    EXPECT_STREQ(factoryInfo.vendor, "Orbrook Audio");
    EXPECT_EQ(factoryInfo.flags, PFactoryInfo::kUnicode);
    // url and email are only required to be non-empty.
    EXPECT_GT(std::strlen(factoryInfo.url), 0u);
    EXPECT_GT(std::strlen(factoryInfo.email), 0u);

    ASSERT_EQ(factory->countClasses(), 1);
    IPluginFactory2* factory2 = nullptr;
    ASSERT_EQ(factory->queryInterface(IPluginFactory2::iid, reinterpret_cast<void**>(&factory2)),
              kResultOk);
    PClassInfo2 info;
    ASSERT_EQ(factory2->getClassInfo2(0, &info), kResultOk);
    EXPECT_STREQ(info.category, "Audio Module Class");
    EXPECT_STREQ(info.name, "BrisvanV0030");
    EXPECT_STREQ(info.subCategories, "Fx");
    // The class leaves its own vendor empty; only the factory info names one.
    EXPECT_STREQ(info.vendor, "");
    EXPECT_STREQ(info.version, "1.0.0.001");
    EXPECT_STREQ(info.sdkVersion, "VST 3.7.2");
    EXPECT_EQ(info.classFlags, 0u);
    EXPECT_EQ(info.cardinality, PClassInfo::kManyInstances);

    // The four 32-bit words of the id are those of the registry text, the
    // same on every platform.
    FUID id = FUID::fromTUID(info.cid);
    EXPECT_EQ(id.getLong1(), 0xc41e9d07u);
    EXPECT_EQ(id.getLong2(), 0x5b2a3e68u);
    EXPECT_EQ(id.getLong3(), 0x8f1d92a0u);
    EXPECT_EQ(id.getLong4(), 0x7b3c5e14u);

    PClassInfo plain;
    ASSERT_EQ(factory->getClassInfo(0, &plain), kResultOk);
    // The plain and the extended class info give the same id.
    EXPECT_EQ(std::memcmp(plain.cid, info.cid, sizeof(TUID)), 0);
    // Index 1 is past the one class and -1 is negative; both give kInvalidArgument.
    EXPECT_EQ(factory->getClassInfo(1, &plain), kInvalidArgument);
    EXPECT_EQ(factory2->getClassInfo2(-1, &info), kInvalidArgument);
    factory2->release();
    factory->release();
}

TEST_F(ModuleFixture, CreatesInstancesOnlyOfItsClass)
{
    IPluginFactory* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    PClassInfo info;
    ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);

    void* object = nullptr;
    ASSERT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, &object), kResultOk);
    auto* component = static_cast<Vst::IComponent*>(object);
    Vst::IAudioProcessor* processor = nullptr;
    Vst::IEditController* controller = nullptr;
    // Processor and controller are queried from the component itself, each query adding a
    // reference that is released below.
    EXPECT_EQ(component->queryInterface(Vst::IAudioProcessor::iid, reinterpret_cast<void**>(&processor)), kResultOk);
    EXPECT_EQ(component->queryInterface(Vst::IEditController::iid, reinterpret_cast<void**>(&controller)), kResultOk);
    // Released only if the query succeeded, so a failed query leaves nothing to clean up.
    if (processor)
        processor->release();
    if (controller)
        controller->release();
    component->release();

    TUID otherClass = {};
    // A non-null marker shows that a refused createInstance clears the out pointer.
    object = reinterpret_cast<void*>(1);
    EXPECT_EQ(factory->createInstance(otherClass, Vst::IComponent::iid, &object), kNoInterface);
    EXPECT_EQ(object, nullptr);
    // A null out pointer is refused as an invalid argument.
    EXPECT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, nullptr), kInvalidArgument);
    factory->release();
}

TEST(ModuleLoading, LoadScanAndUnloadRepeatedly)
{
    // Hosts scan a module, unload it and load it again in one process.
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ModuleBinary binary(BRISVAN_VST3_MODULE_FILE);
        ASSERT_TRUE(binary.isOpen()) << binary.error();
        auto getFactory = binary.function<FactoryFunction>("GetPluginFactory");
        ASSERT_TRUE(getFactory);
        ASSERT_TRUE(binary.enter());
        IPluginFactory* factory = getFactory();
        ASSERT_NE(factory, nullptr);
        PClassInfo info;
        ASSERT_EQ(factory->getClassInfo(0, &info), kResultOk);
        void* object = nullptr;
        ASSERT_EQ(factory->createInstance(info.cid, Vst::IComponent::iid, &object), kResultOk);
        static_cast<Vst::IComponent*>(object)->release();
        factory->release();
        EXPECT_TRUE(binary.leave());
        EXPECT_TRUE(binary.close());
    }
}

} // namespace
