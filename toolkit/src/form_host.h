// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/program.h"

namespace tk {

class Control;
class Drag;
class ImageControl;
class PartHost;

// What a window and its parts ask of the program they run in; the program
// owns the windows, so they know it only through these. Where a call names
// a window, it is the window that asks.
class FormHost : public Program {
public:
    // After End nothing of the program runs any more.
    virtual bool ended() const = 0;
    // Events of a window run handlers only while it is loaded and the
    // program has not ended.
    virtual bool canRun(const PartHost &window) const = 0;
    virtual void dispatch(PartHost &window, Handler handler) = 0;
    // The frame's close box, or Escape on a secondary window.
    virtual void frameClose(PartHost &window) = 0;
    // Every window but the one the program starts with.
    virtual bool secondary(WindowId id) const = 0;

    // The pointer's drag, one for all the windows, and the drop that ends
    // every drag, by pointer or keyboard.
    virtual Drag &drag() = 0;
    virtual void drop(Control *target, ImageControl &dragged) = 0;

    // Space, Enter and Escape act once for each press: false for a press of
    // one of them that is already down, true for any other press.
    virtual bool pressKey(int key) = 0;
    // Once a key has moved or used the focus in a window, that window shows
    // where the focus is, also after a reload.
    virtual void noteKeyboardUse(WindowId id) = 0;
    virtual bool keyboardUsed(WindowId id) const = 0;

protected:
    ~FormHost() = default;
};

} // namespace tk
