// SPDX-License-Identifier: GPL-3.0-or-later
// The editor's parts of the Windows module: the UI description as a "DATA"
// resource, read by the toolkit through the system's XML reader, and the
// editor view as a host reaches it.
#include "support/hostedplugin.h"

#include "pluginterfaces/gui/iplugview.h"
#include "vstgui/uidescription/uidescription.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

using namespace Steinberg;

namespace {

std::string readFile(const std::string& path)
{
    std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The resource as the module carries it, read without running the module.
std::string moduleResource(const wchar_t* type, const wchar_t* name, WORD language)
{
    const std::filesystem::path file = std::filesystem::u8path(BRISVAN_VST3_MODULE_FILE);
    HMODULE module = LoadLibraryExW(file.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    if (!module)
        return "(module not loaded)";
    std::string bytes = "(no resource)";
    if (HRSRC resource = FindResourceExW(module, type, name, language)) {
        const void* data = LockResource(LoadResource(module, resource));
        if (data)
            bytes.assign(static_cast<const char*>(data), SizeofResource(module, resource));
    }
    FreeLibrary(module);
    return bytes;
}

TEST(WindowsEditor, ModuleCarriesTheUIDescriptionAsDataResource)
{
    const std::string document = readFile(BRISVAN_EDITOR_DOCUMENT);
    ASSERT_GT(document.size(), 1000u);
    const WORD usEnglish = MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US);
    ASSERT_EQ(usEnglish, 1033);
    EXPECT_TRUE(moduleResource(L"DATA", L"PLUGINGUI.UIDESC", usEnglish) == document);
    // Resource names are not case-sensitive: the toolkit's name finds it.
    EXPECT_TRUE(moduleResource(L"DATA", L"PluginGUI.uidesc", usEnglish) == document);
}

TEST(WindowsEditor, ToolkitReadsTheUIDescription)
{
    const std::string document = readFile(BRISVAN_EDITOR_DOCUMENT);
    auto description = VSTGUI::makeOwned<VSTGUI::UIDescription>(document.data(), document.size());
    ASSERT_TRUE(description->parse());
    const auto& templates = description->getTemplateNames();
    EXPECT_NE(std::find(templates.begin(), templates.end(), "Editor"), templates.end());
}

TEST(WindowsEditor, ToolkitRefusesBrokenDocuments)
{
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
    IPtr<IPlugView> view = owned(plugin.controller()->createView(Vst::ViewType::kEditor));
    ASSERT_TRUE(view);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeHWND), kResultTrue);
    EXPECT_EQ(view->isPlatformTypeSupported(kPlatformTypeX11EmbedWindowID), kResultFalse);
    EXPECT_EQ(view->isPlatformTypeSupported(nullptr), kResultFalse);
    ViewRect size{};
    ASSERT_EQ(view->getSize(&size), kResultOk);
    EXPECT_EQ(size.getWidth(), 741);
    EXPECT_EQ(size.getHeight(), 700);

    EXPECT_EQ(view->attached(nullptr, kPlatformTypeHWND), kInvalidArgument);
    EXPECT_EQ(view->attached(reinterpret_cast<void*>(1), kPlatformTypeX11EmbedWindowID), kInvalidArgument);
    // A handle that is no window: the frame cannot open, and nothing is left
    // half open (a later removed is harmless).
    HWND notAWindow = reinterpret_cast<HWND>(static_cast<uintptr_t>(0x7654321));
    ASSERT_FALSE(IsWindow(notAWindow));
    EXPECT_EQ(view->attached(notAWindow, kPlatformTypeHWND), kResultFalse);
    EXPECT_EQ(view->removed(), kResultOk);
}

} // namespace
