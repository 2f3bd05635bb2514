// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <lilv/lilv.h>

#include "lv2/log/log.h"
#include "lv2/urid/urid.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

// A small LV2 host over lilv: it finds the built bundle the way hosts do
// (through LV2_PATH, set to a folder holding only the built bundle, and the
// system's LV2 folder with the specifications)
// and offers urid:map, urid:unmap and log:log, whose messages it keeps.
class LilvHost {
public:
    LilvHost();
    ~LilvHost();
    LilvHost(const LilvHost&) = delete;
    LilvHost& operator=(const LilvHost&) = delete;

    LilvWorld* world() const { return world_; }
    // The plug-in with this URI, or null.
    const LilvPlugin* plugin(const char* uri) const;
    // A URI node owned by the host.
    const LilvNode* node(const char* uri);

    LV2_URID map(const char* uri);
    LV2_URID_Map* mapFeature() { return &map_; }
    const LV2_Feature* const* features() const { return features_; }
    // The features without log:log.
    const LV2_Feature* const* featuresWithoutLog() const { return featuresWithoutLog_; }
    const std::vector<std::string>& logMessages() const { return messages_; }

private:
    static LV2_URID mapUri(LV2_URID_Map_Handle handle, const char* uri);
    static const char* unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid);
    static int logPrintf(LV2_Log_Handle handle, LV2_URID type, const char* format, ...);
    static int logVprintf(LV2_Log_Handle handle, LV2_URID type, const char* format, va_list args);

    LilvWorld* world_ = nullptr;
    std::map<std::string, LilvNode*> nodes_;
    std::map<std::string, LV2_URID> urids_;
    std::vector<std::string> uris_;
    std::vector<std::string> messages_;
    LV2_URID_Map map_{};
    LV2_URID_Unmap unmap_{};
    LV2_Log_Log log_{};
    LV2_Feature mapFeature_{};
    LV2_Feature unmapFeature_{};
    LV2_Feature logFeature_{};
    const LV2_Feature* features_[4] = {};
    const LV2_Feature* featuresWithoutLog_[3] = {};
};

// One instance with its port buffers: the control ports start at their
// defaults, the audio ports hold maxFrames samples each.
class LilvRunner {
public:
    LilvRunner(LilvHost& host, const LilvPlugin* plugin, double sampleRate, uint32_t maxFrames);
    ~LilvRunner();
    LilvRunner(const LilvRunner&) = delete;
    LilvRunner& operator=(const LilvRunner&) = delete;

    // Null when the plug-in refused to instantiate.
    LilvInstance* instance() const { return instance_; }
    float& control(uint32_t port) { return controls_[port]; }
    float* input(uint32_t channel) { return inputs_[channel].data(); }
    float* output(uint32_t channel) { return outputs_[channel].data(); }
    uint32_t inputCount() const { return static_cast<uint32_t>(inputs_.size()); }
    uint32_t outputCount() const { return static_cast<uint32_t>(outputs_.size()); }
    void run(uint32_t frames) { lilv_instance_run(instance_, frames); }

private:
    LilvInstance* instance_ = nullptr;
    std::vector<float> controls_;
    std::vector<std::vector<float>> inputs_;
    std::vector<std::vector<float>> outputs_;
    bool active_ = false;
};
