// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The host window around an editor, as the editor sees it.
class IGUIWindowFrame {
public:
    virtual ~IGUIWindowFrame() = default;
    virtual bool resizeHostWindow(double left, double top, double right, double bottom) = 0;
    virtual bool queryHostWindowSize(double& left, double& top, double& right, double& bottom) = 0;
};

// An editor that can be told its host window.
class IGUIView {
public:
    virtual ~IGUIView() = default;
    virtual void setWindowFrame(IGUIWindowFrame* frame) = 0;
};
