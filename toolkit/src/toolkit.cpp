// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "tk/toolkit.h"

#include "clock_text.h"
#include "label_control.h"

#include <QLocale>
#include <QPointer>
#include <QTime>

namespace tk {

std::string timeOfDay(const Label &clock)
{
    // The local clock in the user's own form, with seconds, since the clock
    // is renewed every second. Measured once for each locale and box: the
    // widest time of the day fits or not whatever the hour.
    const auto &control = dynamic_cast<const LabelControl &>(clock);
    // A label's font is fixed when it is built, so the label itself stands
    // for its font: asking the font for its key every second cost more than
    // the text.
    const QLocale locale;
    struct Measured {
        QPointer<const LabelControl> label;
        QLocale locale;
        int width = -1;
        ClockForm form;
    };
    static Measured measured;
    if (measured.label != &control || measured.locale != locale
        || measured.width != control.width()) {
        measured = {&control, locale, control.width(),
            clockForm(locale, control.labelFont(), control.width())};
    }
    return measured.form.text(QTime::currentTime()).toStdString();
}

} // namespace tk
