// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "tk/toolkit.h"

#include "clock_text.h"
#include "label_control.h"

#include <QTime>

namespace tk {

std::string timeOfDay(const Label &clock)
{
    // The local clock in the user's own form, with seconds, since the clock
    // is renewed every second. Measured once for each locale and box: the
    // widest time of the day fits or not whatever the hour.
    const auto &control = dynamic_cast<const LabelControl &>(clock);
    const QLocale locale;
    static QString measuredFor;
    static ClockForm form;
    const QString key = QStringLiteral("%1 %2 %3")
                            .arg(locale.name(), control.labelFont().key())
                            .arg(control.width());
    if (key != measuredFor) {
        form = clockForm(locale, control.labelFont(), control.width());
        measuredFor = key;
    }
    return form.text(QTime::currentTime()).toStdString();
}

} // namespace tk
