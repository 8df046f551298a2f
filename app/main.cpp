#include "roster.h"

#include <QApplication>

#ifdef TARNWICK_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>

#include <system_error>
#include <thread>
#endif

namespace {

// Reading the system's font configuration is the longest single step before
// the board can measure its menu bar and show itself. It needs nothing from
// Qt, so a second core does it while Qt connects to the display; Qt then
// finds it done. Where the thread cannot start, Qt reads it as it would.
class FontConfiguration {
public:
#ifdef TARNWICK_HAVE_FONTCONFIG
    FontConfiguration()
    {
        try {
            m_reader = std::jthread(FcInit);
        } catch (const std::system_error &) {
        }
    }

    void wait()
    {
        if (m_reader.joinable())
            m_reader.join();
    }

private:
    std::jthread m_reader;
#else
    void wait()
    {
    }
#endif
};

} // namespace

int main(int argc, char *argv[])
{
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

    FontConfiguration fonts;
    QApplication application(argc, argv);
    // Qt touches the font configuration only once it measures text.
    fonts.wait();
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
