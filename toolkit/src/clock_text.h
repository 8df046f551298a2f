// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// The text of a clock: the time of day in the locale's own form, or in
// 24-hour form where the locale's own would not fit the clock's box or the
// faces at hand would not draw it.

#include <QLocale>
#include <QString>
#include <QTime>

class QFont;
class QFontMetrics;

namespace tk {

// The locale's own time format with seconds and without its time zone.
QString ownTimeFormat(const QLocale &locale);

// The time of day whose text in that format is the widest in those metrics.
QTime widestTimeOfDay(const QLocale &locale, const QString &format, const QFontMetrics &metrics);

// How a clock writes the time: a format in a locale's digits and names.
struct ClockForm {
    QLocale locale;
    QString format;
    QString text(const QTime &time) const { return locale.toString(time, format); }
};

// The form for a clock drawn in that font in a box that wide: the locale's
// own where its widest text fits on one line and the font, with its
// fallbacks, draws every character of it; else "HH:mm:ss", in the locale's
// digits where they fit and are drawn, and else in Latin ones.
ClockForm clockForm(const QLocale &locale, const QFont &font, int width);

} // namespace tk
