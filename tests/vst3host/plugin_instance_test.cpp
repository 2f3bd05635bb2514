// SPDX-License-Identifier: GPL-3.0-or-later
// Loads the test gain module as a host does and drives it through the
// hosting library.
#include "hosting/host_application.h"
#include "hosting/memory_stream.h"
#include "hosting/module.h"
#include "hosting/plugin_instance.h"
#include "hosting/preset.h"
#include "hosting/process_data.h"

#include "pluginterfaces/vst/ivstmidicontrollers.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

// Each test gets a fresh instance of the audio-effect class of the test gain module, created with
// the fixture's host application object.
class TestGainInstance : public ::testing::Test
{
protected:
    void SetUp () override
    {
        std::string error;
        module = vst3host::Module::load (HOST_TEST_GAIN_BUNDLE, error);
        ASSERT_TRUE (module) << error;
        vst3host::ClassEntry entry;
        ASSERT_TRUE (module->findClass (kVstAudioEffectClass, entry));
        instance = vst3host::PluginInstance::create (module->factory (), entry.cid, &host, error);
        ASSERT_TRUE (instance) << error;
    }

    void TearDown () override
    {
        instance.reset ();
        module.reset ();
    }

    // Looks up a parameter by title and takes its id. Tests call it only with titles the module
    // has.
    ParamID id (const char* title) { return instance->findParameter (title).value ().id; }

    vst3host::HostApplication host;
    std::unique_ptr<vst3host::Module> module;
    std::unique_ptr<vst3host::PluginInstance> instance;
};

} // namespace

TEST (Module, ListsTheFactoryClassesWithTheirSecondInfo)
{
    std::string error;
    // A bundle path with a trailing slash still loads.
    auto module = vst3host::Module::load (HOST_TEST_GAIN_BUNDLE "/", error);
    ASSERT_TRUE (module) << error;
    // Either separator: Windows paths are built with backslashes.
    std::string binary = module->binaryPath ();
    std::replace (binary.begin (), binary.end (), '\\', '/');
    EXPECT_NE (binary.find (HOST_TEST_GAIN_BINARY_IN_BUNDLE), std::string::npos) << binary;
    auto classes = module->classes ();
    // The factory has two classes: the audio effect first and its controller second. The version,
    // subcategories and text class id come from the second class info.
    ASSERT_EQ (classes.size (), 2u);
    EXPECT_EQ (classes[0].name, "HostTestGain");
    EXPECT_EQ (classes[0].category, kVstAudioEffectClass);
    EXPECT_TRUE (classes[0].hasInfo2);
    EXPECT_EQ (classes[0].subCategories, "Fx");
    EXPECT_EQ (classes[0].version, "1.2.3");
    EXPECT_EQ (classes[0].cidText, "{1B2C3D4E-1111-2222-3333-444455556666}");
    EXPECT_EQ (classes[1].category, kVstComponentControllerClass);
}

TEST (Module, ReportsWhyAModuleDoesNotLoad)
{
    struct Case
    {
        std::string path;
        std::string reason;
    };
    // Each kind of failure has its own reason: no bundle at the path, a directory that is not a
    // bundle, an entry function that returns failure, and a binary that is not a loadable library.
    const Case cases[] = {
        {"/nonexistent/Nothing.vst3", "no such bundle"},
        {HOST_TEST_BINARY_DIR, "not a VST3 bundle"},
        {HOST_TEST_FAILING_BUNDLE, HOST_TEST_ENTRY_FUNCTION " failed"},
        {HOST_TEST_NOT_A_LIBRARY, "cannot load"},
    };
    for (const Case& c : cases)
    {
        std::string error;
        EXPECT_FALSE (vst3host::Module::load (c.path, error)) << c.path;
        EXPECT_NE (error.find (c.reason), std::string::npos) << c.path << ": " << error;
    }
}

TEST_F (TestGainInstance, ConnectsTheSeparateControllerAndSyncsItsState)
{
    EXPECT_FALSE (instance->singleComponent ());
    ASSERT_NE (instance->controller (), nullptr);
    // The component greets its peer on connect, with a message the host made.
    EXPECT_EQ (instance->normalized (id ("Connected")), 1.0);
    EXPECT_EQ (instance->normalized (id ("Gain")), 0.5);
    EXPECT_TRUE (instance->query<IMidiMapping> ());
}

TEST_F (TestGainInstance, FindsParametersByTitleCaseOrId)
{
    ASSERT_TRUE (instance->findParameter ("Gain"));
    // Title matching ignores case. Text that is not a title is read as a decimal or 0x hexadecimal
    // id, and only ids the plug-in has are found.
    EXPECT_EQ (instance->findParameter ("gAIN")->id, 1u);
    EXPECT_EQ (instance->findParameter ("3")->id, 3u);
    EXPECT_EQ (instance->findParameter ("0x2")->id, 2u);
    EXPECT_FALSE (instance->findParameter ("Volume"));
    EXPECT_FALSE (instance->findParameter ("99"));
    EXPECT_FALSE (instance->findParameter ("-1"));
    EXPECT_FALSE (instance->findParameter (""));
    // The bypass flag belongs to id 2, and no parameter has the program-change flag.
    EXPECT_EQ (instance->findParameterWithFlag (ParameterInfo::kIsBypass)->id, 2u);
    EXPECT_FALSE (instance->findParameterWithFlag (ParameterInfo::kIsProgramChange));
}

TEST_F (TestGainInstance, ConvertsValuesAndTextsThroughTheController)
{
    ParamID gain = id ("Gain"), mode = id ("Mode");
    // Both pairs fit plain = 2 × normalized: 1.5 gives 0.75, and 0.25 gives 0.5.
    EXPECT_DOUBLE_EQ (instance->plainToNormalized (gain, 1.5), 0.75);
    EXPECT_DOUBLE_EQ (instance->normalizedToPlain (gain, 0.25), 0.5);
    EXPECT_EQ (instance->valueText (mode, 1.0), "Invert");
    EXPECT_EQ (instance->valueText (mode, 0.0), "Normal");
    ParamValue value = -1;
    ASSERT_TRUE (instance->textToNormalized (mode, "Invert", value));
    EXPECT_EQ (value, 1.0);
    EXPECT_FALSE (instance->textToNormalized (mode, "Sideways", value));
    EXPECT_EQ (instance->setNormalized (gain, 0.25), kResultOk);
    EXPECT_EQ (instance->normalized (gain), 0.25);
}

TEST_F (TestGainInstance, NegotiatesMainBusArrangements)
{
    // There are two audio input buses, the second one stereo. Only the main buses are changed, so
    // the input channel counts become {1, 2}.
    EXPECT_EQ (instance->busCount (kAudio, kInput), 2);
    EXPECT_EQ (instance->busCount (kEvent, kInput), 1);
    EXPECT_EQ (instance->setMainArrangements (SpeakerArr::kMono, SpeakerArr::kStereo), kResultTrue);
    EXPECT_EQ (instance->channelCounts (kInput), (std::vector<int32> {1, 2}));
    EXPECT_EQ (instance->channelCounts (kOutput), (std::vector<int32> {2}));
    // Stereo in with mono out is refused, and the earlier stereo output arrangement stays in
    // place.
    EXPECT_NE (instance->setMainArrangements (SpeakerArr::kStereo, SpeakerArr::kMono), kResultTrue);
    EXPECT_EQ (instance->arrangements (kOutput), (std::vector<SpeakerArrangement> {SpeakerArr::kStereo}));
}

TEST_F (TestGainInstance, DeliversEveryAutomationPointOfABlockInOrder)
{
    instance->activateMainBuses ();
    ASSERT_TRUE (instance->startProcessing (48000.0, 32));
    vst3host::HostProcessData process (instance->channelCounts (kInput), instance->channelCounts (kOutput), 32);
    ASSERT_TRUE (process.beginBlock (32));
    for (int32 c = 0; c < 2; ++c)
        std::fill (process.input (0, c), process.input (0, c) + 32, 1.0f);
    ParamID gain = id ("Gain");
    // Added out of order on purpose: the queue must hand them out sorted.
    process.inputChanges ().addPoint (gain, 16, 0.75);
    process.inputChanges ().addPoint (gain, 0, 0.25);
    process.inputChanges ().addPoint (gain, 24, 0.0);
    ASSERT_EQ (instance->process (process.data ()), kResultOk);
    for (int32 s = 0; s < 32; ++s)
    {
        // The input is 1.0, so the output is the plain gain, 2 × normalized, taken from each
        // point's offset on. From 0 to 15 the gain is 0.25, giving 0.5. From 16 to 23 it is 0.75,
        // giving 1.5. From 24 on it is 0.0.
        float expected = s < 16 ? 0.5f : s < 24 ? 1.5f : 0.0f;
        EXPECT_EQ (process.output (0, 1)[s], expected) << "sample " << s;
    }
    instance->stopProcessing ();
    EXPECT_FALSE (instance->processing ());
}

TEST_F (TestGainInstance, StateAndPresetRoundTrip)
{
    vst3host::MemoryStream state;
    ASSERT_TRUE (instance->getState (state));
    // The test module's processor state is 16 bytes.
    EXPECT_EQ (state.bytes ().size (), 16u);

    // Change the processor through a parameter flush, save a preset, restore it elsewhere.
    ASSERT_TRUE (instance->startProcessing (48000.0, 64));
    vst3host::HostProcessData process (instance->channelCounts (kInput), instance->channelCounts (kOutput), 64);
    // A 0-sample block carries only parameter changes, which is enough to set the processor's gain
    // and mode.
    ASSERT_TRUE (process.beginBlock (0));
    process.inputChanges ().addPoint (id ("Gain"), 0, 0.8);
    process.inputChanges ().addPoint (id ("Mode"), 0, 1.0);
    ASSERT_EQ (instance->process (process.data ()), kResultOk);
    instance->stopProcessing ();

    vst3host::MemoryStream preset;
    std::string error;
    ASSERT_TRUE (vst3host::savePreset (*instance, preset, error)) << error;
    EXPECT_EQ (std::string (preset.bytes ().data (), 4), "VST3");

    std::string otherError;
    // A second instance of the same class starts with mode 0, so reading 1.0 after loadPreset
    // shows the preset carried the value.
    auto other = vst3host::PluginInstance::create (module->factory (), instance->classId (), &host, otherError);
    ASSERT_TRUE (other) << otherError;
    EXPECT_EQ (other->normalized (id ("Mode")), 0.0);
    preset.rewind ();
    ASSERT_TRUE (vst3host::loadPreset (*other, preset, error)) << error;
    EXPECT_DOUBLE_EQ (other->normalized (id ("Gain")), 0.8);
    EXPECT_EQ (other->normalized (id ("Mode")), 1.0);

    vst3host::MemoryStream first, second;
    ASSERT_TRUE (instance->getState (first));
    ASSERT_TRUE (other->getState (second));
    // After the load, both processors save byte-for-byte identical states.
    EXPECT_EQ (first.bytes (), second.bytes ());
}

TEST_F (TestGainInstance, RefusesBrokenOrForeignPresets)
{
    std::string error;
    vst3host::MemoryStream garbage (std::vector<char> (100, 'x'));
    EXPECT_FALSE (vst3host::loadPreset (*instance, garbage, error));
    EXPECT_NE (error.find ("not a VST3 preset"), std::string::npos) << error;

    vst3host::MemoryStream preset;
    ASSERT_TRUE (vst3host::savePreset (*instance, preset, error)) << error;
    std::vector<char> bytes = preset.bytes ();
    // Switching byte 8 between A and B always changes it, so the class id in the preset no longer
    // matches.
    bytes[8] = bytes[8] == 'A' ? 'B' : 'A'; // first digit of the class id
    vst3host::MemoryStream foreign (bytes);
    EXPECT_FALSE (vst3host::loadPreset (*instance, foreign, error));
    EXPECT_NE (error.find ("another plug-in class"), std::string::npos) << error;

    vst3host::MemoryStream shortState (std::vector<char> (4, 0));
    // A 4-byte state is shorter than the 16 bytes the processor saves, and it is refused.
    EXPECT_FALSE (instance->setState (shortState));
}

TEST_F (TestGainInstance, StopsAndTerminatesWhenDestroyedWhileProcessing)
{
    ASSERT_TRUE (instance->startProcessing (44100.0, 128));
    // Destroying the instance while it is processing must stop, deactivate, disconnect and
    // terminate it on its own; the test passes if nothing faults.
    instance.reset (); // must stop, deactivate, disconnect and terminate without a fault
    SUCCEED ();
}
