// SPDX-License-Identifier: GPL-3.0-or-later
// The "Preset" switch of the editor: the save dialog runs beside the editor,
// the file gets every parameter's value of the moment the answer arrives,
// and an editor closed while the dialog is open writes nothing.
#include "fakeconnector.h"
#include "hostwindow.h"
#include "../presetexport/testfiles.h"

#include "pluginkernel/plugincore.h"
#include "pluginkernel/plugingui.h"

#include "vstgui/cframe.h"
#include "vstgui/controls/ccontrol.h"
#include "vstgui/platform/linux/x11frameconfig.h"

#include <gtest/gtest.h>

#include <csignal>

using namespace VSTGUI;
using namespace EditorTest;
using namespace PresetExportTest;

namespace {

// Plain values the edit controller would answer: a tenth of the id.
class ValueConnector : public FakeConnector
{
public:
    using FakeConnector::FakeConnector;
    // The value for a parameter is id * 0.1 + offset. For example, id 5 reads 0.5 at first and 1.5
    // once the test sets offset to 1.0; the expected file text in the first test is built with the
    // same formula.
    double readActualValue(uint32_t id) override { return id * 0.1 + offset; }
    // The first test raises this while the dialog is still open, so the written values show what
    // was read when the answer came back, not when the switch was pressed.
    double offset = 0.0;
};

// Searches the view tree depth first and returns the first control whose tag is the preset
// switch's id, or nullptr if no view has that tag.
CControl* findPresetSwitch(CView* view)
{
    // A view is tested as a control before it is searched as a container, so a matching
    // container-control is returned without looking inside it.
    if (auto* control = dynamic_cast<CControl*>(view); control && control->getTag() == PluginGUI::kWritePresetFileId)
        return control;
    if (auto* container = dynamic_cast<CViewContainer*>(view))
        for (uint32 i = 0; i < container->getNbViews(); ++i)
            if (CControl* found = findPresetSwitch(container->getView(i)))
                return found;
    return nullptr;
}

class PresetSwitchTest : public ::testing::Test
{
protected:
    // Each step needs the one before it: the host window must exist first, and the run loop goes
    // into config before config is handed to openGui. The loop is pumped so that no test touches
    // the frame before the editor has settled.
    void SetUp() override
    {
        ASSERT_TRUE(host.ok()) << HostWindow::server().error();
        config.runLoop = &host.loop();
        gui = std::make_unique<PluginGUI>(BRISVAN_EDITOR_FIXTURES "/editor.uidesc");
        const auto parameters = kernel.copyParameters(true);
        ASSERT_TRUE(gui->openGui("Editor", host.parentHandle(), &parameters, PlatformType::kX11EmbedWindowID,
                                 &connector, &config));
        host.pump(100);
    }
    // This also runs after the test that closed the editor itself, so closeGui is called a second
    // time there.
    void TearDown() override { gui->closeGui(); }

    // The stand-in dialog answers `target` after `delay` seconds.
    void answerWith(const fs::path& target, const char* delay)
    {
        // Writes a two-line script into the temporary folder that sleeps, then prints the target
        // path, and makes it the editor's dialog command. The path is put in single quotes so a
        // name with a space, such as "My Chorus.txt", is printed as it is.
        gui->setDialogOptions(
            {writeStandIn(folder.path, "dialog", std::string("sleep ") + delay + "\necho '" + target.string() + "'")});
    }
    void switchOn()
    {
        // The editor may not have a switch with the preset tag, so this fails the test instead of
        // dereferencing null.
        CControl* button = findPresetSwitch(gui->getFrame());
        ASSERT_NE(button, nullptr);
        // Setting the value and then calling valueChanged acts like a click and sends the change
        // to the editor.
        button->setValue(1.0f);
        button->valueChanged();
        EXPECT_EQ(button->getValue(), 0.0f) << "the switch springs back at once";
    }

    // Members are destroyed in reverse order. The gui goes before the connector, kernel and host
    // it uses, and the folder holding the script goes last.
    TemporaryFolder folder;
    HostWindow host{800, 800};
    X11::FrameConfig config;
    PluginCore kernel;
    // The connector takes the kernel, so the kernel must be declared above it.
    ValueConnector connector{kernel};
    std::unique_ptr<PluginGUI> gui;
};

} // namespace

TEST_F(PresetSwitchTest, WritesEveryParameterButTheSwitchWithTheValuesOfTheMomentTheAnswerArrives)
{
    const fs::path target = folder.path / "My Chorus.txt";
    answerWith(target, "0.2");
    switchOn();
    // Right after the click the dialog is still sleeping, so the question is still pending and the
    // editor has not blocked on it.
    EXPECT_TRUE(gui->isAskingForPresetFile());
    connector.offset = 1.0;  // changes while the dialog is open count
    // Waits until the editor has read the dialog's answer and written the file, or fails if it
    // never does.
    ASSERT_TRUE(host.runUntil([&] { return !gui->isAskingForPresetFile(); }));

    std::ostringstream expected;
    // The preset name is the file name without its extension, and it is also used as the variable
    // name in the text.
    expected << "\tint index = 0;\t/*** declare this once at the top of the presets function, comment out otherwise */\n"
             << "\t// --- Plugin Preset: My Chorus\n"
             << "\tPresetInfo* My Chorus = new PresetInfo(index++, \"My Chorus\");\n"
             << "\tinitPresetParameters(My Chorus->presetParameters);\n";
    // One line is expected for each parameter in the kernel's registry, in registry order. For
    // example, id 3 is written as 1.3 because the offset was 1.0 when the answer came.
    for (const PluginParameter* parameter : kernel.registry)
        expected << "\tsetPresetParameter(My Chorus->presetParameters, " << parameter->controlId << ", "
                 << parameter->controlId * 0.1 + 1.0 << ");\t// --- " << parameter->controlName << "\n";
    expected << "\taddPreset(My Chorus);\n\n";
    EXPECT_EQ(readFile(target), expected.str());
    // The export only reads values; it must not send any edit to the plug-in.
    EXPECT_TRUE(connector.entries("edit").empty()) << "nothing goes to the plug-in";
}

TEST_F(PresetSwitchTest, ClosingTheEditorWhileTheDialogIsOpenWritesNothingAndLeavesNoProcess)
{
    const fs::path target = folder.path / "Late.txt";
    answerWith(target, "0.3");
    switchOn();
    // Waits until exactly one run id is listed for the folder, so the dialog process has started
    // before the editor is closed.
    ASSERT_TRUE(pollUntil([&] { return runIds(folder.path).size() == 1; }));
    gui->closeGui();
    EXPECT_FALSE(gui->isAskingForPresetFile());
    // kill with signal 0 only checks whether the pid still exists. A zombie would still exist, so
    // a nonzero result means the process was reaped as well as ended.
    EXPECT_NE(::kill(static_cast<pid_t>(runIds(folder.path)[0]), 0), 0) << "the dialog is gone, not a zombie";
    // Gives an answer that arrives late the chance to be written, so a missing file really means
    // nothing was written.
    host.pump(500);
    EXPECT_FALSE(fs::exists(target));
}
