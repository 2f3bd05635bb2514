// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <string>

enum class GuiMessageKind : uint32_t {
    GuiOpened = 0,
    GuiClosing = 1,
    GuiTimerTick = 2,
    CustomViewAdded = 3,
    CustomViewRemoved = 4,
    SubControllerAdded = 5,
    SubControllerRemoved = 6,
};

// A notice from the editor side to the kernel's handleGuiMessage.
struct GuiMessage {
    GuiMessageKind kind = GuiMessageKind::GuiOpened;
    // The view and sub-controller kinds: the ICustomView* proxy that
    // stands for the view; null otherwise.
    void* inData = nullptr;
    void* outData = nullptr;  // null when sent, never read back
    std::string inText;
    std::string outText;      // empty when sent, never read back
};
