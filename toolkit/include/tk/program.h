// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/toolkit.h"

namespace tk {

// The window operations, all a handler may do to the program. Each window
// exists at most once and is reached by its id.
class Program {
public:
    // Builds the window hidden at its design values and runs its Load
    // handler; a loaded window is left as it is.
    virtual void Load(WindowId id) = 0;
    // Loads first when needed, then makes the window visible, active and in
    // front. Always modeless.
    virtual void Show(WindowId id) = 0;
    virtual void Hide(WindowId id) = 0;
    // Drops the window and every value set at run time. A handler may unload
    // its own window and go on to its end.
    virtual void Unload(WindowId id) = 0;
    // Ends the program at once: every window vanishes, and no handler or
    // timer tick runs after it.
    virtual void End() = 0;

protected:
    ~Program() = default;
};

} // namespace tk
