// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Reads what an X server shows, for the tests and the bench that watch the
// real program from outside: grabs the screen through Xlib, and finds the
// game's windows on the pixels alone, since an X server may not know where
// their client areas lie (the game on Wayland nested in it, or under Wine,
// which may draw a border of its own).
//
// Every window of the game shows the sky picture from its client area's
// top-left corner, so that corner's pixels find the windows; the board is
// the one with the red frame where places.tsv puts it, which nothing else
// on screen draws.

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <optional>
#include <vector>

using Display = struct _XDisplay;

namespace screen {

// The screen's pixels in `area` (all of it when empty) of the X server that
// `display` is connected to, as RGB32; a null image when it cannot be read.
QImage grab(Display *display, QRect area = {});

// Whether the client area whose top-left corner is at `origin` on screen
// shows the sky at `point`, pixel for pixel: it is painted there.
bool skyAt(Display *display, QPoint origin, QPoint point);

// Decodes the skies that skyAt and windows compare with, which their first
// call does otherwise: a watch that times a program calls this first, so
// that the watch's own decoding stays out of the time.
void readSkies();

struct Window {
    bool board = false;
    QPoint origin; // the client area's top-left corner on screen
};

// The game's windows on screen, found by the sky's corner.
std::vector<Window> windows(const QImage &shot);

// The board's client area's top-left corner found by its red frame alone,
// whatever the sky shows; nothing where no frame is on screen.
std::optional<QPoint> board(const QImage &shot);

// The board's red frame, found at any scale, between its lines' middles
// (the first and last pixel of a line's inner half): the first row with a
// run of red longer than any text draws, from that run's ends down the left
// column's red. Nothing where no such run shows.
std::optional<QRect> redFrame(const QImage &shot);

// The token shown in `area`: "x", "o" or "none".
QString token(const QImage &shot, QRect area);

// A black frame drawn around a control inside `around`, a box that holds the
// control with some room on every side: found by walking in from each side
// of `around`, along its middle row or column, to the first black pixel.
// The outermost pixels of the frame, as a rectangle; nothing where a walk
// meets no black.
std::optional<QRect> frame(const QImage &shot, QRect around);

// The row of the top edge of the window that shows `point`: the last row
// upwards before the black of the bare screen around the windows.
int top(const QImage &shot, QPoint point);

struct Greys {
    int darkest = 255;
    int lightest = 0;
    int mean = 0;
};

// The darkest, lightest and mean grey of `area`.
Greys greys(const QImage &shot, QRect area);

} // namespace screen
