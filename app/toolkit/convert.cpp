// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "convert.h"

#include <QWidget>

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

QColor toQColor(const Colour &colour, const QWidget &widget)
{
    switch (colour.role) {
    case Colour::Role::ButtonText:
        return widget.palette().color(QPalette::ButtonText);
    case Colour::Role::WindowBackground:
        return widget.palette().color(QPalette::Base);
    case Colour::Role::None:
        break;
    }
    return QColor(colour.red, colour.green, colour.blue);
}

} // namespace tk
