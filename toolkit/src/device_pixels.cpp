// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "device_pixels.h"

#include <QMouseEvent>
#include <QWidget>

#include <cmath>

namespace tk {

namespace {

// Logical positions are device positions divided by the scale, so a pointer
// on device pixel 7 at 150 % comes back as 4.666... and, multiplied again,
// as 7 give or take a last bit. Nudged by this much, such a product lands
// on its own pixel and an edge at 10.5 rounds up on every machine; a real
// pointer never lies this close to a pixel's boundary by design.
constexpr qreal kNudge = 1.0 / 1024;

int nearestBoundary(qreal device)
{
    return int(std::floor(device + 0.5 + kNudge));
}

} // namespace

QRect devicePixels(const QRectF &box, qreal ratio)
{
    const int left = nearestBoundary(box.left() * ratio);
    const int top = nearestBoundary(box.top() * ratio);
    const int right = nearestBoundary(box.right() * ratio);
    const int bottom = nearestBoundary(box.bottom() * ratio);
    return {left, top, right - left, bottom - top};
}

// The pixel a point lies in, device pixel k covering [k, k + 1): a pointer
// reported on whole device pixels (X11) lands on that very pixel, and one
// reported between them (Wayland, a tablet) on the pixel it is over.
QPoint devicePixel(QPointF point, qreal ratio)
{
    return {
        int(std::floor(point.x() * ratio + kNudge)), int(std::floor(point.y() * ratio + kNudge))};
}

QRect devicePixels(const QWidget &widget)
{
    const QPointF corner = widget.mapTo(widget.window(), QPointF(0, 0));
    return devicePixels(QRectF(corner, QSizeF(widget.size())), widget.devicePixelRatioF());
}

QPoint devicePixel(const QMouseEvent &event, const QWidget &receiver)
{
    // Qt hands a widget its position rounded to whole logical pixels on
    // some roads (a grabbed pointer, for one); the position in the window
    // keeps the fraction. Qt Test's own events give the receiver's position
    // for both, which on a receiver at its window's corner is all one.
    QPointF inWindow = event.scenePosition();
    if (inWindow == event.position())
        inWindow = receiver.mapTo(receiver.window(), event.position());
    return devicePixel(inWindow, receiver.devicePixelRatioF());
}

} // namespace tk
