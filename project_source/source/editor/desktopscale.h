// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Content scales beyond this are refused, from a host and from the desktop.
constexpr double kLargestContentScale = 16.0;

// The content scale the desktop announces for editors whose host tells
// none: device pixels per pixel, 1 when the desktop says nothing usable.
// `parentWindow` is the host's window the editor is placed in (null before
// it is placed), for desktops whose monitors differ.
double desktopContentScale(void* parentWindow);
