// SPDX-License-Identifier: GPL-3.0-or-later
#include "lv2instance.h"

#include <cstring>

#include "portsymbol.h"

#include "pluginkernel/pluginbase.h"
#include "pluginkernel/restoredvalue.h"

#include "lv2/atom/atom.h"

// The saved state: one atom:Double per kernel parameter under the key
// <http://orbrook.audio/plugins/brisvan#SYMBOL>, and the format's version
// under #stateVersion (atom:Int). The host's bypass is a port and is not in
// it. A key that is missing restores the parameter's default, so that a
// state saved before a parameter existed plays as it did then.

namespace BrisvanLv2 {

namespace {

constexpr const char* kStateKeyPrefix = "http://orbrook.audio/plugins/brisvan#";

} // namespace

std::string stateKeyUri(const std::string& symbol) {
    return kStateKeyPrefix + symbol;
}

void Lv2Instance::mapStateKeys(LV2_URID_Map* map) {
    if (!map)
        return;
    const auto& registry = kernel->registry;
    for (uint32_t i = 0; i < kParameterPortCount && i < registry.size(); ++i) {
        if (registry[i])
            stateKeys[i] = map->map(map->handle, stateKeyUri(portSymbol(registry[i]->controlName)).c_str());
    }
    stateVersionKey = map->map(map->handle, kStateVersionUri);
    atomDouble = map->map(map->handle, LV2_ATOM__Double);
    atomFloat = map->map(map->handle, LV2_ATOM__Float);
    atomInt = map->map(map->handle, LV2_ATOM__Int);
    atomLong = map->map(map->handle, LV2_ATOM__Long);
}

LV2_State_Status Lv2Instance::save(LV2_State_Store_Function store, LV2_State_Handle handle) {
    if (!store)
        return LV2_STATE_ERR_UNKNOWN;
    if (!stateVersionKey)
        return LV2_STATE_ERR_NO_FEATURE;
    const int32_t version = kStateVersion;
    const uint32_t flags = LV2_STATE_IS_POD | LV2_STATE_IS_PORTABLE;
    LV2_State_Status status = store(handle, stateVersionKey, &version, sizeof version, atomInt, flags);
    const auto& registry = kernel->registry;
    for (uint32_t i = 0; i < kParameterPortCount && i < registry.size(); ++i) {
        if (status != LV2_STATE_SUCCESS)
            break;
        if (!registry[i] || !stateKeys[i])
            continue;
        const double value = static_cast<double>(registry[i]->getValue());
        status = store(handle, stateKeys[i], &value, sizeof value, atomDouble, flags);
    }
    return status;
}

namespace {

// A stored number of any of the atom types a hand-made or foreign state may
// use; false for another type or a wrong size.
bool storedNumber(const void* data, size_t size, uint32_t type, const LV2_URID types[4],
                  double& number) {
    if (!data)
        return false;
    if (type == types[0] && size == sizeof(double)) {
        std::memcpy(&number, data, sizeof(double));
        return true;
    }
    if (type == types[1] && size == sizeof(float)) {
        float value;
        std::memcpy(&value, data, sizeof value);
        number = static_cast<double>(value);
        return true;
    }
    if (type == types[2] && size == sizeof(int32_t)) {
        int32_t value;
        std::memcpy(&value, data, sizeof value);
        number = static_cast<double>(value);
        return true;
    }
    if (type == types[3] && size == sizeof(int64_t)) {
        int64_t value;
        std::memcpy(&value, data, sizeof value);
        number = static_cast<double>(value);
        return true;
    }
    return false;
}

} // namespace

LV2_State_Status Lv2Instance::restore(LV2_State_Retrieve_Function retrieve, LV2_State_Handle handle) {
    if (!retrieve)
        return LV2_STATE_ERR_UNKNOWN;
    if (!stateVersionKey)
        return LV2_STATE_ERR_NO_FEATURE;
    const LV2_URID types[4] = {atomDouble, atomFloat, atomInt, atomLong};
    size_t size = 0;
    uint32_t type = 0;
    uint32_t flags = 0;
    // A state without a version is taken as this version's; one of a later
    // version may mean its values differently and is refused whole.
    double version = kStateVersion;
    const void* stored = retrieve(handle, stateVersionKey, &size, &type, &flags);
    if (stored && (!storedNumber(stored, size, type, types, version) || version > kStateVersion))
        return LV2_STATE_ERR_BAD_TYPE;

    // Read whole before anything is applied.
    const auto& registry = kernel->registry;
    double values[kParameterPortCount] = {};
    for (uint32_t i = 0; i < kParameterPortCount && i < registry.size(); ++i) {
        if (!registry[i])
            continue;
        double value = registry[i]->defaultValue;
        stored = retrieve(handle, stateKeys[i], &size, &type, &flags);
        if (stored)
            storedNumber(stored, size, type, types, value);
        values[i] = restoredValue(*registry[i], value);
    }
    // One set: the audio thread takes all of these values or none.
    ParameterSetWrite write(*kernel);
    for (uint32_t i = 0; i < kParameterPortCount && i < registry.size(); ++i) {
        // Straight into the current value, past any smoothing target: a
        // restored session starts where it was saved.
        if (registry[i])
            registry[i]->setValue(static_cast<float>(values[i]));
    }
    return LV2_STATE_SUCCESS;
}

} // namespace BrisvanLv2
