// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "display_gate.h"
#include "roster.h"
#include "version.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    display::refuseWithoutDisplay(argc, argv);
#ifdef Q_OS_LINUX
    // The game starts no other program and writes nothing. Without a session
    // bus, D-Bus would launch one (a daemon that outlives the game and
    // writes under the home folder) just to ask about a global menu bar and
    // accessibility; a desktop session sets the address, so screen readers
    // there keep working.
    if (qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
        qputenv("DBUS_SESSION_BUS_ADDRESS", "disabled:");
#endif
    QApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);

    QApplication application(argc, argv);
    // The name becomes the X11 window class, matched by the launcher's
    // StartupWMClass; the desktop file name is the Wayland app id. Both let
    // task bars find the installed entry and show the program's own icon.
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral(TARNWICK_VERSION));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.tarnwick"));
    tk::Runtime runtime;
    roster::start(runtime);
    return application.exec();
}
