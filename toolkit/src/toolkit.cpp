// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "tk/toolkit.h"

#include "clock_text.h"
#include "label_control.h"

#include <QLocale>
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
    static QString format;
    const QString key = QStringLiteral("%1 %2 %3")
                            .arg(locale.name(), control.labelFont().key())
                            .arg(control.width());
    if (key != measuredFor) {
        format = clockFormat(locale, control.labelFont(), control.width());
        measuredFor = key;
    }
    return locale.toString(QTime::currentTime(), format).toStdString();
}

} // namespace tk
