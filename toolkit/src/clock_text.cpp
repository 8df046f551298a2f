// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "clock_text.h"

#include <QFont>
#include <QFontMetrics>
#include <QGlyphRun>
#include <QLocale>
#include <QTextLayout>
#include <QTime>

#include <algorithm>

namespace tk {

namespace {

const QString k24Hour = QStringLiteral("HH:mm:ss");

// The format without its quoted literals, so that letters inside them are
// not taken for fields.
QString unquoted(const QString &format)
{
    QString bare;
    bool quoted = false;
    for (const QChar c : format) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted)
            bare += c;
    }
    return bare;
}

// Whether the font, with the faces Qt falls back to for what it lacks,
// draws every character the form may write, at any hour: where none of
// them has a character, it shows as a box.
bool drawable(const ClockForm &form, const QFont &font)
{
    QStringList texts;
    for (int hour = 0; hour < 24; ++hour)
        texts << form.text(QTime(hour, 10 + hour, 30 + hour)); // every digit, both halves
    QTextLayout layout(texts.join(u' '), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    // Glyph 0 is a face's "missing" glyph, which the first face draws where
    // no face has the character.
    const QList<QGlyphRun> runs = layout.glyphRuns();
    return std::none_of(runs.begin(), runs.end(),
        [](const QGlyphRun &run) { return run.glyphIndexes().contains(0); });
}

} // namespace

QString ownTimeFormat(const QLocale &locale)
{
    // Only the long format carries seconds; it ends or starts with the zone
    // ("t"), at times bracketed or after a comma.
    const QString format = locale.timeFormat(QLocale::LongFormat);
    QString own;
    bool quoted = false;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format.at(i);
        if (c == u'\'')
            quoted = !quoted;
        if (quoted || c == u'\'') {
            own += c;
        } else if (c == u't') {
            // The zone, with the brackets around it.
            if (!own.isEmpty() && (own.back() == u'(' || own.back() == u'['))
                own.chop(1);
            while (i + 1 < format.size() && format.at(i + 1) == u't')
                ++i;
            if (i + 1 < format.size() && (format.at(i + 1) == u')' || format.at(i + 1) == u']'))
                ++i;
        } else if (c == u'B') {
            // A day period in the newer notation, which Qt would print as a
            // letter; its own day period names the same half of the day.
            own += QStringLiteral("AP");
        } else {
            own += c;
        }
    }
    // What separated the zone from the time.
    const auto separator = [](QChar c) { return c.isSpace() || c == u','; };
    while (!own.isEmpty() && separator(own.back()))
        own.chop(1);
    while (!own.isEmpty() && separator(own.front()))
        own.remove(0, 1);
    if (!unquoted(own).contains(u's'))
        return k24Hour;
    return own;
}

QTime widestTimeOfDay(const QLocale &locale, const QString &format, const QFontMetrics &metrics)
{
    const auto width = [&](const QTime &time) {
        return metrics.horizontalAdvance(locale.toString(time, format));
    };
    // Hours, minutes and seconds take places of their own in the text, so the
    // widest minute and second are the same at every hour: 144 measures
    // rather than a whole day's 86400.
    int minute = 0;
    int second = 0;
    for (int m = 1; m < 60; ++m) {
        if (width(QTime(0, m, 0)) > width(QTime(0, minute, 0)))
            minute = m;
    }
    for (int s = 1; s < 60; ++s) {
        if (width(QTime(0, minute, s)) > width(QTime(0, minute, second)))
            second = s;
    }
    QTime widest(0, minute, second);
    for (int h = 1; h < 24; ++h) {
        if (width(QTime(h, minute, second)) > width(widest))
            widest = QTime(h, minute, second);
    }
    return widest;
}

ClockForm clockForm(const QLocale &locale, const QFont &font, int width)
{
    const QFontMetrics metrics(font);
    // The label wraps at spaces, so only what is no wider than its box
    // stays on one line.
    const auto fits = [&](const ClockForm &form) {
        return metrics.horizontalAdvance(
                   form.text(widestTimeOfDay(form.locale, form.format, metrics)))
            <= width
            && drawable(form, font);
    };
    for (const ClockForm &form :
        {ClockForm{locale, ownTimeFormat(locale)}, ClockForm{locale, k24Hour}}) {
        if (fits(form))
            return form;
    }
    return {QLocale::c(), k24Hour};
}

} // namespace tk
