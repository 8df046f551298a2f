// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "tk/toolkit.h"

#include <QLocale>
#include <QTime>

namespace tk {

std::string timeOfDay()
{
    // The local clock in the user's own 12- or 24-hour habit, with seconds,
    // since the clock is renewed every second.
    const QString shortFormat = QLocale::system().timeFormat(QLocale::ShortFormat);
    const bool twelveHour = shortFormat.contains(QLatin1String("AP"), Qt::CaseInsensitive);
    const QString format = twelveHour ? QStringLiteral("h:mm:ss AP") : QStringLiteral("HH:mm:ss");
    return QLocale::system().toString(QTime::currentTime(), format).toStdString();
}

} // namespace tk
