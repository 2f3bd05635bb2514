// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop's dialogs on Windows are still to come: until then there is
// no dialog to show, and the preset export offers none.
#include "desktopdialog.h"

std::unique_ptr<DesktopDialog> DesktopDialog::askSaveFile(const std::string&, const std::string&, const Options&)
{
    return nullptr;
}

std::unique_ptr<DesktopDialog> DesktopDialog::showError(const std::string&, const std::string&, const Options&)
{
    return nullptr;
}
