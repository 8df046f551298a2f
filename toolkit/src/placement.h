// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Where a window opens: at its design position where it fits wholly on the
// screen there, else moved the least that brings it inside the screen's
// available area.

#include <QRect>

class QWidget;

namespace tk {

// The top-left corner for a frame moved the least to lie inside the
// available area; one larger than the area keeps its top and left edges in
// it, so that its title bar and menus stay in reach.
QPoint placeInside(const QRect &frame, const QRect &available);

// Gives the window (frameless geometry, as setGeometry() takes it) its place
// on the screen under the design position, and checks it again once the
// window system has drawn the frame around it.
void placeOnScreen(QWidget &window, const QRect &design);

// The window's client geometry moved the least that keeps it, and the frame
// around it, wholly inside the available area of the window's screen.
QRect keptOnScreen(const QWidget &window, const QRect &client);

} // namespace tk
