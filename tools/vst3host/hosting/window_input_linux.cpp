// SPDX-License-Identifier: GPL-3.0-or-later
#include "hosting/window_input_linux.h"

#include "hosting/editor_window_linux.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <vector>

namespace vst3host {

namespace {

struct Modifier
{
    const char* name;
    KeySym key;
};
// These are the names accepted before a '+' in a key combination. "ctrl" and "control" both give
// the left Control key.
constexpr Modifier kModifiers[] = {
    {"ctrl", XK_Control_L}, {"control", XK_Control_L}, {"shift", XK_Shift_L},
    {"alt", XK_Alt_L},      {"super", XK_Super_L},     {"meta", XK_Meta_L},
};

// Code points of UTF-8 text; invalid bytes become U+FFFD.
std::vector<unsigned long> codePoints (const std::string& text)
{
    std::vector<unsigned long> result;
    for (size_t i = 0; i < text.size ();)
    {
        const auto byte = static_cast<unsigned char> (text[i]);
        // Example: "é" is C3 A9. C3 >> 5 is 6, so the length is 2; C3 & (0x7F >> 2) is 3; 3 << 6 |
        // 0x29 is 0xE9.
        const int length = byte < 0x80 ? 1 : (byte >> 5) == 6 ? 2 : (byte >> 4) == 14 ? 3 : (byte >> 3) == 30 ? 4 : 0;
        // A bad lead byte or a sequence cut off by the end of the text gives U+FFFD for that byte
        // alone.
        if (length == 0 || i + static_cast<size_t> (length) > text.size ())
        {
            result.push_back (0xFFFD);
            ++i;
            continue;
        }
        unsigned long point = length == 1 ? byte : byte & (0x7F >> length);
        for (int k = 1; k < length; ++k)
            point = point << 6 | (static_cast<unsigned char> (text[i + static_cast<size_t> (k)]) & 0x3F);
        result.push_back (point);
        i += static_cast<size_t> (length);
    }
    return result;
}

} // namespace

WindowInput::WindowInput (EditorWindow& window) : window_ (window)
{
    int eventBase = 0, errorBase = 0, major = 0, minor = 0;
    // Every faking path checks available_: moveTo and button directly, and key and type before
    // calling pressKey.
    available_ = window_.display () && XTestQueryExtension (window_.display (), &eventBase, &errorBase, &major, &minor);
}

void WindowInput::flush ()
{
    // XSync returns once the server has processed the faked events. settle, when set, is called
    // after that.
    XSync (window_.display (), False);
    if (settle)
        settle ();
}

void WindowInput::moveTo (int x, int y)
{
    if (!available_)
        return;
    Display* display = window_.display ();
    int rootX = 0, rootY = 0;
    Window unused = 0;
    // The coordinates given are relative to the editor window, while XTest moves the pointer in
    // root-window coordinates.
    XTranslateCoordinates (display, window_.window (), DefaultRootWindow (display), x, y, &rootX, &rootY, &unused);
    XTestFakeMotionEvent (display, DefaultScreen (display), rootX, rootY, CurrentTime);
    flush ();
}

void WindowInput::button (int button, bool down)
{
    if (!available_)
        return;
    XTestFakeButtonEvent (window_.display (), static_cast<unsigned> (button), down ? True : False, CurrentTime);
    flush ();
}

void WindowInput::click (int x, int y, int buttonNumber, int count)
{
    moveTo (x, y);
    // Each press and release is flushed on its own; a count of 2 gives a double click at one spot.
    for (int i = 0; i < count; ++i)
    {
        button (buttonNumber, true);
        button (buttonNumber, false);
    }
}

void WindowInput::drag (int fromX, int fromY, int toX, int toY, int steps, int buttonNumber)
{
    moveTo (fromX, fromY);
    button (buttonNumber, true);
    // Integer steps end exactly on the target. Example: from x 0 to 10 in 3 steps gives 3, 6, 10.
    // Fewer than 1 step counts as 1.
    steps = steps < 1 ? 1 : steps;
    for (int step = 1; step <= steps; ++step)
        moveTo (fromX + (toX - fromX) * step / steps, fromY + (toY - fromY) * step / steps);
    button (buttonNumber, false);
}

void WindowInput::wheel (int x, int y, int notches)
{
    moveTo (x, y);
    // Positive notches press button 4 and negative ones button 5; zero notches only move the
    // pointer.
    const int wheelButton = notches > 0 ? 4 : 5;
    for (int i = 0; i < (notches > 0 ? notches : -notches); ++i)
    {
        button (wheelButton, true);
        button (wheelButton, false);
    }
}

bool WindowInput::pressKey (unsigned long keysym, std::string& error)
{
    Display* display = window_.display ();
    // A keycode of 0 means no key on the current keymap gives this symbol.
    const KeyCode code = XKeysymToKeycode (display, keysym);
    if (code == 0)
    {
        const char* name = XKeysymToString (keysym);
        error = "the keyboard has no key for \"" + std::string (name ? name : "?") + "\"";
        return false;
    }
    // The shifted level when the plain one gives another symbol ('A', '%').
    const bool withShift = XkbKeycodeToKeysym (display, code, 0, 0) != keysym &&
                           XkbKeycodeToKeysym (display, code, 0, 1) == keysym;
    // Shift is pressed before the key and released after it, so it encloses the key's press and
    // release.
    const KeyCode shift = XKeysymToKeycode (display, XK_Shift_L);
    if (withShift)
        XTestFakeKeyEvent (display, shift, True, CurrentTime);
    XTestFakeKeyEvent (display, code, True, CurrentTime);
    XTestFakeKeyEvent (display, code, False, CurrentTime);
    if (withShift)
        XTestFakeKeyEvent (display, shift, False, CurrentTime);
    return true;
}

bool WindowInput::key (const std::string& combination, std::string& error)
{
    if (!available_)
    {
        error = "the X server has no XTest extension";
        return false;
    }
    Display* display = window_.display ();
    std::vector<KeyCode> held;
    std::string rest = combination;
    bool ok = true;
    // Modifiers come first, joined by '+'; a lone "+" is the plus key.
    for (size_t plus = rest.find ('+'); ok && plus != std::string::npos && plus > 0 && plus + 1 < rest.size ();
         plus = rest.find ('+'))
    {
        const std::string name = rest.substr (0, plus);
        KeySym modifier = NoSymbol;
        for (const auto& m : kModifiers)
            if (name == m.name)
                modifier = m.key;
        if (modifier == NoSymbol)
        {
            error = "unknown modifier \"" + name + "\" (ctrl, shift, alt, super)";
            ok = false;
            break;
        }
        // Every modifier pressed is recorded, so the release loop lets it go even when a later
        // name or the key fails.
        held.push_back (XKeysymToKeycode (display, modifier));
        XTestFakeKeyEvent (display, held.back (), True, CurrentTime);
        rest = rest.substr (plus + 1);
    }
    if (ok)
    {
        // Key names are tried first. A single character otherwise maps to its own keysym below
        // 0x100, and above that to 0x01000000 | code point, X's Unicode keysym form.
        KeySym sym = XStringToKeysym (rest.c_str ());
        if (sym == NoSymbol)
        {
            auto points = codePoints (rest);
            if (points.size () == 1)
                sym = points[0] < 0x100 ? points[0] : 0x01000000 | points[0];
        }
        if (sym == NoSymbol)
        {
            error = "unknown key \"" + rest + "\" (X key names such as Return, Tab, Left, a, F1)";
            ok = false;
        }
        else
            ok = pressKey (sym, error);
    }
    // Modifiers are released in reverse order of pressing.
    for (auto it = held.rbegin (); it != held.rend (); ++it)
        XTestFakeKeyEvent (display, *it, False, CurrentTime);
    flush ();
    return ok;
}

bool WindowInput::type (const std::string& text, std::string& error)
{
    if (!available_)
    {
        error = "the X server has no XTest extension";
        return false;
    }
    for (unsigned long point : codePoints (text))
    {
        // A newline is typed as Return. The first character the keyboard cannot produce stops
        // typing, with the earlier characters already sent.
        const KeySym sym = point == '\n' ? XK_Return : point < 0x100 ? point : 0x01000000 | point;
        if (!pressKey (sym, error))
        {
            flush ();
            return false;
        }
        flush ();
    }
    return true;
}

} // namespace vst3host
