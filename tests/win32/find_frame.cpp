// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Finds the board on an X server's screen by its red frame, whoever drew the
// window around it: prints the screen position of the frame's top-left
// corner as "x y", or fails when no frame is on screen.
//
// Under Wine, the X window that holds a Windows window may include a frame
// and caption that Wine draws itself, so the window's X geometry does not
// tell where its client area begins; the picture does.

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>

namespace {

// The frame's top edge runs 264 pixels; nothing else on the board is a
// horizontal run of pure red half that long.
constexpr int kMinimumRun = 132;

bool isRed(XImage *image, int x, int y)
{
    const unsigned long pixel = XGetPixel(image, x, y);
    return (pixel & image->red_mask) == image->red_mask && (pixel & image->green_mask) == 0
        && (pixel & image->blue_mask) == 0;
}

} // namespace

int main()
{
    Display *display = XOpenDisplay(nullptr);
    if (!display) {
        std::fprintf(stderr, "find_frame: cannot open the display\n");
        return 2;
    }
    const Window root = DefaultRootWindow(display);
    XWindowAttributes attributes;
    XGetWindowAttributes(display, root, &attributes);
    XImage *image = XGetImage(display, root, 0, 0, unsigned(attributes.width),
        unsigned(attributes.height), AllPlanes, ZPixmap);
    if (!image) {
        std::fprintf(stderr, "find_frame: cannot read the screen\n");
        return 2;
    }
    int found = 1;
    for (int y = 0; y < image->height && found; ++y) {
        int run = 0;
        for (int x = 0; x < image->width; ++x) {
            run = isRed(image, x, y) ? run + 1 : 0;
            if (run == kMinimumRun) {
                std::printf("%d %d\n", x - run + 1, y);
                found = 0;
                break;
            }
        }
    }
    XDestroyImage(image);
    XCloseDisplay(display);
    return found;
}
