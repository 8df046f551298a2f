// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The measuring hand of bench/run.sh: starts a program on the X server in
// $DISPLAY, watches for its window, drives the pointer through XTest and
// reads what the program spent from /proc. One measurement per run, printed
// as key=value pairs on one line.
//
//   startup <title> <settle-ms> -- <program> [args]
//       mapped_ms painted_ms: from fork to the window mapped, and to its
//       client area showing sky; hwm_kb rss_kb: memory after settle-ms.
//   idle <seconds> -- <title> <program> [args] [-- <title> <program> ...]
//       for each program, one line in their order: cpu_ms (scheduler, ns
//       resolution) and tick_ms (utime+stime) spent over <seconds> of doing
//       nothing, after a settling pause; rounds_ms: cpu_ms of each round of
//       ten seconds (one round if fewer), measured while the other programs
//       are stopped.
//   storm <title> <motions> -- <program> [args]
//       cpu_ms spent on <motions> pointer motions over the bare surface,
//       send_ms to send them, drain_ms from the last one sent until the
//       program stopped working through them.
//   winlag <motions> -- <game>
//       calm_ms: from a winning line's first motion over the bare board to
//       the board vanishing; storm_ms: the same right behind <motions>
//       motions, so any backlog they leave shows as lag.

// Before Xlib, whose macros (None, Status) clash with the toolkit's names.
#include "places.h"
#include "screen.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

[[noreturn]] void die(const std::string &why)
{
    std::fprintf(stderr, "xdrive: %s\n", why.c_str());
    std::exit(1);
}

double msSince(Clock::time_point t0)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
}

void sleepMs(int ms)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// --- the measured process -----------------------------------------------------

std::vector<pid_t> g_children;

pid_t launch(char **argv)
{
    const pid_t pid = fork();
    if (pid < 0)
        die("fork failed");
    if (pid == 0) {
        execvp(argv[0], argv);
        std::perror(argv[0]);
        _exit(127);
    }
    g_children.push_back(pid);
    return pid;
}

void terminate(pid_t pid)
{
    std::erase(g_children, pid);
    kill(pid, SIGCONT); // a program stopped for another's turn
    kill(pid, SIGTERM);
    for (int i = 0; i < 200; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return;
        sleepMs(10);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

void onFatal()
{
    for (const pid_t child : g_children)
        kill(child, SIGKILL);
}

long statusKb(pid_t pid, const char *field)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::strtol(line.c_str() + key.size(), nullptr, 10);
    }
    die(std::string("no ") + field + " for the measured process");
}

// CPU time of every thread alive, from the scheduler's own nanosecond count.
double cpuMs(pid_t pid)
{
    const std::string dir = "/proc/" + std::to_string(pid) + "/task";
    DIR *tasks = opendir(dir.c_str());
    if (!tasks)
        die("the measured process is gone");
    double ns = 0;
    while (dirent *task = readdir(tasks)) {
        if (task->d_name[0] == '.')
            continue;
        std::ifstream in(dir + "/" + task->d_name + "/schedstat");
        double run = 0;
        if (in >> run)
            ns += run;
    }
    closedir(tasks);
    return ns / 1e6;
}

// utime + stime of the whole process, dead threads included, in clock ticks.
double tickMs(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat((std::istreambuf_iterator<char>(in)), {});
    // The command name may hold spaces; the fields after it are plain.
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && fields >> field; ++i) {
        if (i == 14)
            utime = std::stoull(field);
        if (i == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) * 1000.0 / double(sysconf(_SC_CLK_TCK));
}

// Waits until the process has used less than `busyShare` of a core for
// `quietMs`; returns when it last used more, in ms after `since`.
double waitIdle(pid_t pid, Clock::time_point since, int quietMs = 300, double busyShare = 0.1)
{
    constexpr int kSampleMs = 5;
    double lastBusy = 0;
    double before = cpuMs(pid);
    const auto deadline = Clock::now() + std::chrono::seconds(120);
    while (Clock::now() < deadline) {
        sleepMs(kSampleMs);
        const double now = cpuMs(pid);
        if (now - before > busyShare * kSampleMs)
            lastBusy = msSince(since);
        before = now;
        if (msSince(since) - lastBusy > quietMs)
            return lastBusy;
    }
    die("the measured process never went idle");
}

// --- the X side ---------------------------------------------------------------

// Windows come and go while the tree is read: a window gone between the
// query and the look at it is simply not the one looked for.
int ignoreVanishedWindows(Display *dpy, XErrorEvent *error)
{
    if (error->error_code == BadWindow || error->error_code == BadDrawable)
        return 0;
    char text[256];
    XGetErrorText(dpy, error->error_code, text, sizeof text);
    die(std::string("X error: ") + text);
}

struct X {
    Display *dpy = nullptr;
    Window root = 0;

    X()
    {
        dpy = XOpenDisplay(nullptr);
        if (!dpy)
            die("cannot open the X display in $DISPLAY");
        int event, error, major, minor;
        if (!XTestQueryExtension(dpy, &event, &error, &major, &minor))
            die("the X server has no XTest extension");
        root = DefaultRootWindow(dpy);
        XSetErrorHandler(ignoreVanishedWindows);
    }
    ~X() { XCloseDisplay(dpy); }

    std::string title(Window w) const
    {
        for (const char *name : {"_NET_WM_NAME", "WM_NAME"}) {
            Atom atom = XInternAtom(dpy, name, False);
            Atom type;
            int format;
            unsigned long count, after;
            unsigned char *data = nullptr;
            if (XGetWindowProperty(dpy, w, atom, 0, 256, False, AnyPropertyType, &type, &format,
                    &count, &after, &data)
                    == Success
                && data) {
                std::string text(reinterpret_cast<char *>(data), count);
                XFree(data);
                return text;
            }
        }
        return {};
    }

    bool viewable(Window w) const
    {
        XWindowAttributes a{};
        return XGetWindowAttributes(dpy, w, &a) && a.map_state == IsViewable;
    }

    // The process that owns a window, as its toolkit declares it; 0 if none.
    pid_t owner(Window w) const
    {
        Atom type;
        int format;
        unsigned long count, after;
        unsigned char *data = nullptr;
        pid_t pid = 0;
        if (XGetWindowProperty(dpy, w, XInternAtom(dpy, "_NET_WM_PID", False), 0, 1, False,
                XA_CARDINAL, &type, &format, &count, &after, &data)
                == Success
            && data) {
            if (format == 32 && count == 1)
                pid = pid_t(*reinterpret_cast<unsigned long *>(data));
            XFree(data);
        }
        return pid;
    }

    // The top-level window showing `name`, of process `pid` if one is given;
    // without a window manager every top-level window is a child of the root.
    Window find(const std::string &name, pid_t pid = 0) const
    {
        Window rootReturn, parent, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(dpy, root, &rootReturn, &parent, &children, &count)) {
            for (unsigned i = 0; i < count && !found; ++i) {
                if (viewable(children[i]) && title(children[i]) == name
                    && (pid == 0 || owner(children[i]) == pid))
                    found = children[i];
            }
            XFree(children);
        }
        return found;
    }

    Window waitFor(const std::string &name, pid_t pid = 0) const
    {
        const auto deadline = Clock::now() + std::chrono::seconds(30);
        while (Clock::now() < deadline) {
            if (Window w = find(name, pid))
                return w;
            sleepMs(5);
        }
        die("window \"" + name + "\" never came up");
    }

    // Screen position of the client area's top-left corner: the client
    // area is the bottom `clientHeight` rows, below any menu bar.
    std::pair<int, int> clientOrigin(Window w, int clientHeight) const
    {
        XWindowAttributes a;
        XGetWindowAttributes(dpy, w, &a);
        int x, y;
        Window child;
        XTranslateCoordinates(dpy, w, root, 0, 0, &x, &y, &child);
        return {x, y + a.height - clientHeight};
    }

    void move(int x, int y) const { XTestFakeMotionEvent(dpy, -1, x, y, CurrentTime); }
    void button(bool down) const { XTestFakeButtonEvent(dpy, 1, down, CurrentTime); }
    void sync() const { XSync(dpy, False); }
};

// --- the board ----------------------------------------------------------------

// The bare program stands in for the board with a client area of the
// board's size, so both are aimed at by the board's places.
using places::Pixel;

Pixel on(std::string_view place)
{
    return places::centre("Tarnwick", place);
}

int boardClientHeight()
{
    return places::pixels("Tarnwick", "client area").height;
}

// The storm's path: back and forth over the bare strip left of the board's
// frame, never the same point twice in a row.
Pixel stormPoint(int i)
{
    static const places::Box strip = places::pixels("Tarnwick", "bare strip");
    return {strip.left + i % strip.width, strip.top + (i / strip.width) % strip.height};
}

struct Board {
    const X &x;
    int left = 0, top = 0;

    explicit Board(const X &x)
        : x(x)
    {
        const auto [l, t] = x.clientOrigin(x.waitFor("Tarnwick"), boardClientHeight());
        left = l;
        top = t;
    }

    void moveTo(Pixel s) const { x.move(left + s.x, top + s.y); }

    void drag(Pixel from, Pixel to) const
    {
        moveTo(from);
        x.button(true);
        moveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
        moveTo(to);
        x.button(false);
    }

    // Two marks of each in the board's bottom and top rows: one drop away
    // from a line of X in the bottom row.
    void setUp() const
    {
        for (auto [source, square] : {std::pair{"Image1", "Image11"}, {"Image2", "Image3"},
                 {"Image1", "Image10"}, {"Image2", "Image4"}}) {
            drag(on(source), on(square));
            moveTo(on("bare"));
            x.sync();
            sleepMs(50);
        }
    }

    void storm(int motions) const
    {
        for (int i = 0; i < motions; ++i) {
            moveTo(stormPoint(i));
            if (i % 1000 == 999)
                XFlush(x.dpy);
        }
        x.sync();
    }

    // Completes the line and crosses the bare surface; returns the ms from
    // that motion until the board window is gone.
    double win(Window board) const
    {
        const Pixel bare = on("bare");
        drag(on("Image1"), on("Image9"));
        moveTo({bare.x + 1, bare.y});
        moveTo(bare);
        x.sync();
        const auto t0 = Clock::now();
        while (x.viewable(board)) {
            if (msSince(t0) > 60000)
                die("the board never gave way to the result window");
            std::this_thread::sleep_for(std::chrono::microseconds(500));
        }
        return msSince(t0);
    }
};

// --- commands -----------------------------------------------------------------

char **programArgs(int argc, char **argv, int from)
{
    if (from >= argc || std::strcmp(argv[from], "--") != 0 || from + 1 >= argc)
        die("expected -- <program> [args] after the command's own arguments");
    return argv + from + 1;
}

// Starts the program given after `--` and waits for its window titled
// argv[2].
std::pair<pid_t, Window> launchShown(const X &x, int argc, char **argv, int from)
{
    const pid_t pid = launch(programArgs(argc, argv, from));
    return {pid, x.waitFor(argv[2])};
}

int startup(int argc, char **argv)
{
    const std::string title = argv[2];
    const int settleMs = std::atoi(argv[3]);
    // Everything the watch needs is read before the clock starts: decoding
    // the skies takes this program itself some 20 ms, long enough for the
    // window to have painted its own sky meanwhile.
    screen::readSkies();
    const int clientHeight = boardClientHeight();
    const Pixel sky = on("bare strip");
    X x;
    XSelectInput(x.dpy, x.root, SubstructureNotifyMask);
    x.sync();
    const auto t0 = Clock::now();
    const pid_t pid = launch(programArgs(argc, argv, 4));

    Window window = 0;
    double mappedMs = 0;
    while (!window) {
        XEvent event;
        XNextEvent(x.dpy, &event);
        if (event.type == MapNotify && x.title(event.xmap.window) == title) {
            mappedMs = msSince(t0);
            window = event.xmap.window;
        }
    }
    // Mapped is not yet seen: wait for the sky in the client area, on the
    // bare strip that no menu bar or caption of the bare program covers.
    const auto [left, top] = x.clientOrigin(window, clientHeight);
    while (!screen::skyAt(x.dpy, {left, top}, {sky.x, sky.y})) {
        if (msSince(t0) > 60000)
            die("the window never showed its sky");
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
    const double paintedMs = msSince(t0);
    sleepMs(settleMs);
    std::printf("mapped_ms=%.1f painted_ms=%.1f hwm_kb=%ld rss_kb=%ld\n", mappedMs, paintedMs,
        statusKb(pid, "VmHWM"), statusKb(pid, "VmRSS"));
    terminate(pid);
    return 0;
}

// Returns half a second after the program's next clock tick, or after 1.5 s
// if it does no work at all (a program without a clock). Between ticks an
// idle program spends nothing, so any CPU it spends is the tick.
void waitBetweenTicks(pid_t pid)
{
    const double before = cpuMs(pid);
    for (int ms = 0; ms < 1500; ms += 5) {
        sleepMs(5);
        if (cpuMs(pid) - before > 0.05) {
            sleepMs(500);
            return;
        }
    }
}

// Idle programs, measured one at a time. Qt wakes every
// coarse one-second timer at the same moment of the second, so programs
// left running side by side tick together: they contend for the cores, the
// caches and the one X server, and which of them comes first decides much
// of what each tick costs. Here each takes its turn alone while the others
// are stopped; the order turns round every round, so that no program always
// follows the same one.
int idle(int argc, char **argv)
{
    const int seconds = std::atoi(argv[2]);
    struct Measured {
        std::string title;
        char **command;
        pid_t pid = 0;
        double cpuMs = 0, tickMs = 0;
        std::string perRound;
    };
    std::vector<Measured> programs;
    const auto isDashes = [&](int i) { return std::strcmp(argv[i], "--") == 0; };
    // Every program, the first included, follows a `--`.
    bool wellFormed = isDashes(3);
    for (int i = 3; i < argc && wellFormed; ++i) {
        if (!isDashes(i))
            continue;
        argv[i] = nullptr; // ends the command before it
        wellFormed = i + 2 < argc && !isDashes(i + 1) && !isDashes(i + 2);
        if (wellFormed)
            programs.push_back({argv[i + 1], argv + i + 2});
    }
    if (!wellFormed)
        die("expected -- <title> <program> [args] for each program");

    X x;
    for (Measured &program : programs) {
        program.pid = launch(program.command);
        // Two programs may show the same title.
        x.waitFor(program.title, program.pid);
    }
    sleepMs(2000);
    const int rounds = std::max(1, seconds / 10);
    const int roundMs = seconds * 1000 / rounds;
    for (int round = 0; round < rounds; ++round) {
        for (std::size_t turn = 0; turn < programs.size(); ++turn) {
            Measured &program = programs[round % 2 ? programs.size() - 1 - turn : turn];
            for (const Measured &other : programs)
                kill(other.pid, &other == &program ? SIGCONT : SIGSTOP);
            // The tick missed while stopped comes at once. Each round
            // begins between two ticks of a one-second clock, so that it
            // holds whole ticks: one tick more in a round of ten would read
            // as 10 % more CPU.
            waitBetweenTicks(program.pid);
            const double cpu0 = cpuMs(program.pid), tick0 = tickMs(program.pid);
            sleepMs(roundMs);
            const double spent = cpuMs(program.pid) - cpu0;
            program.cpuMs += spent;
            program.tickMs += tickMs(program.pid) - tick0;
            char figure[32];
            std::snprintf(figure, sizeof figure, "%s%.2f", round ? "," : "", spent);
            program.perRound += figure;
        }
    }
    for (const Measured &program : programs) {
        std::printf("cpu_ms=%.2f tick_ms=%.0f seconds=%d rounds_ms=%s\n", program.cpuMs,
            program.tickMs, rounds * roundMs / 1000, program.perRound.c_str());
    }
    for (const Measured &program : programs)
        terminate(program.pid);
    return 0;
}

int storm(int argc, char **argv)
{
    const int motions = std::atoi(argv[3]);
    X x;
    const auto [pid, window] = launchShown(x, argc, argv, 4);
    const auto [left, top] = x.clientOrigin(window, boardClientHeight());
    sleepMs(1500);
    waitIdle(pid, Clock::now());

    const double cpu0 = cpuMs(pid);
    const auto t0 = Clock::now();
    for (int i = 0; i < motions; ++i) {
        const Pixel s = stormPoint(i);
        x.move(left + s.x, top + s.y);
        if (i % 1000 == 999)
            XFlush(x.dpy);
    }
    x.sync();
    const double sendMs = msSince(t0);
    const auto sent = Clock::now();
    // A backlog keeps a core busy; a clock tick (under half a millisecond)
    // in the same few milliseconds is not one.
    const double drainMs = waitIdle(pid, sent, 100, 0.5);
    std::printf("cpu_ms=%.1f send_ms=%.1f drain_ms=%.1f motions=%d\n", cpuMs(pid) - cpu0, sendMs,
        drainMs, motions);
    terminate(pid);
    return 0;
}

int winlag(int argc, char **argv)
{
    const int motions = std::atoi(argv[2]);
    X x;
    const pid_t pid = launch(programArgs(argc, argv, 3));

    Board calm(x);
    calm.setUp();
    const double calmMs = calm.win(x.find("Tarnwick"));

    // "Play Again?" brings back a fresh board, a new window.
    const auto [left, top] = x.clientOrigin(
        x.waitFor("X Has Won!"), places::pixels("X Has Won!", "client area").height);
    const Pixel playAgain = places::centre("X Has Won!", "Play Again?");
    x.move(left + playAgain.x, top + playAgain.y);
    x.button(true);
    x.button(false);
    x.sync();

    Board stormy(x);
    stormy.setUp();
    waitIdle(pid, Clock::now());
    const Window board = x.find("Tarnwick");
    stormy.storm(motions);
    const double stormMs = stormy.win(board);
    x.waitFor("X Has Won!");

    std::printf("calm_ms=%.1f storm_ms=%.1f motions=%d\n", calmMs, stormMs, motions);
    terminate(pid);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    std::atexit(onFatal);
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "startup" && argc > 4)
        return startup(argc, argv);
    if (command == "idle" && argc > 4)
        return idle(argc, argv);
    if (command == "storm" && argc > 4)
        return storm(argc, argv);
    if (command == "winlag" && argc > 3)
        return winlag(argc, argv);
    std::fprintf(stderr,
        "usage: %s startup <title> <settle-ms> -- <program> [args]\n"
        "       %s idle <seconds> -- <title> <program> [args] [-- <title> <program> ...]\n"
        "       %s storm <title> <motions> -- <program> [args]\n"
        "       %s winlag <motions> -- <game>\n",
        argv[0], argv[0], argv[0], argv[0]);
    return 2;
}
