// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The shell tests' eyes (screen.h): grabs the screen of the X server in
// $DISPLAY once and answers every query on that one picture.
//
//   tarnwick_screen [--save FILE] QUERY...
//   windows          a line for each of the game's windows on screen, "board X Y"
//                    or "window X Y": its client area's top-left corner
//   board            "X Y", the board's client area's top-left corner found by
//                    its red frame alone; fails (status 1) where none shows
//   redframe         "L T R B", the board's red frame between its lines'
//                    middles, at any scale; "none" where none shows
//   token X Y W H    "x", "o" or "none": the token shown in that rectangle
//   frame X Y W H    "L T R B", the outermost pixels of the black frame drawn
//                    around a control inside that rectangle; "none" where
//                    none is found
//   top X Y          the row of the top edge of the window showing that pixel
//   greys X Y W H    "darkest lightest mean": the greys of that rectangle
//   --save FILE      the picture, for a look at a failure
//   --within X Y W H (first) only that part of the screen is read, which is
//                    quicker for a large screen; queries still name screen
//                    pixels

#include "screen.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <X11/Xlib.h>

namespace {

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr, "tarnwick_screen: %s\n", why);
    std::exit(2);
}

QRect rectangle(char **&arg, char **end)
{
    if (end - arg < 4)
        usage("a rectangle is X Y W H");
    int v[4];
    for (int &i : v) {
        char *rest = nullptr;
        i = int(std::strtol(*arg++, &rest, 10));
        if (!rest || *rest)
            usage("a rectangle is four whole numbers");
    }
    if (v[2] <= 0 || v[3] <= 0)
        usage("a rectangle has a width and a height");
    return {v[0], v[1], v[2], v[3]};
}

} // namespace

int main(int argc, char **argv)
{
    Display *display = XOpenDisplay(nullptr);
    if (!display)
        usage("cannot open the display in $DISPLAY");
    char **arg = argv + 1;
    char **const end = argv + argc;
    // The picture is placed on a screen-sized one, so every query keeps
    // its screen coordinates.
    QRect within;
    if (arg < end && std::strcmp(*arg, "--within") == 0)
        within = rectangle(++arg, end);
    QImage shot = screen::grab(display, within);
    if (!within.isNull() && !shot.isNull()) {
        QImage whole(within.right() + 1, within.bottom() + 1, QImage::Format_RGB32);
        whole.fill(Qt::black);
        for (int y = 0; y < shot.height(); ++y)
            std::memcpy(whole.scanLine(within.top() + y) + 4 * qsizetype(within.left()),
                shot.constScanLine(y), std::size_t(shot.width()) * 4);
        shot = whole;
    }
    XCloseDisplay(display);
    if (shot.isNull())
        usage("cannot read the screen");

    while (arg < end) {
        const std::string query = *arg++;
        if (query == "--save" && arg < end) {
            if (!shot.save(*arg++))
                usage("cannot save the picture");
        } else if (query == "windows") {
            for (const screen::Window &w : screen::windows(shot))
                std::printf("%s %d %d\n", w.board ? "board" : "window", w.origin.x(), w.origin.y());
        } else if (query == "board") {
            const auto origin = screen::board(shot);
            if (!origin)
                return 1;
            std::printf("%d %d\n", origin->x(), origin->y());
        } else if (query == "redframe") {
            if (const auto f = screen::redFrame(shot))
                std::printf("%d %d %d %d\n", f->left(), f->top(), f->right(), f->bottom());
            else
                std::printf("none\n");
        } else if (query == "token") {
            std::printf("%s\n", qPrintable(screen::token(shot, rectangle(arg, end))));
        } else if (query == "frame") {
            if (const auto f = screen::frame(shot, rectangle(arg, end)))
                std::printf("%d %d %d %d\n", f->left(), f->top(), f->right(), f->bottom());
            else
                std::printf("none\n");
        } else if (query == "top" && end - arg >= 2) {
            const int x = std::atoi(*arg++);
            std::printf("%d\n", screen::top(shot, QPoint(x, std::atoi(*arg++))));
        } else if (query == "greys") {
            const screen::Greys g = screen::greys(shot, rectangle(arg, end));
            std::printf("%d %d %d\n", g.darkest, g.lightest, g.mean);
        } else {
            usage(("unknown query " + query).c_str());
        }
    }
    // Out before anything at exit (a sanitizer's leak report) can end the
    // process without flushing.
    std::fflush(stdout);
    return 0;
}
