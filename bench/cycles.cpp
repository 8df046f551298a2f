// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Does the program give back what a game takes? Runs the whole program on
// Qt's offscreen platform and plays it through real Qt mouse events: a
// thousand "New Game" clicks, then a thousand games won by X and left
// through "Play Again?". Prints the resident memory before, after a short
// warm-up, and after each thousand, with the ratios to the start.
//
// Usage: tarnwick_bench_cycles [cycles]   (default 1000)

#include "driver.h"
#include "forms.h"
#include "roster.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTest>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

long statusKb(const char *field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(key, 0) == 0)
            return std::stol(line.substr(key.size()));
    }
    return -1;
}

// The offscreen platform has no pointer grab and no stacking, and says so
// at every drag and every Show; a thousand games would bury the figures.
void quietPlatformWarnings(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s\n", qPrintable(message));
    if (type == QtFatalMsg)
        std::abort();
}

[[noreturn]] void fail(const char *what, int cycle)
{
    std::fprintf(stderr, "cycles: %s (cycle %d)\n", what, cycle);
    std::exit(1);
}

void newGame(tk::Runtime &program, int cycle)
{
    driver::drag(program, Form1, "Image1", "Image7");
    driver::click(program, Form1, "Label3");
    driver::settle();
    if (!driver::visible(program, Form1) || !program.window(Form1)->image("Image7").tag().empty())
        fail("\"New Game\" did not bring back an empty board", cycle);
}

// X takes the bottom row, which runs Image11, Image10, Image9 from the left.
void wonGame(tk::Runtime &program, int cycle)
{
    const QPoint bare = driver::at("Tarnwick", "bare");
    const char *const moves[][2] = {{"Image1", "Image11"}, {"Image2", "Image3"},
        {"Image1", "Image10"}, {"Image2", "Image4"}, {"Image1", "Image9"}};
    for (const auto &move : moves) {
        driver::drag(program, Form1, move[0], move[1]);
        driver::moveTo(program, Form1, bare);
    }
    if (!driver::visible(program, Form2) || driver::visible(program, Form1))
        fail("a line of X did not bring up \"X Has Won!\"", cycle);
    driver::click(program, Form2, "Label3"); // "Play Again?"
    driver::settle();
    if (!driver::visible(program, Form1) || program.window(Form2))
        fail("\"Play Again?\" did not bring back the board", cycle);
}

struct Reading {
    long rssKb;
    double msPerCycle;
};

template <typename Cycle> Reading run(tk::Runtime &program, int cycles, Cycle cycle)
{
    QElapsedTimer timer;
    timer.start();
    for (int i = 0; i < cycles; ++i)
        cycle(program, i);
    return {statusKb("VmRSS"), double(timer.elapsed()) / cycles};
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietPlatformWarnings);
    QApplication application(argc, argv);
    const int cycles = argc > 1 ? std::atoi(argv[1]) : 1000;
    if (cycles <= 0)
        fail("the number of cycles must be positive", 0);

    tk::Runtime program;
    roster::start(program);
    if (!QTest::qWaitForWindowExposed(driver::form(program, Form1)))
        fail("the board never showed", 0);
    driver::settle();

    const long start = statusKb("VmRSS");
    // Caches that fill once (fonts, glyphs, pictures) are not growth.
    run(program, 10, newGame);
    run(program, 10, wonGame);
    const long warm = statusKb("VmRSS");
    const Reading afterNew = run(program, cycles, newGame);
    const Reading afterWins = run(program, cycles, wonGame);

    std::printf("start_kb=%ld warm_kb=%ld new_game_kb=%ld won_kb=%ld hwm_kb=%ld\n", start, warm,
        afterNew.rssKb, afterWins.rssKb, statusKb("VmHWM"));
    std::printf("ratio_to_start=%.3f ratio_to_warm=%.3f per_cycle_bytes=%.0f\n",
        double(afterWins.rssKb) / double(start), double(afterWins.rssKb) / double(warm),
        double(afterWins.rssKb - warm) * 1024.0 / (2.0 * cycles));
    std::printf("new_game_ms=%.3f won_game_ms=%.3f cycles=%d\n", afterNew.msPerCycle,
        afterWins.msPerCycle, cycles);
    return 0;
}
