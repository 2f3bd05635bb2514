// SPDX-License-Identifier: GPL-3.0-or-later
#include "pluginkernel/presetexport.h"

namespace {

constexpr const char* kMessageTitle = "Preset Export";

} // namespace

void PresetExport::start()
{
    if (saveDialog)
        return;
    saveDialog = DesktopDialog::askSaveFile(kDialogTitle, kDefaultFileName, dialogOptions);
    // When no dialog can be made, the user is told and isAsking stays false, so a later start
    // tries again.
    if (!saveDialog)
        tellUser("No file dialog can be shown, so the preset was not exported. "
                 "Install zenity or kdialog to export presets.");
}

void PresetExport::poll(const ReadSettings& readSettings)
{
    std::string ignored;
    // A message dialog no longer open is dropped each tick; its answer is not used.
    if (messageDialog && messageDialog->poll(ignored) != DesktopDialog::State::Open)
        messageDialog.reset();

    if (!saveDialog)
        return;
    std::string path;
    const DesktopDialog::State state = saveDialog->poll(path);
    if (state == DesktopDialog::State::Open)
        return;
    // Released before writing, so start may open a new dialog; a refused name is reported, and any
    // other end but an answer returns without a word.
    saveDialog.reset();
    if (state == DesktopDialog::State::Refused)
        tellUser("The chosen file name has a line break in it, so the preset was not exported. "
                 "Choose a name without one.");
    if (state != DesktopDialog::State::Answered)
        return;
    // The settings are read only now, at the moment of writing, and the preset takes its name from
    // the chosen file.
    const std::string text = PresetSourceText::make(PresetSourceText::presetNameForPath(path), readSettings());
    if (!PresetSourceText::writeReplacing(path, text))
        tellUser("The preset could not be written to " + path + ". Any file that was there is unchanged.");
}

void PresetExport::abandon()
{
    saveDialog.reset();
    messageDialog.reset();
}

void PresetExport::tellUser(const std::string& text)
{
    // A newer message takes the place of one still on the screen.
    messageDialog = DesktopDialog::showError(kMessageTitle, text, dialogOptions);
}
