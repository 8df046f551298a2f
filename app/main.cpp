#include "roster.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    // The name becomes the X11 window class, matched by the launcher's
    // StartupWMClass; the desktop file name is the Wayland app id. Both let
    // task bars find the installed entry and show the program's own icon.
    QApplication::setApplicationName(QStringLiteral("Tarnwick"));
    QApplication::setApplicationVersion(QStringLiteral("1.00"));
    QApplication::setOrganizationDomain(QStringLiteral("example.org"));
    QApplication::setDesktopFileName(QStringLiteral("org.example.tarnwick"));
    tk::Program program;
    roster::start(program);
    return application.exec();
}
