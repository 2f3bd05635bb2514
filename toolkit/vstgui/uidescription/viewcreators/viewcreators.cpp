// SPDX-License-Identifier: GPL-3.0-or-later
#include "viewcreators.h"

#include "../iviewcreator.h"
#include "../uiviewfactory.h"

namespace VSTGUI {

// Calls each maker once, in list order, and hands every new creator to the factory, which takes
// ownership of it.
void registerToolkitViewCreators (UIViewFactory& factory)
{
	for (auto make : {makeCViewCreator, makeCViewContainerCreator, makeCControlCreator,
	                   makeUIViewSwitchContainerCreator, makeCKnobBaseCreator, makeCAnimKnobCreator,
	                   makeCKickButtonCreator, makeCOnOffButtonCreator, makeCParamDisplayCreator,
	                   makeCTextLabelCreator, makeCTextEditCreator, makeCOptionMenuCreator, makeCXYPadCreator,
	                   makeCTextButtonCreator, makeCSegmentButtonCreator, makeCSliderCreator,
	                   makeCVerticalSliderCreator, makeCHorizontalSliderCreator, makeCVuMeterCreator})
		factory.registerViewCreator (make ());
}

} // VSTGUI
