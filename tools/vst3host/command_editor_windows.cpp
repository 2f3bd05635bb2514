// SPDX-License-Identifier: GPL-3.0-or-later
// vst3host editor BUNDLE on Windows: the plug-in's editor in a window of its
// own, with parameter values set beforehand and a screenshot for tests and
// documentation. Scripted input is a Linux feature so far.
#include "cli.h"
#include "commands.h"
#include "parameter_values.h"
#include "session.h"

#include "hosting/memory_stream.h"
#include "hosting/plug_frame.h"
#include "hosting/preset.h"

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
using std::max;
using std::min;
#include <objidl.h>
#include <gdiplus.h>

#include <cstdio>
#include <filesystem>
#include <vector>

namespace vst3host {

using namespace Steinberg;
using namespace Steinberg::Vst;

const char* const kEditorUsage =
    "vst3host editor BUNDLE [options]\n"
    "  Opens the plug-in's editor in a window of its own. Without a screenshot it\n"
    "  stays open until the window is closed.\n"
    "  --set NAME=VALUE         parameter by title or id, before the editor opens\n"
    "  --set-normalized NAME=V  parameter by normalized value in [0, 1]\n"
    "  --state-in FILE          load a .vstpreset before the editor opens\n"
    "  --screenshot OUT.png     a picture of the window's contents once it is drawn\n"
    "  --close-after MS         close this long after opening (or the screenshot)\n"
    "  --content-scale F        tell the editor the display's content scale first\n"
    "                           (device pixels per pixel, above 0, at most 16), as\n"
    "                           hosts do on high-density screens\n"
    "  --class NAME             the effect class to use (default: the first)\n"
    "  --quiet                  no messages on stderr\n"
    "  (Scripted input, --do and --script, is available on Linux only.)\n";

namespace {

// Time the editor gets to paint before the screenshot or before the closing wait.
constexpr int kFirstDrawMs = 300; // before the screenshot: the editor paints

struct EditorOptions
{
    std::string bundle, className, stateIn, screenshot;
    std::vector<std::pair<std::string, std::string>> sets, normalizedSets;
    // -1 means --close-after was not given; a given value lies between 0 and 86400000
    // milliseconds.
    int closeAfter = -1;
    double contentScale = 0.0; // 0: not told
    bool quiet = false;
};

// Recognises the Linux-only options by name, so they get a message saying so instead of the
// unknown-option one, even with a value attached.
EditorOptions parseOptions (const std::vector<std::string>& args)
{
    EditorOptions o;
    ArgumentReader reader (args);
    std::vector<std::string> positional;
    while (!reader.done ())
    {
        if (!reader.atOption ())
        {
            positional.push_back (reader.takePositional ());
            continue;
        }
        std::string option = reader.takeOption ();
        if (option == "set")
            o.sets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "set-normalized")
            o.normalizedSets.push_back (splitAssignment (reader.takeValue (option), option));
        else if (option == "state-in")
            o.stateIn = reader.takeValue (option);
        else if (option == "screenshot")
            o.screenshot = reader.takeValue (option);
        else if (option == "close-after")
            o.closeAfter = static_cast<int> (parseInteger (reader.takeValue (option), "--close-after", 0, 86400000));
        else if (option == "content-scale")
            o.contentScale = parseContentScale (reader.takeValue (option));
        else if (option == "class")
            o.className = reader.takeValue (option);
        else if (option == "quiet")
            reader.expectNoValue (option), o.quiet = true;
        else if (option == "do" || option == "script" || option == "keep-open" || option == "step-delay" ||
                 option == "trace-edits" || option == "display")
            throw UsageError ("--" + option + " is available on Linux only");
        else
            throw UsageError ("unknown option --" + option);
    }
    if (positional.empty ())
        throw UsageError ("editor needs BUNDLE");
    if (positional.size () > 1)
        throw UsageError ("too many arguments: " + positional[1]);
    o.bundle = positional[0];
    return o;
}

std::wstring widen (const std::string& text)
{
    // u8path reads the text as UTF-8, so the wide string suits the W functions of the Windows API
    // for titles and paths with non-ASCII characters.
    return std::filesystem::u8path (text).wstring ();
}

// The top-level window that holds the view, sized to the view's client area.
class EditorWindow
{
public:
    explicit EditorWindow (const std::string& title)
    {
        // Registers the class on each construction; when it is already registered the call fails
        // and CreateWindowExW uses the existing class.
        WNDCLASSEXW windowClass {};
        windowClass.cbSize = sizeof (windowClass);
        windowClass.lpfnWndProc = &EditorWindow::procedure;
        windowClass.hInstance = GetModuleHandleW (nullptr);
        windowClass.hCursor = LoadCursorW (nullptr, reinterpret_cast<LPCWSTR> (IDC_ARROW));
        windowClass.hbrBackground = reinterpret_cast<HBRUSH> (COLOR_WINDOW + 1);
        windowClass.lpszClassName = kClassName;
        RegisterClassExW (&windowClass);
        // this is passed as the creation parameter so procedure can store it. The style has no
        // thick frame, so the user cannot drag the size; resizeClient sets it, replacing the 100 x
        // 100.
        window_ = CreateWindowExW (0, kClassName, widen (title).c_str (), WS_OVERLAPPEDWINDOW & ~WS_THICKFRAME, 0, 0,
                                   100, 100, nullptr, nullptr, GetModuleHandleW (nullptr), this);
    }
    ~EditorWindow ()
    {
        if (window_)
            DestroyWindow (window_);
    }
    // Not copyable, because the window stores this object's address in its user data.
    EditorWindow (const EditorWindow&) = delete;
    EditorWindow& operator= (const EditorWindow&) = delete;

    HWND handle () const { return window_; }
    bool closeRequested () const { return closeRequested_; }

    void resizeClient (int width, int height)
    {
        // Client sizes below 1 become 1. AdjustWindowRectEx turns the wanted client rectangle into
        // the outer size for this style without a menu, so a 400 x 300 editor gets 400 x 300 of
        // client area plus borders and caption.
        RECT r {0, 0, std::max (width, 1), std::max (height, 1)};
        AdjustWindowRectEx (&r, static_cast<DWORD> (GetWindowLongW (window_, GWL_STYLE)), FALSE, 0);
        SetWindowPos (window_, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
    }

    // Dispatches window messages (and the editor's timers) for ms milliseconds
    // or until the window is closed.
    void run (int ms)
    {
        // A negative ms runs until the window is closed, and end is then unused.
        const ULONGLONG end = GetTickCount64 () + static_cast<ULONGLONG> (std::max (ms, 0));
        while (!closeRequested_)
        {
            MSG message;
            while (PeekMessageW (&message, nullptr, 0, 0, PM_REMOVE))
            {
                TranslateMessage (&message);
                DispatchMessageW (&message);
            }
            const ULONGLONG now = GetTickCount64 ();
            if (ms >= 0 && now >= end)
                break;
            // Waits at most 10 ms, less when the end is closer, and wakes early on any new
            // message, so timers and input are served between checks.
            MsgWaitForMultipleObjects (0, nullptr, FALSE, ms >= 0 ? static_cast<DWORD> (std::min<ULONGLONG> (end - now, 10)) : 10,
                                       QS_ALLINPUT);
        }
    }

    // The client area as drawn on the screen, as 32-bit pixels.
    bool capture (std::vector<uint32_t>& pixels, int& width, int& height, std::string& error)
    {
        RECT client {};
        GetClientRect (window_, &client);
        // GetClientRect's origin is 0,0, so right and bottom are the width and height.
        width = client.right;
        height = client.bottom;
        if (width <= 0 || height <= 0)
        {
            error = "the window has no area";
            return false;
        }
        // Children included: the editor draws into a child window.
        HDC source = GetDCEx (window_, nullptr, DCX_CACHE);
        HDC memory = CreateCompatibleDC (source);
        BITMAPINFO info {};
        info.bmiHeader.biSize = sizeof (info.bmiHeader);
        info.bmiHeader.biWidth = width;
        // A negative height gives top-down rows, so the first pixel is the top-left one, the order
        // the PNG is written in.
        info.bmiHeader.biHeight = -height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        HBITMAP bitmap = CreateDIBSection (memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        bool ok = bitmap && bits;
        if (ok)
        {
            HGDIOBJ old = SelectObject (memory, bitmap);
            ok = BitBlt (memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
            // GDI may batch the copy; flushing makes the bits complete before they are read.
            GdiFlush ();
            // Copies width x height 32-bit pixels, for example 120000 values for 400 x 300. The
            // old bitmap is put back before the DIB is deleted.
            pixels.assign (static_cast<const uint32_t*> (bits),
                           static_cast<const uint32_t*> (bits) + static_cast<size_t> (width) * static_cast<size_t> (height));
            SelectObject (memory, old);
        }
        if (bitmap)
            DeleteObject (bitmap);
        DeleteDC (memory);
        ReleaseDC (window_, source);
        if (!ok)
            error = "the window's pixels could not be read";
        return ok;
    }

private:
    static constexpr const wchar_t* kClassName = L"vst3hostEditorWindow";

    static LRESULT CALLBACK procedure (HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        // The pointer passed to CreateWindowExW is stored at WM_NCCREATE. Messages that arrive
        // before it find no pointer and go straight to DefWindowProcW.
        if (message == WM_NCCREATE)
            SetWindowLongPtrW (window, GWLP_USERDATA,
                               reinterpret_cast<LONG_PTR> (reinterpret_cast<CREATESTRUCTW*> (lParam)->lpCreateParams));
        auto* self = reinterpret_cast<EditorWindow*> (GetWindowLongPtrW (window, GWLP_USERDATA));
        if (self && message == WM_CLOSE)
        {
            // WM_CLOSE only raises the flag that run and runEditor check; the window stays until
            // the destructor destroys it.
            self->closeRequested_ = true;
            return 0;
        }
        return DefWindowProcW (window, message, wParam, lParam);
    }

    HWND window_ = nullptr;
    bool closeRequested_ = false;
};

bool writePng (const std::vector<uint32_t>& pixels, int width, int height, const std::string& path,
               std::string& error)
{
    // GDI+ is started and shut down on each call. The bitmap lives in the inner block, so it is
    // destroyed before GdiplusShutdown.
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    if (Gdiplus::GdiplusStartup (&token, &input, nullptr) != Gdiplus::Ok)
    {
        error = "GDI+ is not available";
        return false;
    }
    bool ok = false;
    {
        // Opaque: the screen has no transparency.
        std::vector<uint32_t> opaque (pixels);
        // Every pixel is made fully opaque before GDI+ reads the buffer as ARGB, with a stride of
        // width x 4 bytes.
        for (auto& pixel : opaque)
            pixel |= 0xFF000000u;
        Gdiplus::Bitmap image (width, height, width * 4, PixelFormat32bppARGB, reinterpret_cast<BYTE*> (opaque.data ()));
        UINT count = 0, bytes = 0;
        // The encoder list is sized first and then filled. The PNG encoder is found by its MIME
        // type, and the loop stops at the first one that saves.
        Gdiplus::GetImageEncodersSize (&count, &bytes);
        std::vector<BYTE> buffer (bytes);
        auto* codecs = reinterpret_cast<Gdiplus::ImageCodecInfo*> (buffer.data ());
        if (bytes > 0 && Gdiplus::GetImageEncoders (count, bytes, codecs) == Gdiplus::Ok)
            for (UINT i = 0; i < count && !ok; ++i)
                if (codecs[i].MimeType && std::wcscmp (codecs[i].MimeType, L"image/png") == 0)
                    ok = image.Save (widen (path).c_str (), &codecs[i].Clsid, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown (token);
    if (!ok)
        error = "cannot write " + path;
    return ok;
}

} // namespace

int runEditor (const std::vector<std::string>& args)
{
    EditorOptions o = parseOptions (args);
    Session session;
    session.open (o.bundle, o.className);
    PluginInstance& instance = *session.instance;
    // The preset is loaded before the --set values, so those override what it holds.
    if (!o.stateIn.empty ())
    {
        MemoryStream preset;
        std::string error;
        if (!readFile (o.stateIn, preset, error) || !loadPreset (instance, preset, error))
            throw CommandError (o.stateIn + ": " + error);
    }
    applyValues (instance, resolveAssignments (instance, o.sets, o.normalizedSets));

    IPtr<IPlugView> view = instance.createView (ViewType::kEditor);
    if (!view)
        throw CommandError ("the plug-in has no editor (its controller's createView (\"editor\") gave none)");
    // Checked before any window is made, so an editor without HWND support fails with no window
    // shown.
    if (view->isPlatformTypeSupported (kPlatformTypeHWND) != kResultTrue)
        throw CommandError ("the plug-in's editor does not open in a Windows window (\"HWND\")");
    EditorWindow window (session.entry.name + " - vst3host");
    if (!window.handle ())
        throw CommandError ("cannot make a window for the editor");
    // The editor's resize requests reach the window first, and then the view is told its new size
    // through onSize. The frame is a local, so both exits below that follow setFrame clear it
    // again.
    PlugFrame frame (nullptr, [&window] (IPlugView* resized, ViewRect& size) {
        window.resizeClient (size.getWidth (), size.getHeight ());
        return resized->onSize (&size);
    });
    view->setFrame (&frame);
    // The content scale reaches the editor before its size is read, so the window is sized at that
    // scale.
    if (o.contentScale > 0.0)
        tellContentScale (view, o.contentScale);
    ViewRect size {};
    // The window is sized once before showing and attaching, and again after attaching; the second
    // size is the one printed.
    if (view->getSize (&size) == kResultOk)
        window.resizeClient (size.getWidth (), size.getHeight ());
    ShowWindow (window.handle (), SW_SHOWNORMAL);
    if (view->attached (window.handle (), kPlatformTypeHWND) != kResultOk)
    {
        view->setFrame (nullptr);
        throw CommandError ("the plug-in's editor did not open in the window");
    }
    if (view->getSize (&size) == kResultOk)
        window.resizeClient (size.getWidth (), size.getHeight ());
    if (!o.quiet)
        std::fprintf (stderr, "vst3host: opened the editor of %s at %d x %d\n", session.entry.name.c_str (),
                      size.getWidth (), size.getHeight ());

    window.run (kFirstDrawMs);
    int status = kExitOk;
    // A failed screenshot is printed and sets status 1, but the window still runs its closing time
    // and the editor is still removed.
    if (!o.screenshot.empty () && !window.closeRequested ())
    {
        std::vector<uint32_t> pixels;
        int width = 0, height = 0;
        std::string error;
        if (!window.capture (pixels, width, height, error) || !writePng (pixels, width, height, o.screenshot, error))
        {
            std::fprintf (stderr, "vst3host: error: screenshot %s: %s\n", o.screenshot.c_str (), error.c_str ());
            status = 1;
        }
        else if (!o.quiet)
            std::fprintf (stderr, "vst3host: wrote %s (%d x %d)\n", o.screenshot.c_str (), width, height);
    }
    // A screenshot without --close-after closes at once, since max(-1, 0) = 0. With neither
    // option, run(-1) waits until the window is closed.
    if (o.closeAfter >= 0 || !o.screenshot.empty ())
        window.run (std::max (o.closeAfter, 0));
    else
        window.run (-1);
    // The view is removed from the window before its frame is cleared; the window itself is
    // destroyed later, when this function returns.
    view->removed ();
    view->setFrame (nullptr);
    return status;
}

} // namespace vst3host
