// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>
#include <string>

namespace vst3host {

class EditorWindow;

// Mouse and keyboard input for a window, at the window's coordinates, sent
// through the X server's XTest extension: the server moves the real pointer
// and delivers the events as it delivers a user's, so they reach whichever
// window of the plug-in lies under the pointer or has the focus.
//
// Each call sends its events and waits until the server has them; the
// plug-in sees them once the run loop runs. settle, when set, is called
// between the steps of a gesture (after the press, after each move of a
// drag) so that the plug-in handles each step on its own: usually it runs
// the host's run loop for a moment.
class WindowInput
{
public:
    explicit WindowInput (EditorWindow& window);

    // False when the server lacks XTest (then every call does nothing).
    bool available () const { return available_; }

    void moveTo (int x, int y);
    // Buttons: 1 left, 2 middle, 3 right.
    void button (int button, bool down);
    // count 2 is a double click.
    void click (int x, int y, int button = 1, int count = 1);
    // Presses at the start, moves in steps to the end, releases there.
    void drag (int fromX, int fromY, int toX, int toY, int steps = 10, int button = 1);
    // Wheel notches at a point: positive turns up (away from the user).
    void wheel (int x, int y, int notches);
    // One key with optional modifiers, as "Return", "a", "ctrl+a",
    // "shift+Tab" (X key names; modifiers ctrl, shift, alt, super).
    bool key (const std::string& combination, std::string& error);
    // Types text, character by character (shift where the keyboard needs it).
    bool type (const std::string& text, std::string& error);

    std::function<void ()> settle;

private:
    bool pressKey (unsigned long keysym, std::string& error);
    void flush ();

    EditorWindow& window_;
    bool available_ = false;
};

} // namespace vst3host
