// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace VSTGUI {

class IViewCreator;
class UIViewFactory;

/** Registers the creators of every toolkit view class. */
void registerToolkitViewCreators (UIViewFactory& factory);

// One creator per class (each in its own file).
std::unique_ptr<IViewCreator> makeCViewCreator ();
std::unique_ptr<IViewCreator> makeCViewContainerCreator ();
std::unique_ptr<IViewCreator> makeCControlCreator ();
std::unique_ptr<IViewCreator> makeUIViewSwitchContainerCreator ();

} // VSTGUI
