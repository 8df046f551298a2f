// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "screen.h"

#include "places.h"

#include <array>
#include <cstring>

// Last: Xlib's macros (None, Status) clash with names in Qt and the toolkit.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace screen {

namespace {

constexpr int kPatch = 10; // the sky's corner that finds a window, a side in pixels

// The board shows sky.bmp, the other windows sky.jpg.
const std::array<QImage, 2> &skies()
{
    static const std::array<QImage, 2> pictures = [] {
        std::array<QImage, 2> p;
        int n = 0;
        for (const char *sky : {":/sky.bmp", ":/sky.jpg"}) {
            p[n] = QImage(sky).convertToFormat(QImage::Format_RGB32);
            if (p[n].isNull())
                qFatal("screen: cannot read %s", sky);
            ++n;
        }
        return p;
    }();
    return pictures;
}

// The shot's pixels in `area` are the sky's at `from`, in one of the skies.
bool showsSky(const QImage &shot, QRect area, QPoint from)
{
    if (!shot.rect().contains(area))
        return false;
    for (const QImage &sky : skies()) {
        if (!sky.rect().contains(QRect(from, area.size())))
            continue;
        bool same = true;
        for (int dy = 0; dy < area.height() && same; ++dy) {
            const auto *row = reinterpret_cast<const QRgb *>(shot.constScanLine(area.y() + dy));
            const auto *want = reinterpret_cast<const QRgb *>(sky.constScanLine(from.y() + dy));
            for (int dx = 0; dx < area.width() && same; ++dx)
                same = (row[area.x() + dx] | 0xff000000) == want[from.x() + dx];
        }
        if (same)
            return true;
    }
    return false;
}

bool red(const QImage &shot, QPoint p)
{
    return shot.rect().contains(p) && (shot.pixel(p) | 0xff000000) == qRgb(255, 0, 0);
}

// The middles of the frame's four sides, in client pixels.
const std::array<QPoint, 4> &frameSides()
{
    static const std::array<QPoint, 4> sides = [] {
        const places::Box f = places::pixels("Tarnwick", "frame");
        const int midX = f.left + f.width / 2, midY = f.top + f.height / 2;
        return std::array<QPoint, 4>{
            {{midX, f.top}, {f.left, midY}, {f.left + f.width, midY}, {midX, f.top + f.height}}};
    }();
    return sides;
}

bool framedAt(const QImage &shot, QPoint origin)
{
    for (const QPoint side : frameSides()) {
        if (!red(shot, origin + side))
            return false;
    }
    return true;
}

} // namespace

QImage grab(Display *display, QRect area)
{
    XWindowAttributes root{};
    XGetWindowAttributes(display, DefaultRootWindow(display), &root);
    const QRect whole(0, 0, root.width, root.height);
    area = area.isEmpty() ? whole : area & whole;
    if (area.isEmpty())
        return {};
    XImage *image = XGetImage(display, DefaultRootWindow(display), area.x(), area.y(),
        unsigned(area.width()), unsigned(area.height()), AllPlanes, ZPixmap);
    if (!image)
        return {};
    QImage shot(area.size(), QImage::Format_RGB32);
    if (image->bits_per_pixel == 32 && image->red_mask == 0xff0000 && image->green_mask == 0xff00
        && image->blue_mask == 0xff && image->byte_order == LSBFirst) {
        for (int y = 0; y < area.height(); ++y)
            std::memcpy(shot.scanLine(y), image->data + qsizetype(y) * image->bytes_per_line,
                std::size_t(area.width()) * 4);
    } else {
        qFatal("screen: only a 24-bit true-colour screen is read");
    }
    XDestroyImage(image);
    return shot;
}

void readSkies()
{
    skies();
}

bool skyAt(Display *display, QPoint origin, QPoint point)
{
    return showsSky(grab(display, QRect(origin + point, QSize(1, 1))), {0, 0, 1, 1}, point);
}

std::vector<Window> windows(const QImage &shot)
{
    std::vector<Window> found;
    for (int y = 0; y + kPatch <= shot.height(); ++y) {
        for (int x = 0; x + kPatch <= shot.width(); ++x) {
            if (showsSky(shot, {x, y, kPatch, kPatch}, {0, 0}))
                found.push_back({framedAt(shot, {x, y}), {x, y}});
        }
    }
    return found;
}

// The frame's lines are more than a pixel wide, so the frame fits at a
// small block of origins; the board's is the block's middle.
std::optional<QPoint> board(const QImage &shot)
{
    QRect fits;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            const QPoint origin = QPoint(x, y) - frameSides()[0];
            if (red(shot, {x, y}) && framedAt(shot, origin))
                fits |= QRect(origin, QSize(1, 1));
        }
    }
    if (fits.isNull())
        return std::nullopt;
    return fits.center();
}

// The X picture's stripes are pure green and the O picture's ring pure blue;
// the X has only a 2 x 2 blue dot, and the sky and frames neither colour.
std::optional<QRect> redFrame(const QImage &shot)
{
    // Longer than "New Game" in red at scale 3, shorter than the frame at 1.
    constexpr int kRun = 200;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            if (!red(shot, {x, y}))
                continue;
            int right = x;
            while (red(shot, {right + 1, y}))
                ++right;
            if (right - x + 1 >= kRun) {
                int bottom = y;
                while (red(shot, {x, bottom + 1}))
                    ++bottom;
                int width = 1;
                while (red(shot, {(x + right) / 2, y + width}))
                    ++width;
                // Between the lines' middles, as places.tsv gives the frame.
                const int in = (width - 1) / 2, out = width - 1 - in;
                return QRect(QPoint(x + in, y + in), QPoint(right - out, bottom - out));
            }
            x = right;
        }
    }
    return std::nullopt;
}

QString token(const QImage &shot, QRect area)
{
    int green = 0;
    int blue = 0;
    area &= shot.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = shot.pixel(x, y) | 0xff000000;
            green += c == qRgb(0, 255, 0);
            blue += c == qRgb(0, 0, 255);
        }
    }
    return green > 20 ? "x" : blue > 20 ? "o" : "none";
}

std::optional<QRect> frame(const QImage &shot, QRect around)
{
    around &= shot.rect();
    if (around.isEmpty())
        return std::nullopt;
    const QPoint middle = around.center();
    const auto black = [&](QPoint p) { return (shot.pixel(p) & 0xffffff) == 0; };
    // From each side inwards: the first black pixel met.
    const auto walk = [&](QPoint from, QPoint step, int count) -> std::optional<QPoint> {
        for (int i = 0; i < count; ++i, from += step) {
            if (black(from))
                return from;
        }
        return std::nullopt;
    };
    const int across = around.width() / 2;
    const int down = around.height() / 2;
    const auto left = walk({around.left(), middle.y()}, {1, 0}, across);
    const auto right = walk({around.right(), middle.y()}, {-1, 0}, across);
    const auto top = walk({middle.x(), around.top()}, {0, 1}, down);
    const auto bottom = walk({middle.x(), around.bottom()}, {0, -1}, down);
    if (!left || !right || !top || !bottom)
        return std::nullopt;
    return QRect(QPoint(left->x(), top->y()), QPoint(right->x(), bottom->y()));
}

Greys greys(const QImage &shot, QRect area)
{
    Greys g;
    area &= shot.rect();
    if (area.isEmpty())
        return g;
    long long sum = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const int grey = qGray(shot.pixel(x, y));
            g.darkest = qMin(g.darkest, grey);
            g.lightest = qMax(g.lightest, grey);
            sum += grey;
        }
    }
    g.mean = int(sum / (qsizetype(area.width()) * area.height()));
    return g;
}

int top(const QImage &shot, QPoint point)
{
    int y = point.y();
    while (y > 0 && (shot.pixel(point.x(), y - 1) & 0xffffff) != 0)
        --y;
    return y;
}

} // namespace screen
