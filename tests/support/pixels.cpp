// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Reads back what an X server shows: prints the darkest, the lightest and
// the mean grey of a rectangle of one window, for shell tests that check
// what a real program drew. Runs on the X server that DISPLAY names.
// Usage: tarnwick_test_pixels <window id> <x> <y> <width> <height>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include <cstdio>

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "xcb");
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments();
    if (args.size() != 6) {
        std::fprintf(stderr, "usage: %s <window id> <x> <y> <width> <height>\n", argv[0]);
        return 2;
    }
    bool ok = true;
    const WId window = args[1].toULongLong(&ok, 0);
    int numbers[4];
    for (int i = 0; i < 4 && ok; ++i)
        numbers[i] = args[i + 2].toInt(&ok);
    if (!ok || numbers[2] <= 0 || numbers[3] <= 0) {
        std::fprintf(stderr, "%s: bad argument\n", argv[0]);
        return 2;
    }
    const QImage shot = QGuiApplication::primaryScreen()
                            ->grabWindow(window, numbers[0], numbers[1], numbers[2], numbers[3])
                            .toImage();
    if (shot.isNull()) {
        std::fprintf(stderr, "%s: could not read window %s\n", argv[0], argv[1]);
        return 1;
    }
    int darkest = 255;
    int lightest = 0;
    long long sum = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            darkest = qMin(darkest, grey);
            lightest = qMax(lightest, grey);
            sum += grey;
        }
    }
    std::printf("%d %d %lld\n", darkest, lightest, sum / (qsizetype(shot.width()) * shot.height()));
    // Out before anything at exit (a sanitizer's leak report) can end the
    // process without flushing.
    std::fflush(stdout);
    return 0;
}
