// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "tk/toolkit.h"

#include "clock_text.h"
#include "label_control.h"

#include <QLocale>
#include <QPointer>
#include <QString>
#include <QTime>

namespace tk {

std::string timeOfDay(const Label &clock)
{
    // The local clock in the user's own form, with seconds, since the clock
    // is renewed every second. Measured once for each locale and box: the
    // widest time of the day fits or not whatever the hour.
    const auto &control = dynamic_cast<const LabelControl &>(clock);
    // The font's key is built only when another label asks (a new game
    // builds a new one): building it every second cost more than the text.
    const QLocale locale;
    struct Measured {
        QPointer<const LabelControl> label;
        QString fontKey;
        QLocale locale;
        int width = -1;
        ClockForm form;
    };
    static Measured measured;
    if (measured.label != &control || measured.locale != locale
        || measured.width != control.width()) {
        const QString fontKey = control.labelFont().key();
        if (fontKey != measured.fontKey || measured.locale != locale
            || measured.width != control.width())
            measured.form = clockForm(locale, control.labelFont(), control.width());
        measured.label = &control;
        measured.fontKey = fontKey;
        measured.locale = locale;
        measured.width = control.width();
    }
    return measured.form.text(QTime::currentTime()).toStdString();
}

} // namespace tk
