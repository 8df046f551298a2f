// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "display.h"

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#ifdef Q_OS_UNIX
#include <array>
#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#endif

namespace display {

namespace {

QtMessageHandler g_previous = nullptr;
std::string g_refusal;

#ifdef Q_OS_UNIX
// Not only Qt speaks while it connects: Xlib prints a refused connection's
// reason straight to stderr. So stderr itself is a pipe until the display is
// open, and what came through is passed on only then.
class HeldStderr {
public:
    void start()
    {
        int data[2];
        int stop[2];
        if (pipe2(data, O_CLOEXEC) != 0)
            return;
        if (pipe2(stop, O_CLOEXEC) != 0) {
            closeBoth(data);
            return;
        }
        m_stderr = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        fcntl(data[0], F_SETFL, O_NONBLOCK);
        m_data = data[0];
        m_stop = {stop[0], stop[1]};
        try {
            if (m_stderr < 0)
                throw std::system_error(errno, std::generic_category());
            m_reader = std::thread(&HeldStderr::collect, this);
        } catch (const std::system_error &) {
            if (m_stderr >= 0)
                close(m_stderr);
            m_stderr = -1;
            closeBoth(data);
            closeBoth(stop);
            return;
        }
        dup2(data[1], STDERR_FILENO);
        close(data[1]);
    }

    // The real stderr while the pipe stands in for it.
    int realStderr() const { return m_stderr >= 0 ? m_stderr : STDERR_FILENO; }

    void release()
    {
        if (m_stderr < 0)
            return;
        dup2(m_stderr, STDERR_FILENO);
        close(m_stderr);
        m_stderr = -1;
        // Everything this process wrote is in the pipe by now; the reader
        // takes it and stops, even if some child kept the pipe open. It
        // closes nothing itself, so this write always has a reader.
        const char byte = 0;
        while (write(m_stop[1], &byte, 1) < 0 && errno == EINTR) { }
        m_reader.join();
        close(m_data);
        closeBoth(m_stop);
        writeAll(STDERR_FILENO, m_held);
        m_held.clear();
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
    template <typename Pair> static void closeBoth(const Pair &fds)
    {
        close(fds[0]);
        close(fds[1]);
    }

    // Runs on its own thread, so that no amount of output can fill the pipe
    // and block the writer. Ends at the end of the pipe or when told to.
    void collect()
    {
        pollfd fds[] = {{m_data, POLLIN, 0}, {m_stop[0], POLLIN, 0}};
        char buffer[4096];
        for (;;) {
            if (poll(fds, 2, -1) < 0) {
                if (errno == EINTR)
                    continue;
                return;
            }
            if (fds[0].revents != 0) {
                const ssize_t got = read(m_data, buffer, sizeof buffer);
                if (got > 0) {
                    m_held.append(buffer, static_cast<std::size_t>(got));
                    continue;
                }
                if (got < 0 && (errno == EINTR || errno == EAGAIN))
                    continue;
                return;
            }
            if (fds[1].revents != 0)
                return;
        }
    }

    int m_stderr = -1;
    int m_data = -1;
    std::array<int, 2> m_stop{-1, -1};
    std::thread m_reader;
    std::string m_held;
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
