// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "display_gate.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef Q_OS_LINUX
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace display {

namespace {

QtMessageHandler g_previous = nullptr;
std::string g_refusal;

#ifdef Q_OS_LINUX
// Not only Qt speaks while it connects: Xlib prints a refused connection's
// reason straight to stderr. So stderr itself is a pipe until the display is
// open, and what came through is passed on only then. The pipe never blocks
// a writer: past its room a write fails, and that text is lost.
class HeldStderr {
public:
    void start()
    {
        int fds[2];
        if (pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0)
            return;
        m_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_stderr < 0) {
            close(fds[0]);
            close(fds[1]);
            return;
        }
        // Far more room than Qt and Xlib take to say why a display failed.
        fcntl(fds[1], F_SETPIPE_SZ, 1 << 20);
        m_held = fds[0];
        dup2(fds[1], STDERR_FILENO);
        close(fds[1]);
    }

    // The real stderr while the pipe stands in for it.
    int realStderr() const { return m_stderr >= 0 ? m_stderr : STDERR_FILENO; }

    void release()
    {
        if (m_stderr < 0)
            return;
        std::fflush(stderr);
        dup2(m_stderr, STDERR_FILENO);
        close(m_stderr);
        m_stderr = -1;
        char buffer[4096];
        for (;;) {
            const ssize_t got = read(m_held, buffer, sizeof buffer);
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                break;
            writeAll(STDERR_FILENO, std::string_view(buffer, static_cast<std::size_t>(got)));
        }
        close(m_held);
        m_held = -1;
    }

    static void writeAll(int fd, std::string_view text)
    {
        while (!text.empty()) {
            const ssize_t written = write(fd, text.data(), text.size());
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return;
            text.remove_prefix(static_cast<std::size_t>(written));
        }
    }

private:
    int m_stderr = -1;
    int m_held = -1;
};
#else
class HeldStderr {
public:
    void start() { }
    int realStderr() const { return 2; }
    void release() { }
    static void writeAll(int, std::string_view text)
    {
        std::fwrite(text.data(), 1, text.size(), stderr);
    }
};
#endif

HeldStderr g_stderr;

[[noreturn]] void refuse(const std::string &line)
{
    HeldStderr::writeAll(g_stderr.realStderr(), line);
    // Not exit(): Qt is half built, and its static destructors need not run
    // safely now.
    std::_Exit(1);
}

void onMessage(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    // The only fatal message while the QApplication is built is the platform
    // plugin giving up, which here means the display.
    if (type == QtFatalMsg)
        refuse(g_refusal);
    g_previous(type, context, text);
}

// Run by Qt near the end of QCoreApplication's construction, once the
// platform plugin is connected: the display is open.
void displayOpened()
{
    static bool done = false;
    if (done)
        return;
    done = true;
    qInstallMessageHandler(g_previous);
    g_stderr.release();
}

// What the user set for Qt to find a display by, e.g. "DISPLAY=:1".
std::string displaySettings(int argc, char *argv[])
{
    std::string settings;
    const auto add = [&settings](const std::string &setting) {
        settings += settings.empty() ? "" : ", ";
        settings += setting;
    };
    for (const char *name : {"QT_QPA_PLATFORM", "WAYLAND_DISPLAY", "DISPLAY"}) {
        if (!qEnvironmentVariableIsEmpty(name))
            add(std::string(name) + '=' + qEnvironmentVariable(name).toStdString());
    }
    // Qt's own command-line options choose a platform or an X display too.
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "-platform") == 0 || std::strcmp(argv[i], "-display") == 0)
            add(std::string(argv[i]) + ' ' + argv[i + 1]);
    }
    return settings;
}

} // namespace

void refuseWithoutDisplay(int argc, char *argv[])
{
    const std::string settings = displaySettings(argc, argv);
#if defined(Q_OS_UNIX) && !defined(Q_OS_DARWIN) && !defined(Q_OS_ANDROID)
    // Here, unlike on Windows and macOS, the display is found only through
    // the environment.
    if (settings.empty())
        refuse("tarnwick: cannot open a display: set DISPLAY or WAYLAND_DISPLAY\n");
#endif
    g_refusal = settings.empty() ? std::string("tarnwick: cannot open a display\n")
                                 : "tarnwick: cannot open a display with " + settings + '\n';
    g_stderr.start();
    g_previous = qInstallMessageHandler(onMessage);
    qAddPreRoutine(displayOpened);
}

} // namespace display
