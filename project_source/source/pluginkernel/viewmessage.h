// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ICustomView;

// A message to a knob-like custom view (sendMessage's record).
struct ViewMessage {
    // Codes a view understands.
    enum Code : uint32_t { SetAlpha = 2, PresenceQuery = 3 };

    uint32_t messageCode = 0;
    // For the sender's own use: copied along, never read by the views.
    bool flag1 = true;
    bool flag2 = false;
    double messageValue = 1.0;
    std::string queryString;
    std::string replyString;
    // The presence reply: the proxy that reaches the view, never the view.
    ICustomView* replyView = nullptr;
};

// The texts of the presence handshake: a view that finds the query in a
// PresenceQuery message answers with the reply and its proxy.
constexpr const char* kViewPresenceQuery = "Hello, view!";
constexpr const char* kViewPresenceReply = "View here.";

// A message to a label or menu whose text or entries the kernel sets; these
// must be sent on the user-interface thread.
struct DynamicViewMessage {
    enum Code : uint32_t { SetEntries = 0, SetText = 1 };

    uint32_t messageCode = 0;
    std::string text;
    std::vector<std::string> entries;
    uint32_t entryCount = 0;
};
