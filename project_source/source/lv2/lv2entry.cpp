// SPDX-License-Identifier: GPL-3.0-or-later
// The binary's entry point: one descriptor per layout, all three over the
// same instance class. No exception leaves a host call.
#include "lv2instance.h"

#include <cstring>

namespace BrisvanLv2 {

namespace {

Lv2Instance* instanceOf(LV2_Handle handle) {
    return static_cast<Lv2Instance*>(handle);
}

// Each layout gets its own instantiation, so the layout is fixed by which descriptor the host
// picked.
template <uint32_t Layout>
LV2_Handle instantiate(const LV2_Descriptor*, double sampleRate, const char*,
                       const LV2_Feature* const* features) {
    // A null handle from a refused rate or a failed allocation tells the host that instantiation
    // failed.
    return Lv2Instance::create(kLayouts[Layout], sampleRate, features);
}

void connectPort(LV2_Handle handle, uint32_t port, void* data) {
    instanceOf(handle)->connectPort(port, data);
}

// activate() returns nothing to the host, so a failure here is swallowed and the instance keeps
// its previous state.
void activate(LV2_Handle handle) {
    try {
        instanceOf(handle)->activate();
    } catch (...) {
    }
}

void run(LV2_Handle handle, uint32_t frames) {
    instanceOf(handle)->run(frames);
}

// Nothing needs undoing here, because activate() resets the kernel afresh each time.
void deactivate(LV2_Handle) {}

// Frees the instance made by create(); the handle must not be used after this.
void cleanup(LV2_Handle handle) {
    delete instanceOf(handle);
}

// The flags and features arguments are ignored; any exception becomes LV2_STATE_ERR_UNKNOWN rather
// than leaving the host call.
LV2_State_Status save(LV2_Handle handle, LV2_State_Store_Function store, LV2_State_Handle state,
                      uint32_t, const LV2_Feature* const*) {
    try {
        return instanceOf(handle)->save(store, state);
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

LV2_State_Status restore(LV2_Handle handle, LV2_State_Retrieve_Function retrieve,
                         LV2_State_Handle state, uint32_t, const LV2_Feature* const*) {
    try {
        return instanceOf(handle)->restore(retrieve, state);
    } catch (...) {
        return LV2_STATE_ERR_UNKNOWN;
    }
}

// Only the state interface is offered; a null or any other URI gets null. The static struct lives
// as long as the module, so the returned pointer stays valid.
const void* extensionData(const char* uri) {
    static const LV2_State_Interface stateInterface = {save, restore};
    if (uri && std::strcmp(uri, LV2_STATE__interface) == 0)
        return &stateInterface;
    return nullptr;
}

template <uint32_t Layout>
constexpr LV2_Descriptor descriptorOf() {
    return {kLayouts[Layout].uri, instantiate<Layout>, connectPort, activate, run, deactivate,
            cleanup, extensionData};
}

// Descriptor indices 0 to 2 match kLayouts entries 0 to 2.
const LV2_Descriptor descriptors[] = {descriptorOf<0>(), descriptorOf<1>(), descriptorOf<2>()};

} // namespace

} // namespace BrisvanLv2

extern "C" LV2_SYMBOL_EXPORT const LV2_Descriptor* lv2_descriptor(uint32_t index) {
    // The count comes from the array itself, so index 3 or more returns null, which tells the host
    // the list has ended.
    constexpr uint32_t count = sizeof BrisvanLv2::descriptors / sizeof BrisvanLv2::descriptors[0];
    return index < count ? &BrisvanLv2::descriptors[index] : nullptr;
}
