// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// What the parts of a window (its controls, its client area, its keyboard
// and what screen readers are told of it) ask of the window they belong
// to. The window owns and wires them, so they know it only through these.

#include "form_host.h"
#include "tk/toolkit.h"

class QKeyEvent;
class QWidget;

namespace tk {

class Control;
class ImageControl;
class Keyboard;
class Surface;

// The window itself, as more than a window unit sees of it (Window). Its
// calls hold while the window is whole: it frees its client area and
// controls first as it goes, and the keyboard, freed after, asks it nothing
// by then.
class PartHost : public Window {
public:
    // The program, with what the toolkit's own parts may ask of it.
    FormHost &program() const override = 0;
    // The window's own widget: the top of the parts' widgets.
    virtual QWidget &widget() = 0;
    virtual const WindowDesign &design() const = 0;
    virtual Surface *surface() const = 0;
    virtual Keyboard &keyboard() const = 0;
    // Unloaded: no event of it runs a handler any more.
    virtual bool retired() const = 0;

protected:
    ~PartHost() = default;
};

} // namespace tk
