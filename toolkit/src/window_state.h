// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Windows of a fixed size are never maximised nor made full screen, from
// whichever side the request comes.

class QWidget;

namespace tk {

// Undoes every maximise or full-screen state the window is given. Where the
// window system insists on an answer first (Wayland, whose compositor ends
// a client that does not take the size it was given), the window takes that
// size for a moment and then goes back to its own.
void refuseMaximise(QWidget &window);

} // namespace tk
