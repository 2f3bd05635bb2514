// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/hostedplugin.h"

#include "hosting/process_data.h"

#include <cmath>
#include <cstring>

using namespace Steinberg;
using namespace Steinberg::Vst;

// Loads the module, finds its audio effect class, keeps its id and creates an instance. On any
// failure error_ explains why and instance_ stays null, so ready() is false.
HostedPlugin::HostedPlugin(const std::string& bundle) : host_("shell-tests")
{
    module_ = vst3host::Module::load(bundle, error_);
    if (!module_)
        return;
    vst3host::ClassEntry entry;
    if (!module_->findClass(kVstAudioEffectClass, entry)) {
        error_ = "no audio effect class";
        return;
    }
    // The class id is kept so that tests can create extra instances from the factory.
    std::memcpy(classId_, entry.cid, sizeof(TUID));
    instance_ = vst3host::PluginInstance::create(module_->factory(), classId_, &host_, error_);
}

HostedPlugin::~HostedPlugin()
{
    instance_.reset(); // before the module goes
    module_.reset();
}

std::vector<char> HostedPlugin::saveState()
{
    vst3host::MemoryStream stream;
    // Any result other than kResultOk yields an empty vector, which tests can tell apart from a
    // 154-byte state.
    if (component()->getState(&stream) != kResultOk)
        return {};
    return stream.bytes();
}

tresult HostedPlugin::loadState(const std::vector<char>& bytes)
{
    vst3host::MemoryStream stream(bytes);
    return component()->setState(&stream);
}

tresult HostedPlugin::loadComponentState(const std::vector<char>& bytes)
{
    vst3host::MemoryStream stream(bytes);
    return controller()->setComponentState(&stream);
}

std::vector<float> HostedPlugin::render(int blocks)
{
    constexpr int32 kBlock = 256;
    constexpr double kRate = 48000.0;
    constexpr double kTwoPi = 6.283185307179586;
    std::vector<float> rendered;
    // Returns empty without rendering when processing cannot start.
    if (!instance_->startProcessing(kRate, kBlock))
        return rendered;
    vst3host::HostProcessData process(instance_->channelCounts(kInput),
                                      instance_->channelCounts(kOutput), kBlock, kRate);
    int64 frame = 0;
    for (int b = 0; b < blocks; ++b) {
        process.beginBlock(kBlock);
        for (int32 i = 0; i < kBlock; ++i, ++frame) {
            // frame runs across blocks, so both tones stay continuous over block boundaries.
            const double t = static_cast<double>(frame) / kRate;
            // A missing input channel is skipped rather than written.
            if (float* left = process.input(0, 0))
                left[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 220.0 * t));
            if (float* right = process.input(0, 1))
                right[i] = static_cast<float>(0.5 * std::sin(kTwoPi * 330.0 * t));
        }
        process.updateInputSilenceFlags();
        // A failed process call returns empty, dropping the blocks rendered so far.
        if (instance_->process(process.data()) != kResultOk)
            return {};
        // Only the first two outputs are kept, left then right for each block. For example, 64
        // blocks give 64 × 2 × 256 = 32768 floats.
        for (int32 channel = 0; channel < 2; ++channel) {
            if (const float* out = process.output(0, channel))
                rendered.insert(rendered.end(), out, out + kBlock);
        }
        process.advanceTime();
    }
    instance_->stopProcessing();
    return rendered;
}

std::u16string HostedPlugin::text(ParamID id, ParamValue normalized)
{
    String128 text{};
    if (controller()->getParamStringByValue(id, normalized, text) != kResultTrue)
        return u"<none>";
    return u16(text);
}

std::u16string u16(const TChar* text)
{
    // TChar and char16_t are both 16-bit units here. The text must be null-terminated.
    return std::u16string(reinterpret_cast<const char16_t*>(text));
}

std::vector<char> makeState(const std::vector<double>& values, int16 bypass)
{
    // The build machine is little-endian, like the format.
    std::vector<char> bytes(8, 0);
    for (double value : values) {
        char raw[8];
        std::memcpy(raw, &value, 8);
        bytes.insert(bytes.end(), raw, raw + 8);
    }
    char raw[2];
    std::memcpy(raw, &bypass, 2);
    bytes.insert(bytes.end(), raw, raw + 2);
    return bytes;
}

std::vector<double> stateValues(const std::vector<char>& bytes, size_t count)
{
    // For 18 values at least 152 bytes are needed; the bypass bytes are not required.
    if (bytes.size() < 8 + count * 8)
        return {};
    std::vector<double> values(count);
    std::memcpy(values.data(), bytes.data() + 8, count * 8);
    return values;
}

namespace vst3test {

std::vector<double> stateValues(vst3host::PluginInstance& plugin)
{
    vst3host::MemoryStream stream;
    std::vector<double> values;
    if (!plugin.getState(stream))
        return values;
    const std::vector<char>& bytes = stream.bytes();
    // Reads whole doubles after the version word. From 154 bytes that is 18 values, because 152 +
    // 8 exceeds 154, so the 2-byte bypass is never read as a double.
    for (size_t at = 8; at + 8 <= bytes.size(); at += 8)
    {
        double value;
        std::memcpy(&value, bytes.data() + at, 8);
        values.push_back(value);
    }
    return values;
}

void setPlain(vst3host::PluginInstance& plugin, ParamID id, double plain)
{
    // The plain value goes through the controller's own conversion, so the plug-in's range mapping
    // applies.
    plugin.setNormalized(id, plugin.plainToNormalized(id, plain));
}

} // namespace vst3test
