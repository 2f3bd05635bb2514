// SPDX-License-Identifier: GPL-3.0-or-later
// Bus layout and its negotiation, seen through the host interfaces.
#include "support/hostedplugin.h"

#include "pluginterfaces/base/ustring.h"
#include "pluginterfaces/vst/vstspeaker.h"

#include <gtest/gtest.h>

#include <string>

using namespace Steinberg;
using namespace Steinberg::Vst;

namespace {

std::string busName(vst3host::PluginInstance& plugin, MediaType type, BusDirection dir, int32 index)
{
    BusInfo info {};
    if (!plugin.busInfo(type, dir, index, info))
        return "<none>";
    // 129 zeroed bytes keep the text terminated even when the conversion fills all 128 characters.
    char text[129] = {};
    UString(info.name, 128).toAscii(text, 128);
    return text;
}

// Names of all audio buses in the given direction, in index order.
std::vector<std::string> audioBusNames(vst3host::PluginInstance& plugin, BusDirection dir)
{
    std::vector<std::string> names;
    for (int32 i = 0; i < plugin.busCount(kAudio, dir); ++i)
        names.push_back(busName(plugin, kAudio, dir, i));
    return names;
}

class Buses : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(loaded.ready()) << loaded.error(); }
    // gtest makes a new fixture for each test, so each test starts from a freshly loaded plugin.
    HostedPlugin loaded {BRISVAN_VST3_BUNDLE};
};

// At the start: a stereo main input with an aux side-chain input, one stereo output, one
// 16-channel event input and no event output.
TEST_F(Buses, InitialLayout)
{
    vst3host::PluginInstance& plugin = loaded.instance();
    EXPECT_EQ(audioBusNames(plugin, kInput), (std::vector<std::string> {"Stereo Input", "AuxInput"}));
    EXPECT_EQ(audioBusNames(plugin, kOutput), (std::vector<std::string> {"Stereo Output"}));
    ASSERT_EQ(plugin.busCount(kEvent, kInput), 1);
    EXPECT_EQ(plugin.busCount(kEvent, kOutput), 0);

    BusInfo info {};
    ASSERT_TRUE(plugin.busInfo(kEvent, kInput, 0, info));
    EXPECT_EQ(info.channelCount, 16);
    EXPECT_EQ(busName(plugin, kEvent, kInput, 0), "Event Input");
    ASSERT_TRUE(plugin.busInfo(kAudio, kInput, 1, info));
    EXPECT_EQ(info.busType, kAux);
    EXPECT_EQ(info.channelCount, 2);
    EXPECT_TRUE(info.flags & BusInfo::kDefaultActive);

    // There is only one audio output, so index 1 is out of range; so are index -1 and any event
    // output.
    EXPECT_EQ(plugin.component()->getBusInfo(kAudio, kOutput, 1, info), kInvalidArgument);
    EXPECT_EQ(plugin.component()->getBusInfo(kAudio, kInput, -1, info), kInvalidArgument);
    EXPECT_EQ(plugin.component()->getBusInfo(kEvent, kOutput, 0, info), kInvalidArgument);
    SpeakerArrangement arrangement = 0;
    // Index 3 is beyond the single output bus.
    EXPECT_EQ(plugin.processor()->getBusArrangement(kOutput, 3, arrangement), kInvalidArgument);
    // The aux input may be switched off; index 2 is past the two audio inputs.
    EXPECT_EQ(plugin.component()->activateBus(kAudio, kInput, 1, false), kResultTrue);
    EXPECT_EQ(plugin.component()->activateBus(kAudio, kInput, 2, true), kInvalidArgument);
}

// The names are checked only for accepted cases.
struct MainLayoutCase
{
    SpeakerArrangement input;
    SpeakerArrangement output;
    bool accepted;
    const char* inputName;
    const char* outputName;
};

TEST_F(Buses, MainLayoutsAreAcceptedOnlyAsKernelPairs)
{
    const MainLayoutCase cases[] = {
        {SpeakerArr::kMono, SpeakerArr::kMono, true, "Mono Input", "Mono Output"},
        {SpeakerArr::kMono, SpeakerArr::kStereo, true, "Mono Input", "Stereo Output"},
        {SpeakerArr::kStereo, SpeakerArr::kStereo, true, "Stereo Input", "Stereo Output"},
        // Each side is supported, the pair is not: the kernel would render silence.
        {SpeakerArr::kStereo, SpeakerArr::kMono, false, nullptr, nullptr},
        {SpeakerArr::k51, SpeakerArr::k51, false, nullptr, nullptr},
        {SpeakerArr::kEmpty, SpeakerArr::kStereo, false, nullptr, nullptr},
    };
    for (const MainLayoutCase& c : cases)
    {
        SCOPED_TRACE(std::to_string(c.input) + " -> " + std::to_string(c.output));
        vst3host::PluginInstance& plugin = loaded.instance();
        // Start from mono to mono, so that a refusal visibly keeps the buses.
        ASSERT_EQ(plugin.setMainArrangements(SpeakerArr::kMono, SpeakerArr::kMono), kResultTrue);
        // Proposes the two main layouts, and keeps the side chain as the test below checks.
        const tresult result = plugin.setMainArrangements(c.input, c.output);
        std::vector<SpeakerArrangement> inputs = plugin.arrangements(kInput);
        std::vector<SpeakerArrangement> outputs = plugin.arrangements(kOutput);
        // There is one output bus whether the pair is accepted or refused.
        ASSERT_EQ(outputs.size(), 1u);
        if (c.accepted)
        {
            EXPECT_EQ(result, kResultTrue);
            EXPECT_EQ(inputs[0], c.input);
            EXPECT_EQ(outputs[0], c.output);
            // The bus names follow the accepted layout: "Mono Input" for mono, "Stereo Input" for
            // stereo.
            EXPECT_EQ(busName(plugin, kAudio, kInput, 0), c.inputName);
            EXPECT_EQ(busName(plugin, kAudio, kOutput, 0), c.outputName);
            // Two proposed inputs keep the side-chain bus.
            EXPECT_EQ(audioBusNames(plugin, kInput).back(), "AuxInput");
        }
        else
        {
            EXPECT_EQ(result, kResultFalse);
            // A refusal leaves the mono pair set at the top of the loop.
            EXPECT_EQ(inputs[0], SpeakerArr::kMono);
            EXPECT_EQ(outputs[0], SpeakerArr::kMono);
        }
    }
}

TEST_F(Buses, OneProposedInputDropsTheSidechain)
{
    SpeakerArrangement input = SpeakerArr::kStereo;
    SpeakerArrangement output = SpeakerArr::kStereo;
    // One proposed input and one proposed output are accepted.
    ASSERT_EQ(loaded.instance().processor()->setBusArrangements(&input, 1, &output, 1), kResultTrue);
    // Only the main input is left; the side-chain bus is gone.
    EXPECT_EQ(audioBusNames(loaded.instance(), kInput), (std::vector<std::string> {"Stereo Input"}));
}

TEST_F(Buses, OtherShapesFallBackToStereo)
{
    SpeakerArrangement inputs[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    SpeakerArrangement outputs[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
    IAudioProcessor* processor = loaded.instance().processor();
    // Two outputs are not a shape the plugin takes: the call returns false, yet the buses change
    // to a stereo pair named "Stereo In" and "Stereo Out", unlike the names at the start.
    EXPECT_EQ(processor->setBusArrangements(inputs, 2, outputs, 2), kResultFalse);
    EXPECT_EQ(audioBusNames(loaded.instance(), kInput), (std::vector<std::string> {"Stereo In"}));
    EXPECT_EQ(audioBusNames(loaded.instance(), kOutput), (std::vector<std::string> {"Stereo Out"}));

    // Zero inputs are also refused in the same way.
    EXPECT_EQ(processor->setBusArrangements(nullptr, 0, outputs, 1), kResultFalse);
    // The accepted shapes with missing arrays are refused without touching anything.
    EXPECT_EQ(processor->setBusArrangements(nullptr, 1, nullptr, 1), kInvalidArgument);
    // The output names from the fallback above are unchanged.
    EXPECT_EQ(audioBusNames(loaded.instance(), kOutput), (std::vector<std::string> {"Stereo Out"}));
}

TEST_F(Buses, NotWhileActive)
{
    vst3host::PluginInstance& plugin = loaded.instance();
    // Processing runs at 48 kHz with 256-sample blocks until stopProcessing.
    ASSERT_TRUE(plugin.startProcessing(48000.0, 256));
    EXPECT_EQ(plugin.setMainArrangements(SpeakerArr::kMono, SpeakerArr::kMono), kResultFalse);
    // The input keeps its stereo layout from the start.
    EXPECT_EQ(plugin.arrangements(kInput)[0], SpeakerArr::kStereo);
    // Nor is a bus switched on or off under the audio thread's feet.
    EXPECT_EQ(plugin.component()->activateBus(kAudio, kInput, 1, false), kResultFalse);
    EXPECT_EQ(plugin.component()->activateBus(kAudio, kOutput, 0, false), kResultFalse);
    plugin.stopProcessing();
    // After processing stops, both the layout change and the bus switch are accepted again.
    EXPECT_EQ(plugin.setMainArrangements(SpeakerArr::kMono, SpeakerArr::kMono), kResultTrue);
    EXPECT_EQ(plugin.component()->activateBus(kAudio, kInput, 1, false), kResultTrue);
}

// The second proposed input is the side chain: a layout the effect takes
// there is applied, any other is refused with the buses left as they were.
TEST_F(Buses, SidechainLayoutIsAppliedOrRefused)
{
    const struct
    {
        const char* name;
        SpeakerArrangement sidechain;
        bool accepted;
    } cases[] = {{"mono", SpeakerArr::kMono, true},
                 {"stereo", SpeakerArr::kStereo, true},
                 {"5.1", SpeakerArr::k51, false},
                 {"empty", SpeakerArr::kEmpty, false}};
    IAudioProcessor* processor = loaded.instance().processor();
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        SpeakerArrangement start[2] = {SpeakerArr::kStereo, SpeakerArr::kStereo};
        SpeakerArrangement output = SpeakerArr::kStereo;
        // Each case starts from stereo main and side-chain inputs, so a refusal visibly leaves
        // stereo on both.
        ASSERT_EQ(processor->setBusArrangements(start, 2, &output, 1), kResultTrue);
        // The main input is always mono; only the side-chain layout changes from case to case.
        SpeakerArrangement inputs[2] = {SpeakerArr::kMono, c.sidechain};
        const tresult result = processor->setBusArrangements(inputs, 2, &output, 1);
        const std::vector<SpeakerArrangement> now = loaded.instance().arrangements(kInput);
        // Both input buses remain whether the proposal is accepted or not.
        ASSERT_EQ(now.size(), 2u);
        if (c.accepted)
        {
            EXPECT_EQ(result, kResultTrue);
            EXPECT_EQ(now[0], SpeakerArr::kMono);
            EXPECT_EQ(now[1], c.sidechain);
        }
        else
        {
            EXPECT_EQ(result, kResultFalse);
            EXPECT_EQ(now[0], SpeakerArr::kStereo);
            EXPECT_EQ(now[1], SpeakerArr::kStereo);
        }
    }
}

} // namespace
