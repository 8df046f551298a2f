// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Where things lie in a window's device pixels. Controls are drawn on whole
// device pixels and the pointer is tested against the very same pixels, so
// what is drawn and what takes the pointer cannot drift apart at any scale.

#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QRectF>

class QMouseEvent;
class QWidget;

namespace tk {

// The device pixels a box covers: `box` in logical pixels of its window,
// `ratio` device pixels to a logical one. Each edge goes to the nearest
// device pixel boundary, so boxes that touch in logical pixels touch on
// screen, and a box is as wide wherever it lies but for one pixel at most.
QRect devicePixels(const QRectF &box, qreal ratio);

// The device pixel under a point, given in logical pixels of its window.
QPoint devicePixel(QPointF point, qreal ratio);

// `widget`'s own box in device pixels of its window.
QRect devicePixels(const QWidget &widget);

// The device pixel of its window that a mouse event sent to `receiver`
// points at, with the fraction of a logical pixel that Qt keeps.
QPoint devicePixel(const QMouseEvent &event, const QWidget &receiver);

} // namespace tk
