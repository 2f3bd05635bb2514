// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>
#include <string>

// A dialog of the desktop shown beside the editor without blocking it: the
// editor asks for the answer on its timer and goes on meanwhile. Everything
// here runs on the user-interface thread.
class DesktopDialog {
public:
    enum class State {
        Open,       // still on the screen
        Answered,   // the user confirmed; the answer is set
        Dismissed,  // cancelled, closed, or the dialog failed
        Refused,    // the user confirmed a name that cannot be passed on whole (one with a line break)
    };

    // Where the dialogs come from: empty means the desktop's own dialog
    // program, looked for at run time; otherwise the program to run, which
    // takes the same arguments and answers the same way as the desktop's.
    struct Options {
        std::string program;
    };

    // A save-file dialog; null when no dialog program can be run.
    static std::unique_ptr<DesktopDialog> askSaveFile(const std::string& title, const std::string& defaultName,
                                                      const Options& options = {});
    // A message about a failure; null when none can be shown.
    static std::unique_ptr<DesktopDialog> showError(const std::string& title, const std::string& text,
                                                    const Options& options = {});

    // Closes a dialog that is still open; its answer is lost.
    virtual ~DesktopDialog() = default;

    // Never blocks. For a save dialog the answer is the chosen path.
    virtual State poll(std::string& answer) = 0;
};
