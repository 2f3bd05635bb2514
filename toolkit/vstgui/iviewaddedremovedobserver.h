// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace VSTGUI {

class CFrame;
class CView;

// Told about every view (containers' children included) that joins or
// leaves a frame.
class IViewAddedRemovedObserver
{
public:
	virtual ~IViewAddedRemovedObserver () noexcept = default;
	virtual void onViewAdded (CFrame* frame, CView* view) = 0;
	virtual void onViewRemoved (CFrame* frame, CView* view) = 0;
};

} // namespace VSTGUI
