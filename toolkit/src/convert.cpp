// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "convert.h"

namespace tk {

QString toQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

QRect toPixels(int left, int top, int width, int height)
{
    return {twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height)};
}

// Given as device-independent pixels, text and boxes stay in proportion on
// any screen.
int pointsToPixels(double points)
{
    return qRound(points * 96.0 / 72.0);
}

// System colours are those of the usual light scheme, whatever scheme the
// desktop has: every window paints the same light sky behind its text, and a
// dark theme's near-white button text would all but vanish on it. Not the
// style's standard palette either: Fusion's follows a dark desktop too.
QColor toQColor(const Colour &colour)
{
    switch (colour.role) {
    case Colour::Role::ButtonText:
        return QColor(0, 0, 0);
    case Colour::Role::WindowBackground:
        return QColor(255, 255, 255);
    case Colour::Role::None:
        break;
    }
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace tk
