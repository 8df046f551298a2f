// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Windows of a fixed size are never maximised nor made full screen, from
// whichever side the request comes; windows without a minimise box are
// never minimised.

class QWidget;

namespace tk {

// Undoes every maximise or full-screen state the window is given. Where the
// window system insists on an answer first (Wayland, whose compositor ends
// a client that does not take the size it was given), the window takes that
// size for a moment and then goes back to its own.
void refuseMaximise(QWidget &window);

// Brings the window straight back wherever it is minimised: a window
// manager may offer to minimise a window that asks for no minimise box (as
// Qt's own title bars on Wayland do), and a result window minimised while
// the board is hidden would leave the game running with nothing on the
// screen to click.
void refuseMinimise(QWidget &window);

} // namespace tk
