// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "vstguibase.h"

namespace VSTGUI {

class CFrame;

enum CKnobMode
{
	kCircularMode = 0,
	kRelativCircularMode = 1,
	kLinearMode = 2
};

// The editor a frame belongs to; the frame asks it for settings such as the
// knob mode.
class VSTGUIEditorInterface
{
public:
	virtual ~VSTGUIEditorInterface () noexcept = default;
	CFrame* getFrame () const { return frame; }
	// One of CKnobMode; -1 leaves the choice to the knob.
	virtual int32 getKnobMode () const { return -1; }
	virtual void beginEdit (int32 index) { (void)index; }
	virtual void endEdit (int32 index) { (void)index; }

protected:
	CFrame* frame {nullptr};
};

} // namespace VSTGUI
