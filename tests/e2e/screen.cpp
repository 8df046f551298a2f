// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Looks at the whole screen of the test's own X server, for the end-to-end
// tests whose windows the X server cannot name (the game on Wayland, inside
// a nested compositor). Grabs the screen once and answers every query on
// that one picture:
//
//   tarnwick_e2e_screen [--save FILE] QUERY...
//   windows        a line for each of the game's windows on screen: "board X Y"
//                  or "window X Y", the screen pixel of its client area's
//                  top-left corner
//   token X Y W H  "x", "o" or "none": the token shown in that rectangle
//   top X Y        the row of the top edge of the window at that pixel: the
//                  last one upwards before the screen's own black
//
// Every window of the game shows the sky picture from the top-left corner of
// its client area, so that corner's pixels find the windows; the board is
// the one with the red frame, which nothing else on screen draws.

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>
#include <QTextStream>

#include <array>

namespace {

constexpr int kPatch = 10; // the corner's side in pixels

bool matches(const QImage &screen, int x, int y, const QImage &corner)
{
    for (int dy = 0; dy < kPatch; ++dy) {
        const auto *row = reinterpret_cast<const QRgb *>(screen.constScanLine(y + dy)) + x;
        const auto *want = reinterpret_cast<const QRgb *>(corner.constScanLine(dy));
        for (int dx = 0; dx < kPatch; ++dx) {
            if (qRgb(qRed(row[dx]), qGreen(row[dx]), qBlue(row[dx])) != want[dx])
                return false;
        }
    }
    return true;
}

// The frame's four sides, midway, in client pixels (twips / 15).
bool showsBoard(const QImage &screen, int x, int y)
{
    constexpr std::array<QPoint, 4> kFrame{{{140, 40}, {8, 172}, {272, 172}, {140, 304}}};
    for (QPoint p : kFrame) {
        p += QPoint(x, y);
        if (!screen.rect().contains(p) || screen.pixel(p) != qRgb(255, 0, 0))
            return false;
    }
    return true;
}

void windows(const QImage &screen, QTextStream &out)
{
    std::array<QImage, 2> corners;
    int n = 0;
    for (const char *sky : {":/sky.bmp", ":/sky.jpg"})
        corners[n++] = QImage(sky).copy(0, 0, kPatch, kPatch).convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y + kPatch <= screen.height(); ++y) {
        for (int x = 0; x + kPatch <= screen.width(); ++x) {
            for (const QImage &corner : corners) {
                if (matches(screen, x, y, corner)) {
                    out << (showsBoard(screen, x, y) ? "board " : "window ") << x << ' ' << y
                        << '\n';
                    break;
                }
            }
        }
    }
}

// The X picture's stripes are pure green and the O picture's ring pure blue;
// the X has only a 2 x 2 blue dot, and the sky and frames neither colour.
QString token(const QImage &screen, QRect area)
{
    int green = 0;
    int blue = 0;
    area &= screen.rect();
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = screen.pixel(x, y) | 0xff000000;
            green += c == qRgb(0, 255, 0);
            blue += c == qRgb(0, 0, 255);
        }
    }
    return green > 20 ? "x" : blue > 20 ? "o" : "none";
}

// Upwards from a pixel of a window to the first row of the black screen
// around the windows.
int top(const QImage &screen, int x, int y)
{
    while (y > 0 && (screen.pixel(x, y - 1) & 0xffffff) != 0)
        --y;
    return y;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QScreen *screen = QGuiApplication::primaryScreen();
    if (!screen)
        qFatal("no screen");
    const QImage shot = screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32);
    if (shot.isNull())
        qFatal("could not grab the screen");
    QTextStream out(stdout);
    while (!args.isEmpty()) {
        const QString query = args.takeFirst();
        if (query == "--save" && !args.isEmpty()) {
            if (!shot.save(args.takeFirst()))
                qFatal("could not save the picture");
        } else if (query == "windows") {
            windows(shot, out);
        } else if (query == "token" && args.size() >= 4) {
            std::array<int, 4> v{};
            for (int &i : v)
                i = args.takeFirst().toInt();
            out << token(shot, QRect(v[0], v[1], v[2], v[3])) << '\n';
        } else if (query == "top" && args.size() >= 2) {
            const int x = args.takeFirst().toInt();
            out << top(shot, x, args.takeFirst().toInt()) << '\n';
        } else {
            qFatal("unknown query %s", qPrintable(query));
        }
    }
    return 0;
}
