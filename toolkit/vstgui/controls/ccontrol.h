// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "../cview.h"
#include "icontrollistener.h"

namespace VSTGUI {

// A view with a value in [min, max] that the user edits; tells its listener.
class CControl : public CView
{
public:
	CControl (const CRect& size, IControlListener* listener = nullptr, int32 tag = -1,
	          CBitmap* background = nullptr);
	CControl (const CControl& other);
	~CControl () noexcept override;

	// The value is stored as given; bounceValue clamps it to the range.
	virtual void setValue (float val);
	virtual float getValue () const { return value; }
	virtual void setValueNormalized (float val);
	virtual float getValueNormalized () const;
	virtual void setMin (float val) { vmin = val; }
	virtual float getMin () const { return vmin; }
	virtual void setMax (float val) { vmax = val; }
	virtual float getMax () const { return vmax; }
	float getRange () const { return getMax () - getMin (); }
	virtual void setDefaultValue (float val) { defaultValue = val; }
	virtual float getDefaultValue () const { return defaultValue; }
	virtual void setOldValue (float val) { oldValue = val; }
	virtual float getOldValue () const { return oldValue; }
	virtual void bounceValue ();

	// Setting the tag tells the listener before (controlTagWillChange) and
	// after (controlTagDidChange).
	virtual void setTag (int32 val);
	virtual int32 getTag () const { return tag; }
	virtual void setListener (IControlListener* l) { listener = l; }
	IControlListener* getListener () const { return listener; }

	// The user starts or ends changing the value; the editing state counts
	// nested begins. Ending without a begin does nothing.
	virtual void beginEdit ();
	virtual void endEdit ();
	bool isEditing () const { return editing > 0; }

	// Tells the listener that the user changed the value.
	virtual void valueChanged ();

	// The reset gesture (the default-value modifier with the left button):
	// sets the default value and answers true when it applied.
	virtual bool checkDefaultValue (CButtonState button);

	// Step per wheel notch, in value units.
	virtual void setWheelInc (float val) { wheelInc = val; }
	virtual float getWheelInc () const { return wheelInc; }

	// Offset into the background bitmap.
	virtual void setBackOffset (const CPoint& offset) { backOffset = offset; }
	const CPoint& getBackOffset () const { return backOffset; }

	// Dirty while the value differs from the value last drawn.
	void setDirty (bool state = true) override;
	bool isDirty () const override;

	bool onWheel (const CPoint& where, const CMouseWheelAxis& axis, const float& distance,
	              const CButtonState& buttons) override;
	bool removed (CView* parent) override;

	// Modifier that makes a drag finer.
	static int32 kZoomModifier;
	// Modifier that resets to the default value on click.
	static int32 kDefaultValueModifier;

protected:
	IControlListener* listener;
	int32 tag;
	float value {0.f};
	float vmin {0.f};
	float vmax {1.f};
	float defaultValue {0.5f};
	float oldValue {1.f};
	float wheelInc {0.1f};
	CPoint backOffset;
	int32 editing {0};
};

} // namespace VSTGUI
