// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cview.h"

namespace VSTGUI {

class IController;

/** An invisible, empty child that keeps a sub-controller alive exactly as long
 *  as the container made with it: the container's last child when created,
 *  it deletes the controller (or gives back its reference, for a
 *  reference-counted one) when the container lets it go. */
class UISubControllerHolder : public CView
{
public:
	explicit UISubControllerHolder (IController* controller);
	~UISubControllerHolder () noexcept override;

	IController* getController () const { return controller; }
	/** The sub-controller that a container was made with, or null. */
	static IController* findSubController (const CView* container);

	bool hitTest (const CPoint&, const CButtonState& = -1) override { return false; }

private:
	IController* controller;
};

/** Disposes of a controller that a description made: forgets a
 *  reference-counted one, deletes any other. */
void disposeSubController (IController* controller);

} // VSTGUI
