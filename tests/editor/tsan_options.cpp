// SPDX-License-Identifier: GPL-3.0-or-later
// ThreadSanitizer settings for the editor tests (built into the thread
// sanitizer build only; TSAN_OPTIONS from the environment still add to them).
//
// Drawing text starts pango's own "[pango] FcInit" thread, which fontconfig
// and GLib synchronise with the drawing thread through futex-based locks
// that the sanitizer cannot see, in libraries that are not instrumented:
// their string and memory calls would be reported as races. Checking only
// calls made from instrumented code keeps every access of our own code (and
// of the toolkit) under the sanitizer.
extern "C" __attribute__((visibility("default"), used)) const char* __tsan_default_options()
{
    return "ignore_noninstrumented_modules=1";
}
