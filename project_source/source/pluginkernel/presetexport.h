// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/desktopdialog.h"
#include "pluginkernel/presetsourcetext.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// The editor's preset export: asks for a file with the desktop's save
// dialog and, once the user has chosen one, writes the settings of that
// moment there as preset source text. The dialog runs beside the editor;
// the editor hands its timer ticks to `poll`. Every failure is shown to
// the user in a message dialog. User-interface thread only.
class PresetExport {
public:
    // The settings at the moment of the write.
    using ReadSettings = std::function<std::vector<PresetSourceText::ParameterLine>()>;

    static constexpr const char* kDialogTitle = "Save Preset File";
    static constexpr const char* kDefaultFileName = "Preset_X.txt";

    explicit PresetExport(DesktopDialog::Options options = {}) : dialogOptions(std::move(options)) {}

    void setDialogOptions(DesktopDialog::Options options) { dialogOptions = std::move(options); }

    // Opens the save dialog, unless one is open already.
    void start();
    // Writes the file once the dialog has answered.
    void poll(const ReadSettings& readSettings);
    // The editor closes: the dialogs go and an answer still to come is
    // dropped, so nothing is written after the editor has gone.
    void abandon();
    bool isAsking() const { return saveDialog != nullptr; }

private:
    void tellUser(const std::string& text);

    DesktopDialog::Options dialogOptions;
    std::unique_ptr<DesktopDialog> saveDialog;
    std::unique_ptr<DesktopDialog> messageDialog;
};
