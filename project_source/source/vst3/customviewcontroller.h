// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "pluginkernel/iguipluginconnector.h"

namespace Steinberg {
namespace Vst {
namespace Oriel {

// What the kernel holds in place of a view that accepts pushed data: it
// forwards to the view while one is attached and does nothing otherwise, so
// the kernel never reaches a view the editor has destroyed.
class CustomViewController : public ICustomView
{
public:
    explicit CustomViewController(ICustomView* customView) : view(customView) {}

    void updateView() override
    {
        if (view)
            view->updateView();
    }
    void pushDataValue(double value) override
    {
        if (view)
            view->pushDataValue(value);
    }
    void sendMessage(void* record) override
    {
        if (view)
            view->sendMessage(record);
    }

    ICustomView* getCustomView() const { return view; }
    void setCustomView(ICustomView* customView) { view = customView; }

private:
    ICustomView* view;
};

} // namespace Oriel
} // namespace Vst
} // namespace Steinberg
