// SPDX-License-Identifier: GPL-3.0-or-later
#include "offscreenrenderer.h"

#include "cdrawcontext.h"
#include "cframe.h"

#include <cmath>

namespace VSTGUI {

SharedPointer<CBitmap> renderViewToBitmap (CView* view, double scale)
{
	if (!view || !(scale > 0.))
		return nullptr;
	SharedPointer<CView> guard (view);
	const CRect viewSize = view->getViewSize ();
	const CPoint pixels (std::ceil (viewSize.getWidth ()), std::ceil (viewSize.getHeight ()));
	auto context = COffscreenContext::create (pixels, scale);
	if (!context)
		return nullptr;

	if (auto* frame = dynamic_cast<CFrame*> (view))
	{
		frame->drawRect (context, frame->getViewSize ());
	}
	else if (view->getParentView () && view->isAttached ())
	{
		// Drawn where it is, in its parent's coordinates, moved to the origin.
		CDrawContext::Transform toOrigin (*context,
		                                  CGraphicsTransform ().translate (-viewSize.left, -viewSize.top));
		context->setClipRect (viewSize);
		view->drawRect (context, viewSize);
	}
	else if (!view->getParentView ())
	{
		// A temporary frame attaches the view (views that build their content
		// when attached need that) and detaches it afterwards.
		auto* tempFrame = new CFrame (CRect (0, 0, viewSize.getWidth (), viewSize.getHeight ()), nullptr);
		view->remember ();
		const CRect original = viewSize;
		view->setViewSize (CRect (original).originize (), false);
		tempFrame->addView (view);
		tempFrame->drawRect (context, tempFrame->getViewSize ());
		tempFrame->removeView (view, true);
		view->setViewSize (original, false);
		tempFrame->forget ();
	}
	else
	{
		// In a container that is not in a frame: draw it as it is.
		CDrawContext::Transform toOrigin (*context,
		                                  CGraphicsTransform ().translate (-viewSize.left, -viewSize.top));
		view->drawRect (context, viewSize);
	}
	context->flush ();
	return context->getBitmap ();
}

bool renderViewToPNG (CView* view, const std::string& path, double scale)
{
	auto bitmap = renderViewToBitmap (view, scale);
	return bitmap && bitmap->writePNG (path);
}

} // namespace VSTGUI
