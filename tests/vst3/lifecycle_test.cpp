// SPDX-License-Identifier: GPL-3.0-or-later
// The instance's life cycle as hosts really drive it, including calls out of
// order and terminate followed by initialize on the same object.
#include "support/hostedplugin.h"

#include "hosting/host_application.h"
#include "hosting/module.h"
#include "hosting/process_data.h"

#include "pluginterfaces/vst/ivstaudioprocessor.h"
#include "pluginterfaces/vst/ivstcomponent.h"
#include "pluginterfaces/vst/ivsteditcontroller.h"

#include <gtest/gtest.h>

#include <xmmintrin.h>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// A bare instance straight from the factory, not initialized.
class Lifecycle : public ::testing::Test
{
protected:
    void SetUp() override
    {
        std::string error;
        module = vst3host::Module::load(BRISVAN_VST3_BUNDLE, error);
        ASSERT_TRUE(module) << error;
        vst3host::ClassEntry entry;
        ASSERT_TRUE(module->findClass("Audio Module Class", entry));
        void* object = nullptr;
        ASSERT_EQ(module->factory()->createInstance(entry.cid, IComponent::iid, &object), kResultOk);
        component = owned(static_cast<IComponent*>(object));
        processor = FUnknownPtr<IAudioProcessor>(component);
        controller = FUnknownPtr<IEditController>(component);
        ASSERT_TRUE(processor && controller);
    }

    void TearDown() override
    {
        controller = nullptr;
        processor = nullptr;
        component = nullptr;
        module.reset();
    }

    tresult processSilence(int32 frames)
    {
        vst3host::HostProcessData io {{2, 2}, {2}, frames, 48000.0};
        io.beginBlock(frames);
        return processor->process(io.data());
    }

    vst3host::HostApplication hostApplication {"lifecycle"};
    FUnknown* host = &hostApplication;
    std::unique_ptr<vst3host::Module> module;
    IPtr<IComponent> component;
    IPtr<IAudioProcessor> processor;
    IPtr<IEditController> controller;
};

TEST_F(Lifecycle, CallsBeforeInitializeAreHarmless)
{
    EXPECT_EQ(processor->getTailSamples(), 0u);
    EXPECT_EQ(processor->getLatencySamples(), 0u);
    EXPECT_EQ(processSilence(32), kResultFalse);
    ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
    EXPECT_EQ(processor->setupProcessing(setup), kResultOk);
    EXPECT_EQ(component->setActive(true), kResultOk);
    EXPECT_EQ(component->setActive(false), kResultOk);
    EXPECT_EQ(controller->getParameterCount(), 0);
    EXPECT_EQ(component->terminate(), kResultOk);
}

TEST_F(Lifecycle, InitializeTwiceIsRefused)
{
    ASSERT_EQ(component->initialize(host), kResultOk);
    EXPECT_EQ(component->initialize(host), kResultFalse);
    EXPECT_EQ(controller->getParameterCount(), 150);
    EXPECT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(component->terminate(), kResultOk);
}

TEST_F(Lifecycle, TerminateThenInitializeStartsAfresh)
{
    for (int round = 0; round < 3; ++round)
    {
        SCOPED_TRACE(round);
        ASSERT_EQ(component->initialize(host), kResultOk);
        EXPECT_EQ(controller->getParameterCount(), 150);
        EXPECT_EQ(component->getBusCount(kAudio, kInput), 2);
        EXPECT_EQ(component->getBusCount(kEvent, kInput), 1);
        ProcessSetup setup {kRealtime, kSample32, 256, 44100.0 + round * 4800.0};
        ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
        ASSERT_EQ(component->setActive(true), kResultOk);
        EXPECT_EQ(processor->getTailSamples(), static_cast<uint32>(2.0 * setup.sampleRate));
        EXPECT_EQ(processSilence(256), kResultOk);
        ASSERT_EQ(component->setActive(false), kResultOk);
        ASSERT_EQ(component->terminate(), kResultOk);
        EXPECT_EQ(processSilence(16), kResultFalse);
        EXPECT_EQ(controller->getParameterCount(), 0);
    }
}

// The host's own floating-point modes (flush-to-zero, denormals-are-zero)
// are the same after every call its thread makes into the plug-in.
TEST_F(Lifecycle, HostFloatingPointModesStayAsTheyWere)
{
    // A host's usual modes (both off), whatever earlier tests left.
    const unsigned int saved = _mm_getcsr();
    _mm_setcsr(0x1F80);
    // The modes, without the exception flags that arithmetic sets anyway.
    auto modes = [] { return _mm_getcsr() & ~0x3Fu; };
    const unsigned int before = modes();
    ASSERT_EQ(component->initialize(host), kResultOk);
    EXPECT_EQ(modes(), before) << "after initialize";
    ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    EXPECT_EQ(processSilence(64), kResultOk);
    EXPECT_EQ(modes(), before) << "after processing";
    ASSERT_EQ(component->setActive(false), kResultOk);
    ASSERT_EQ(component->terminate(), kResultOk);
    EXPECT_EQ(modes(), before) << "after terminate";
    _mm_setcsr(saved);
}

TEST_F(Lifecycle, ReleasedWithoutTerminate)
{
    // The object owns its kernel until terminate; letting it go while still
    // initialized must not leak (the sanitizer build checks).
    ASSERT_EQ(component->initialize(host), kResultOk);
    ProcessSetup setup {kRealtime, kSample32, 256, 48000.0};
    ASSERT_EQ(processor->setupProcessing(setup), kResultOk);
    ASSERT_EQ(component->setActive(true), kResultOk);
    EXPECT_EQ(processSilence(64), kResultOk);
}

} // namespace
