// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lv2ports.h"

#include "lv2/core/lv2.h"
#include "lv2/state/state.h"
#include "lv2/urid/urid.h"

class PluginBase;

namespace BrisvanLv2 {

// One plug-in instance as an LV2 host drives it: the kernel, the host's port
// buffers and the host's bypass. Port values are read at the start of each
// run() and handed to the kernel like automation at the block's first frame.
class Lv2Instance {
public:
    // A new instance for this layout, or null with the reason logged through
    // the host's log (when it offers one): a sample rate the kernel refuses,
    // or no memory.
    static Lv2Instance* create(const AudioLayout& layout, double sampleRate, const char* bundlePath,
                               const LV2_Feature* const* features);
    ~Lv2Instance();
    Lv2Instance(const Lv2Instance&) = delete;
    Lv2Instance& operator=(const Lv2Instance&) = delete;

    void connectPort(uint32_t port, void* data);
    void activate();
    // Any frame count, 0 included; unconnected ports read as absent.
    void run(uint32_t frames);

    // The state interface (lv2state.cpp): every parameter's value under its
    // port symbol, and the format's version.
    LV2_State_Status save(LV2_State_Store_Function store, LV2_State_Handle handle);
    LV2_State_Status restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle);

    PluginBase& getKernel() const { return *kernel; }

private:
    Lv2Instance(const AudioLayout& layout, std::unique_ptr<PluginBase> kernel, double sampleRate);
    void mapStateKeys(LV2_URID_Map* map);
    void applyPortValues();

    const AudioLayout layout;
    std::unique_ptr<PluginBase> kernel;
    double sampleRate;

    const float* parameterPorts[kParameterPortCount] = {};
    // The port values the kernel has taken; a port is handed on when its
    // value differs, so that a restored state holds until the host moves
    // a control.
    float appliedPortValues[kParameterPortCount] = {};
    bool portValuesApplied[kParameterPortCount] = {};
    // Whether every connected port's value has been handed on once.
    bool portsSettled = false;
    const float* enabledPort = nullptr;
    const float* inputs[2] = {};
    float* outputs[2] = {};
    // Whether run() passed the last block by in bypass; the audio thread's own.
    bool bypassedLastBlock = false;

    // URIDs of the state's keys and types; 0 without the host's urid:map.
    LV2_URID stateKeys[kParameterPortCount] = {};
    LV2_URID stateVersionKey = 0;
    LV2_URID atomDouble = 0;
    LV2_URID atomFloat = 0;
    LV2_URID atomInt = 0;
    LV2_URID atomLong = 0;
};

// The URI of the state key under which a parameter is saved.
std::string stateKeyUri(const std::string& symbol);
constexpr const char* kStateVersionUri = "http://orbrook.audio/plugins/brisvan#stateVersion";
// Version of the saved state's format; a state of a later version is refused.
constexpr int32_t kStateVersion = 1;

} // namespace BrisvanLv2
