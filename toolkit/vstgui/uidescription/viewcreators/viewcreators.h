// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

namespace VSTGUI {

// Forward declarations are enough here, but code that destroys a returned unique_ptr needs the
// complete IViewCreator type.
class IViewCreator;
class UIViewFactory;

/** Registers the creators of every toolkit view class. */
void registerToolkitViewCreators (UIViewFactory& factory);

// One creator per class (each in its own file).
std::unique_ptr<IViewCreator> makeCViewCreator ();
// Each maker returns a new creator owned by the caller; registerToolkitViewCreators calls every
// maker declared here exactly once.
std::unique_ptr<IViewCreator> makeCViewContainerCreator ();
std::unique_ptr<IViewCreator> makeCControlCreator ();
std::unique_ptr<IViewCreator> makeUIViewSwitchContainerCreator ();
std::unique_ptr<IViewCreator> makeCKnobBaseCreator ();
std::unique_ptr<IViewCreator> makeCAnimKnobCreator ();
std::unique_ptr<IViewCreator> makeCKickButtonCreator ();
std::unique_ptr<IViewCreator> makeCOnOffButtonCreator ();
std::unique_ptr<IViewCreator> makeCParamDisplayCreator ();
std::unique_ptr<IViewCreator> makeCTextLabelCreator ();
std::unique_ptr<IViewCreator> makeCTextEditCreator ();
std::unique_ptr<IViewCreator> makeCOptionMenuCreator ();
std::unique_ptr<IViewCreator> makeCXYPadCreator ();
std::unique_ptr<IViewCreator> makeCTextButtonCreator ();
std::unique_ptr<IViewCreator> makeCSegmentButtonCreator ();
// "CSlider" chooses its direction from "orientation"; the next two makers fix the direction by
// class.
std::unique_ptr<IViewCreator> makeCSliderCreator ();
std::unique_ptr<IViewCreator> makeCVerticalSliderCreator ();
std::unique_ptr<IViewCreator> makeCHorizontalSliderCreator ();
std::unique_ptr<IViewCreator> makeCVuMeterCreator ();

} // VSTGUI
