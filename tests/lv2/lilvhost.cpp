// SPDX-License-Identifier: GPL-3.0-or-later
#include "lilvhost.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

// Sets up a small LV2 host over lilv and runs single plug-in instances for the tests. LilvHost
// loads the world from a fixed search path and keeps URI nodes and a URID table. It hands out
// urid:map, urid:unmap and log:log features whose callbacks find the host again through the
// handle, set to this. LilvRunner instantiates a plug-in with those features and gives each port a
// buffer of its own. It connects all ports before activating; its destructor deactivates and frees
// the instance. The features handed to an instance point into the host's own members.
LilvHost::LilvHost() {
    // Only the build's bundle and the LV2 specifications, never a bundle a
    // user installed.
    setenv("LV2_PATH", BRISVAN_LV2_PATH ":/usr/lib/lv2", 1);
    world_ = lilv_world_new();
    // lilv_world_load_all reads LV2_PATH, so the variable must be set before this call, and the
    // last argument 1 overwrites any value already in the environment.
    lilv_world_load_all(world_);

    // Each callback gets this host back as its handle; with copying deleted, no copy can hold
    // these structs pointing at another object.
    map_ = {this, mapUri};
    unmap_ = {this, unmapUrid};
    log_ = {this, logPrintf, logVprintf};
    mapFeature_ = {LV2_URID__map, &map_};
    unmapFeature_ = {LV2_URID__unmap, &unmap_};
    logFeature_ = {LV2_LOG__log, &log_};
    // features_ has four slots and featuresWithoutLog_ three, so the slot left null after the set
    // ones ends each list, as LV2 feature arrays are null-terminated.
    features_[0] = &mapFeature_;
    features_[1] = &unmapFeature_;
    features_[2] = &logFeature_;
    featuresWithoutLog_[0] = &mapFeature_;
    featuresWithoutLog_[1] = &unmapFeature_;
}

LilvHost::~LilvHost() {
    for (auto& entry : nodes_)
        lilv_node_free(entry.second);
    lilv_world_free(world_);
}

const LilvPlugin* LilvHost::plugin(const char* uri) const {
    LilvNode* node = lilv_new_uri(world_, uri);
    const LilvPlugin* found = lilv_plugins_get_by_uri(lilv_world_get_all_plugins(world_), node);
    // Only the lookup node is freed; the plug-in found belongs to the world.
    lilv_node_free(node);
    return found;
}

const LilvNode* LilvHost::node(const char* uri) {
    // operator[] inserts a null pointer for an unseen URI, so the first call creates the node and
    // later calls return that same node until the destructor frees it.
    LilvNode*& node = nodes_[uri];
    if (!node)
        node = lilv_new_uri(world_, uri);
    return node;
}

LV2_URID LilvHost::map(const char* uri) {
    auto found = urids_.find(uri);
    if (found != urids_.end())
        return found->second;
    uris_.push_back(uri);
    // URIDs count from 1 in order of first request: the first URI gets 1, the second 2, and 0 is
    // never handed out. A repeated URI returns its stored number above.
    const auto urid = static_cast<LV2_URID>(uris_.size());
    urids_[uri] = urid;
    return urid;
}

LV2_URID LilvHost::mapUri(LV2_URID_Map_Handle handle, const char* uri) {
    return static_cast<LilvHost*>(handle)->map(uri);
}

const char* LilvHost::unmapUrid(LV2_URID_Unmap_Handle handle, LV2_URID urid) {
    auto* host = static_cast<LilvHost*>(handle);
    // URID n names uris_[n - 1]; 0 or anything above the mapped count yields null.
    return urid > 0 && urid <= host->uris_.size() ? host->uris_[urid - 1].c_str() : nullptr;
}

int LilvHost::logPrintf(LV2_Log_Handle handle, LV2_URID type, const char* format, ...) {
    va_list args;
    va_start(args, format);
    const int written = logVprintf(handle, type, format, args);
    va_end(args);
    return written;
}

int LilvHost::logVprintf(LV2_Log_Handle handle, LV2_URID, const char* format, va_list args) {
    char text[1024];
    // A message longer than 1023 characters is cut in the copy kept, while the count returned is
    // the full formatted length.
    const int written = std::vsnprintf(text, sizeof text, format, args);
    static_cast<LilvHost*>(handle)->messages_.push_back(text);
    return written;
}

LilvRunner::LilvRunner(LilvHost& host, const LilvPlugin* plugin, double sampleRate,
                       uint32_t maxFrames) {
    // On failure the runner stays empty: no buffers, no activation, and instance() reports null.
    instance_ = lilv_plugin_instantiate(plugin, sampleRate, host.features());
    if (!instance_)
        return;
    const uint32_t ports = lilv_plugin_get_num_ports(plugin);
    // controls_ has a slot for every port, audio ones included, so control() takes a port index;
    // it is never resized afterwards, which keeps the connected addresses valid.
    controls_.assign(ports, 0.0f);
    std::vector<float> defaults(ports);
    lilv_plugin_get_port_ranges_float(plugin, nullptr, nullptr, defaults.data());
    const LilvNode* audio = host.node(LILV_URI_AUDIO_PORT);
    const LilvNode* inputClass = host.node(LILV_URI_INPUT_PORT);
    for (uint32_t p = 0; p < ports; ++p) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        if (!lilv_port_is_a(plugin, port, audio)) {
            controls_[p] = defaults[p];
            lilv_instance_connect_port(instance_, p, &controls_[p]);
            continue;
        }
        // Buffers are added in port order, inputs and outputs counted separately, so input(0) is
        // the lowest-numbered audio input port.
        auto& buffers = lilv_port_is_a(plugin, port, inputClass) ? inputs_ : outputs_;
        buffers.emplace_back(maxFrames, 0.0f);
    }
    uint32_t in = 0;
    uint32_t out = 0;
    // Audio ports are connected in a second pass, once inputs_ and outputs_ hold every buffer; in
    // and out walk them in the same port order the first pass filled them.
    for (uint32_t p = 0; p < ports; ++p) {
        const LilvPort* port = lilv_plugin_get_port_by_index(plugin, p);
        if (!lilv_port_is_a(plugin, port, audio))
            continue;
        void* buffer = lilv_port_is_a(plugin, port, inputClass) ? static_cast<void*>(inputs_[in++].data())
                                                                : static_cast<void*>(outputs_[out++].data());
        lilv_instance_connect_port(instance_, p, buffer);
    }
    // Every port is connected before activation, so run() never meets an unconnected port.
    lilv_instance_activate(instance_);
    active_ = true;
}

LilvRunner::~LilvRunner() {
    if (!instance_)
        return;
    if (active_)
        lilv_instance_deactivate(instance_);
    lilv_instance_free(instance_);
}
