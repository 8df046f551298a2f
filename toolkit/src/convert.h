// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Design values in Qt's terms: texts, twips, points and colours.

#include "tk/design.h"

#include <QColor>
#include <QRect>
#include <QString>

#include <string_view>

namespace tk {

QString toQString(std::string_view text);

// A design box in twips as device-independent pixels.
QRect toPixels(int left, int top, int width, int height);

// Design font sizes are points at 96 dots per inch, like the twips.
int pointsToPixels(double points);

// Colour of a design colour; system roles as the usual light scheme has them.
QColor toQColor(const Colour &colour);

} // namespace tk
