// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's parts of the Windows module: the UI description and the
// double-resolution bitmaps as "DATA" resources, the document read by the
// toolkit through the system's XML reader, and the editor view as a host
// reaches it.
#include "editorresources.h"
#include "support/hostedplugin.h"

#include "pluginterfaces/gui/iplugview.h"
#include "pluginterfaces/gui/iplugviewcontentscalesupport.h"
#include "vstgui/cresourcedescription.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using namespace Steinberg;

namespace {

// Reads the whole file as raw bytes; a file that cannot be opened gives an empty string, which the
// callers reject.
std::string readFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The resource as the module carries it, read without running the module.
std::string moduleResource(const wchar_t* type, const wchar_t* name, WORD language)
{
    const std::filesystem::path file = std::filesystem::u8path(BRISVAN_VST3_MODULE_FILE);
    // Loaded as data and image resource only, so none of the module's code runs and its resource
    // table can be read without initialising the plugin.
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return "(module not loaded)";
    // A failure leaves a marker text in place of resource bytes, so the comparison with the file
    // does not match.
    std::string bytes = "(no resource)";
    if (HRSRC resource = FindResourceExW(module, type, name, language)) {
        // SizeofResource supplies the length because resource data carries no terminator.
        const void* data = LockResource(LoadResource(module, resource));
        if (data)
            bytes.assign(static_cast<const char*>(data), SizeofResource(module, resource));
    }
    // The bytes were already copied into the string; the pointer from LockResource points into the
    // module and is not used after it is freed.
    FreeLibrary(module);
    return bytes;
}

// The double-resolution bitmaps the module is built with, by file name
// ("NAME@2x.png") and path.
std::vector<std::pair<std::string, std::string>> doubleResolutionBitmaps()
{
    std::vector<std::pair<std::string, std::string>> files;
    // The directory is scanned at test time, so the expected list follows the files the build
    // uses.
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::u8path(BRISVAN_EDITOR_ARTWORK_DIR))) {
        const std::string name = entry.path().filename().u8string();
        if (name.size() > 7 && name.compare(name.size() - 7, 7, "@2x.png") == 0)
            files.emplace_back(name, entry.path().u8string());
    }
    return files;
}

std::wstring widen(const std::string& ascii)
{
    // Widens char by char, which suits only ASCII names such as these.
    return std::wstring(ascii.begin(), ascii.end());
}

TEST(WindowsEditor, ModuleCarriesTheEditorFilesAsDataResources)
{
    auto files = doubleResolutionBitmaps();
    EXPECT_EQ(files.size(), 9u);
    files.emplace_back("PluginGUI.uidesc", BRISVAN_EDITOR_DOCUMENT);
    // Resources are looked up under US English; the ASSERT pins the macro's value at 1033.
    const WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    ASSERT_EQ(usEnglish, 1033);
    for (const auto& [name, path] : files) {
        const std::string bytes = readFile(path);
        ASSERT_FALSE(bytes.empty()) << path;
        std::string upper = name;
        std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return c >= 'a' && c <= 'z' ? c - 32 : c; });
        EXPECT_TRUE(moduleResource(L"DATA", widen(upper).c_str(), usEnglish) == bytes) << upper;
        // Resource names are not case-sensitive: the toolkit's name finds it.
        EXPECT_TRUE(moduleResource(L"DATA", widen(name).c_str(), usEnglish) == bytes) << name;
    }
}

// The toolkit asks for "NAME@2x.png" beside each bitmap "NAME.png" of the
// document; the resource compiler wrote the names in upper case.
TEST(WindowsEditor, ToolkitFindsEveryDoubleResolutionBitmapByItsName)
{
    const auto files = doubleResolutionBitmaps();
    ASSERT_EQ(files.size(), 9u);
    // Registration makes the module's resources visible to VSTGUI::findResource; after
    // unregisterEditorResources the same lookup fails, as the last check shows.
    registerEditorResources();
    for (const auto& [name, path] : files) {
        const void* data = nullptr;
        size_t size = 0;
        // The toolkit is given the mixed-case file name and must still find the resource, with
        // pointer and size matching the file byte for byte.
        ASSERT_TRUE(VSTGUI::findResource(VSTGUI::CResourceDescription(name), data, size)) << name;
        EXPECT_TRUE(std::string(static_cast<const char*>(data), size) == readFile(path)) << name;
    }
    unregisterEditorResources();
    const void* data = nullptr;
    size_t size = 0;
    EXPECT_FALSE(VSTGUI::findResource(VSTGUI::CResourceDescription(files[0].first), data, size));
}

TEST(WindowsEditor, ToolkitReadsTheUIDescription)
{
    const std::string document = readFile(BRISVAN_EDITOR_DOCUMENT);
    // Parsed from the file in memory rather than from the module's resources.
    auto description = VSTGUI::makeOwned<VSTGUI::UIDescription>(document.data(), document.size());
    ASSERT_TRUE(description->parse());
    const auto& templates = description->getTemplateNames();
    // Parsing alone is not enough: a template named "Editor" must be among those read.
    EXPECT_NE(std::find(templates.begin(), templates.end(), "Editor"), templates.end());
}

TEST(WindowsEditor, ToolkitRefusesBrokenDocuments)
{
    // Empty text, an unclosed root, a template left unclosed, two roots, a document type declaring
    // an external entity and plain text must each make parse() return false.
    const char* cases[] = {
        "",
        "<vstgui-ui-description version=\"1\">",
        "<vstgui-ui-description version=\"1\"><template name=\"Editor\"></vstgui-ui-description>",
        "<a/><b/>",
        "<!DOCTYPE x [<!ENTITY e SYSTEM \"file:///c:/windows/win.ini\">]><a>&e;</a>",
        "not xml at all",
    };
    for (const char* text : cases) {
        auto description = VSTGUI::makeOwned<VSTGUI::UIDescription>(text, std::strlen(text));
        EXPECT_FALSE(description->parse()) << text;
    }
}

TEST(WindowsEditor, ViewOpensInWindowsOnly)
{
    HostedPlugin plugin;
    ASSERT_TRUE(plugin.ready()) << plugin.error();
    // createView hands over a reference; owned() adopts it, so the IPtr releases the view exactly
    // once.
    IPtr<IPlugView> view = owned(plugin.controller()->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    // Only the HWND platform type is accepted; another type and a null type string are refused.
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 741);
    EXPECT_EQ(size.getHeight(), 700);

    // A null parent, or a handle given with the wrong platform type, is refused as an invalid
    // argument.
    EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kInvalidArgument);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(1), kPlatformTypeX11EmbedWindowID), kInvalidArgument);
    // A handle that is no window: the frame cannot open, and nothing is left
    // half open (a later removed is harmless).
    HWND notAWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7654321));
    // Checks the premise: the number must not name a live window, or the kResultFalse below would
    // test something else.
    ASSERT_FALSE(IsWindow(notAWindow));
    EXPECT_EQ(view->attached(notAWindow, kPlatformTypeHWND), kResultFalse);
    // removed() after a failed attach still reports kResultOk.
    EXPECT_EQ(view->removed(), kResultOk);
}

TEST(WindowsEditor, AtContentScaleTwoTheNormalEditorAsksForTwiceItsSize)
{
    HostedPlugin plugin;
    ASSERT_TRUE(plugin.ready()) << plugin.error();
    IPtr<IPlugView> view = owned(plugin.controller()->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    FUnknownPtr<IPlugViewContentScaleSupport> scaling(view);
    ASSERT_TRUE(scaling);
    ASSERT_EQ(scaling->setContentScaleFactor(2.f), kResultTrue);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    // At scale 2 the size doubles: 741 * 2 = 1482 and 700 * 2 = 1400.
    EXPECT_EQ(size.getWidth(), 1482);
    EXPECT_EQ(size.getHeight(), 1400);
    ViewRect proposed(0, 0, 800, 600);
    // The size is fixed: a proposed 800 by 600 is refused and rewritten to the current 1482 by
    // 1400.
    EXPECT_EQ(view->checkSizeConstraint(&proposed), kResultFalse);
    EXPECT_EQ(proposed.getWidth(), 1482);
    EXPECT_EQ(proposed.getHeight(), 1400);
}

} // namespace
