// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Draws every picture the game shows and writes each of them twice into the
// folder named on the command line: at its natural size and, with "@2x"
// before the extension, at double size for high-density screens. Every shape
// is defined in the natural-size picture's coordinates and sampled at pixel
// centres, so the double-size files carry real detail, not enlarged pixels.
// The program icon is also drawn at each size of the desktop icon theme,
// into hicolor/, and into one multi-size tarnwick.ico for Windows.
//
// Usage: tarnwick_picgen <output folder>

#include <QBuffer>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QSaveFile>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kPink = qRgb(255, 0, 128);
constexpr QRgb kPaleCyan = qRgb(128, 255, 255);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);

// Files carry 96 dots per inch per natural pixel, so the double-size ones
// describe the same physical size as their originals.
void setDensity(QImage &image, int scale)
{
    const int dotsPerMetre = 3780 * scale;
    image.setDotsPerMeterX(dotsPerMetre);
    image.setDotsPerMeterY(dotsPerMetre);
}

// The classic 16-colour palette. The icons use only a few of its entries;
// the full table keeps them ordinary 16-colour pictures.
QList<QRgb> sixteenColours()
{
    return {qRgb(0, 0, 0), qRgb(128, 0, 0), qRgb(0, 128, 0), qRgb(128, 128, 0), kNavy,
        qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192), qRgb(128, 128, 128), kRed,
        kGreen, qRgb(255, 255, 0), kBlue, qRgb(255, 0, 255), qRgb(0, 255, 255), kWhite};
}

// A 16-colour picture of size×size pixels in which `ink` decides, pixel by
// pixel, between the foreground and the background colour.
QImage sixteenColourPicture(
    int size, QRgb foreground, QRgb background, const std::function<bool(int, int)> &ink)
{
    const QList<QRgb> palette = sixteenColours();
    QImage image(size, size, QImage::Format_Indexed8);
    image.setColorTable(palette);
    const auto fore = static_cast<uchar>(palette.indexOf(foreground));
    const auto back = static_cast<uchar>(palette.indexOf(background));
    for (int y = 0; y < size; ++y) {
        uchar *line = image.scanLine(y);
        for (int x = 0; x < size; ++x)
            line[x] = ink(x, y) ? fore : back;
    }
    return image;
}

// ---------------------------------------------------------------------------
// Program icon: a red hash-sign grid on navy, designed on 32×32 pixels.

// A run of whole pixels, first included, end excluded.
struct Span {
    int first, end;
    bool contains(int i) const { return i >= first && i < end; }
};

// An edge of the 32-pixel design moved onto a size-pixel grid, rounded to
// the nearest pixel boundary (halves up), so every bar keeps hard edges
// instead of the blurred ones that resampling the 32-pixel picture gives.
int scaledEdge(int edge, int size)
{
    return (2 * edge * size + 32) / 64;
}

// A bar of the design at another size; never thinner than one pixel, so
// no bar vanishes from the smallest icons.
Span scaledBar(Span design, int size)
{
    const int first = scaledEdge(design.first, size);
    return {first, std::max(scaledEdge(design.end, size), first + 1)};
}

// The icon drawn on a size×size grid. At 32 it is the design itself; any
// multiple of 32 repeats each design pixel exactly.
QImage drawIconAt(int size)
{
    constexpr std::array<Span, 2> columns = {{{8, 11}, {20, 23}}};
    constexpr std::array<Span, 2> rows = {{{10, 12}, {20, 23}}};
    // The horizontal bars stop one column short of the right edge; that gap
    // stays at least a pixel wide, or the smallest icons would lose it.
    const int rowsEnd = std::min(scaledEdge(31, size), size - 1);

    std::array<Span, 2> vertical{};
    std::array<Span, 2> horizontal{};
    for (std::size_t i = 0; i < 2; ++i) {
        vertical[i] = scaledBar(columns[i], size);
        horizontal[i] = scaledBar(rows[i], size);
    }
    return sixteenColourPicture(size, kRed, kNavy, [&](int x, int y) {
        const bool inVertical = vertical[0].contains(x) || vertical[1].contains(x);
        const bool inHorizontal
            = (horizontal[0].contains(y) || horizontal[1].contains(y)) && x < rowsEnd;
        return inVertical || inHorizontal;
    });
}

QImage drawIcon(int scale)
{
    QImage image = drawIconAt(32 * scale);
    setDensity(image, scale);
    return image;
}

// The sizes that desktop launchers and software centres look for in the
// hicolor icon theme.
constexpr std::array<int, 8> kHicolorSizes = {16, 22, 24, 32, 48, 64, 128, 256};

// The sizes in the Windows icon: the title bar and small lists, the task
// bar and desktop at several display scales, and the large tiles.
constexpr std::array<int, 6> kIcoSizes = {16, 24, 32, 48, 64, 256};

// ---------------------------------------------------------------------------
// X token: two striped bars from corner to corner on light grey.

// Stripe of a bar 9 natural pixels across, measured along a row, centred on
// the diagonal through `offset == 0`; -1 outside the bar. Works in half
// pixels so that the double-size bar is split exactly 2, 4, 6, 4, 2.
int stripeOfBar(int offset, int scale)
{
    const int halfPixels = 2 * offset + 9 * scale;
    if (halfPixels < 0 || halfPixels >= 18 * scale)
        return -1;
    return halfPixels / (2 * scale);
}

QImage drawX(int scale)
{
    // How deep inside its bar a stripe lies, edge (0) to core (4), and the
    // colour of each depth: pink edge, green, then pale-cyan core.
    constexpr std::array<int, 9> depthOfStripe = {0, 1, 2, 3, 4, 3, 2, 1, 0};
    constexpr std::array<QRgb, 5> colourOfDepth = {kPink, kGreen, kGreen, kPaleCyan, kPaleCyan};

    const int size = 50 * scale;
    const int dotFirst = 24 * scale;
    const int dotEnd = 26 * scale;
    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const int falling = stripeOfBar(x - y, scale);
            const int rising = stripeOfBar((size - 1 - x) - y, scale);
            // Where the bars overlap, the stripe nearer a bar's core wins, so
            // the crossing reads as one outlined shape rather than one bar
            // pasted over the other.
            int depth = -1;
            if (falling >= 0)
                depth = depthOfStripe[falling];
            if (rising >= 0)
                depth = std::max(depth, depthOfStripe[rising]);
            QRgb colour = depth >= 0 ? colourOfDepth[depth] : kLightGrey;
            if (x >= dotFirst && x < dotEnd && y >= dotFirst && y < dotEnd)
                colour = kBlue;
            image.setPixel(x, y, colour);
        }
    }
    setDensity(image, scale);
    return image;
}

// ---------------------------------------------------------------------------
// O token: a blue ring with red rims on light grey.

QImage drawO(int scale)
{
    const int size = 50 * scale;
    // Radii in natural pixels: the outer edge touches all four sides and the
    // ring is seven pixels thick across the middle row and column.
    constexpr double outer = 25.0;
    constexpr double inner = 18.0;
    auto inRing = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size || y >= size)
            return false;
        const double dx = (x + 0.5) / scale - 25.0;
        const double dy = (y + 0.5) / scale - 25.0;
        const double squared = dx * dx + dy * dy;
        return squared < outer * outer && squared >= inner * inner;
    };

    QImage image(size, size, QImage::Format_RGB888);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            QRgb colour = kLightGrey;
            if (inRing(x, y)) {
                // A ring pixel within one natural pixel, straight along a row
                // or column, of ground or hole belongs to the rim; this keeps
                // the rim one pixel wide and unbroken at every angle.
                bool rim = false;
                for (int k = 1; k <= scale && !rim; ++k)
                    rim = !inRing(x - k, y) || !inRing(x + k, y) || !inRing(x, y - k)
                        || !inRing(x, y + k);
                colour = rim ? kRed : kBlue;
            }
            image.setPixel(x, y, colour);
        }
    }
    setDensity(image, scale);
    return image;
}

// ---------------------------------------------------------------------------
// Drag icons, shown under the pointer while a token is dragged.

QImage drawXDrag(int scale)
{
    // Two strokes with round ends, 5 natural pixels thick, between points
    // four pixels in from each corner.
    constexpr double halfWidth = 2.5;
    constexpr double near = 4.0;
    constexpr double far = 28.0;
    auto distanceToStroke = [](double px, double py, double ax, double ay, double bx, double by) {
        const double vx = bx - ax;
        const double vy = by - ay;
        const double t
            = std::clamp(((px - ax) * vx + (py - ay) * vy) / (vx * vx + vy * vy), 0.0, 1.0);
        return std::hypot(px - (ax + t * vx), py - (ay + t * vy));
    };
    auto image = sixteenColourPicture(32 * scale, kGreen, kWhite, [&](int x, int y) {
        const double px = (x + 0.5) / scale;
        const double py = (y + 0.5) / scale;
        return distanceToStroke(px, py, near, near, far, far) <= halfWidth
            || distanceToStroke(px, py, far, near, near, far) <= halfWidth;
    });
    setDensity(image, scale);
    return image;
}

QImage drawODrag(int scale)
{
    // Outer edge touching all four sides, 5 natural pixels thick.
    constexpr double outer = 16.0;
    constexpr double inner = 11.0;
    auto image = sixteenColourPicture(32 * scale, kBlue, kWhite, [&](int x, int y) {
        const double dx = (x + 0.5) / scale - 16.0;
        const double dy = (y + 0.5) / scale - 16.0;
        const double squared = dx * dx + dy * dy;
        return squared < outer * outer && squared >= inner * inner;
    });
    setDensity(image, scale);
    return image;
}

// ---------------------------------------------------------------------------
// Sky: a light-blue gradient with soft white clouds. The same field is
// written twice: dithered onto a 65-colour palette for the bitmap, and in
// full colour for the JPEG.

constexpr int kSkyWidth = 640;
constexpr int kSkyHeight = 480;

// The sky runs from deep (top) to pale (lower down); clouds run from the
// pale end to white. The three colours lie almost on one line, so a single
// ramp of palette entries along deep → pale → white serves both sky and
// clouds, and a cloud over any part of the sky stays on it.
constexpr std::array<double, 3> kDeep = {115, 173, 214};
constexpr std::array<double, 3> kPale = {148, 189, 222};
constexpr std::array<double, 3> kCloud = {255, 255, 255};
constexpr int kPaletteSize = 65;
constexpr double kLastSkyEntry = 16; // entries 0..16 run deep → pale
constexpr double kLastEntry = kPaletteSize - 1;

// Colour at a continuous position on the ramp, 0 to kLastEntry.
std::array<double, 3> rampColour(double position)
{
    std::array<double, 3> colour{};
    for (int i = 0; i < 3; ++i) {
        if (position <= kLastSkyEntry)
            colour[i] = kDeep[i] + (kPale[i] - kDeep[i]) * position / kLastSkyEntry;
        else
            colour[i] = kPale[i]
                + (kCloud[i] - kPale[i]) * (position - kLastSkyEntry)
                    / (kLastEntry - kLastSkyEntry);
    }
    return colour;
}

QRgb toRgb(const std::array<double, 3> &colour)
{
    auto channel
        = [](double v) { return static_cast<int>(std::lround(std::clamp(v, 0.0, 255.0))); };
    return qRgb(channel(colour[0]), channel(colour[1]), channel(colour[2]));
}

std::uint32_t mix32(std::uint32_t h)
{
    h ^= h >> 16;
    h *= 0x85ebca6bU;
    h ^= h >> 13;
    h *= 0xc2b2ae35U;
    h ^= h >> 16;
    return h;
}

// Smooth lattice noise in [0, 1]; hashed rather than drawn from a generator
// so that any point can be evaluated on its own and at any resolution.
double valueNoise(double x, double y, std::uint32_t seed)
{
    auto lattice = [seed](int ix, int iy) {
        std::uint32_t h = mix32(seed ^ (static_cast<std::uint32_t>(ix) * 0x9e3779b1U));
        h = mix32(h ^ (static_cast<std::uint32_t>(iy) * 0x85ebca77U));
        return h / 4294967296.0;
    };
    auto fade = [](double t) { return t * t * t * (t * (t * 6 - 15) + 10); };
    const double fx = std::floor(x);
    const double fy = std::floor(y);
    const int ix = static_cast<int>(fx);
    const int iy = static_cast<int>(fy);
    const double u = fade(x - fx);
    const double v = fade(y - fy);
    const double top = lattice(ix, iy) + (lattice(ix + 1, iy) - lattice(ix, iy)) * u;
    const double bottom = lattice(ix, iy + 1) + (lattice(ix + 1, iy + 1) - lattice(ix, iy + 1)) * u;
    return top + (bottom - top) * v;
}

// Several octaves of noise, still in [0, 1].
double fractalNoise(double x, double y, std::uint32_t seed, int octaves)
{
    double sum = 0;
    double weight = 0;
    double amplitude = 1;
    for (int octave = 0; octave < octaves; ++octave) {
        sum += amplitude * valueNoise(x, y, seed + 101U * static_cast<std::uint32_t>(octave));
        weight += amplitude;
        amplitude *= 0.5;
        x *= 2.03;
        y *= 2.03;
    }
    return sum / weight;
}

double smoothstep(double edge0, double edge1, double x)
{
    const double t = std::clamp((x - edge0) / (edge1 - edge0), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A small fixed-seed generator for the clouds' layout; its output is the
// same on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed)
        : m_state(seed)
    {
    }
    double uniform(double low, double high)
    {
        m_state += 0x9e3779b97f4a7c15ULL;
        std::uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        z ^= z >> 31;
        return low + (high - low) * static_cast<double>(z >> 11) / 9007199254740992.0;
    }

private:
    std::uint64_t m_state;
};

// One soft elliptical puff of a cloud.
struct Puff {
    double x, y, radiusX, radiusY, weight;
};

struct Cloud {
    double x, y; // centre of the cloud's base
    double width, height; // rough extent
    double opacity; // how white its core gets
    bool wisp; // thin and streaky rather than heaped
    std::vector<Puff> puffs;
};

// Hand-placed so that the windows' visible top-left part gets light wisps
// behind the text, while the heaped clouds sit further out.
std::vector<Cloud> makeClouds()
{
    std::vector<Cloud> clouds = {
        {100, 52, 220, 24, 0.75, true, {}},
        {318, 128, 170, 16, 0.40, true, {}},
        {530, 88, 200, 58, 0.95, false, {}},
        {52, 262, 150, 34, 0.70, false, {}},
        {292, 292, 150, 14, 0.35, true, {}},
        {494, 312, 220, 64, 0.95, false, {}},
        {190, 430, 260, 56, 0.95, false, {}},
        {612, 452, 140, 44, 0.90, false, {}},
    };
    Random random(0x7a12c0de5eedULL);
    for (Cloud &cloud : clouds) {
        const int count = static_cast<int>(cloud.width / (cloud.wisp ? 16 : 20)) + 3;
        for (int i = 0; i < count; ++i) {
            const double along = random.uniform(-0.5, 0.5);
            // Puffs are biggest and heaped highest in the middle of a cloud,
            // flattening towards its ends.
            const double profile = 1 - 4 * along * along;
            const double radius = cloud.height
                * (cloud.wisp ? 0.6 + 0.6 * profile : 0.25 + 0.55 * profile)
                * random.uniform(0.7, 1.2);
            const double stretch = cloud.wisp ? random.uniform(2.5, 4.0) : random.uniform(1.1, 1.6);
            const double heap = cloud.wisp ? random.uniform(-0.3, 0.3) : random.uniform(0.0, 0.7);
            cloud.puffs.push_back(
                {cloud.x + along * cloud.width, cloud.y - heap * cloud.height * profile,
                    radius * stretch, radius, random.uniform(0.5, 1.0)});
        }
    }
    return clouds;
}

// How white the sky is at (x, y), in natural pixels: 0 clear, 1 full cloud.
double cloudCover(const std::vector<Cloud> &clouds, double x, double y)
{
    // Ragged edges: coarse noise thins each cloud's density unevenly, and
    // finer noise shades its inside so it does not read as a flat blob.
    const double edges = fractalNoise(x / 34, y / 26, 0x51c0U, 4);
    const double streaks = fractalNoise(x / 60, y / 9, 0x3b7dU, 3);
    const double shading = fractalNoise(x / 22, y / 18, 0x1dd5U, 3);
    double clear = 1;
    for (const Cloud &cloud : clouds) {
        if (std::abs(x - cloud.x) > cloud.width * 1.2 || std::abs(y - cloud.y) > cloud.height * 4)
            continue;
        double density = 0;
        for (const Puff &puff : cloud.puffs) {
            const double dx = (x - puff.x) / puff.radiusX;
            const double dy = (y - puff.y) / puff.radiusY;
            density += puff.weight * std::exp(-(dx * dx + dy * dy));
        }
        double cover;
        if (cloud.wisp) {
            // Wisps never saturate, so their edges stay soft all round.
            cover = 1 - std::exp(-0.45 * density * (0.1 + 1.8 * streaks * streaks));
        } else {
            // Heaped clouds fade out below their base rather than hanging down.
            density *= 1 - smoothstep(-0.2, 0.7, (y - cloud.y) / cloud.height);
            cover = smoothstep(0.15, 2.0, density * (0.45 + 1.1 * edges)) * (0.8 + 0.2 * shading);
        }
        clear *= 1 - cloud.opacity * cover;
    }
    // A faint veil of high haze across the upper sky.
    const double haze = 0.14 * smoothstep(0.55, 0.85, fractalNoise(x / 190, y / 30, 0x4a2eU, 3))
        * (1 - smoothstep(100, 220, y));
    clear *= 1 - haze;
    return 1 - clear;
}

// Position on the palette ramp at (x, y), in natural pixels.
double skyRampPosition(const std::vector<Cloud> &clouds, double x, double y)
{
    // Deep overhead, paler towards the horizon, with a gentle unevenness.
    const double unevenness = fractalNoise(x / 150, y / 110, 0x5c1eU, 3) - 0.5;
    const double depth = std::clamp(0.08 + 0.78 * y / kSkyHeight + 0.35 * unevenness, 0.0, 1.0);
    const double sky = kLastSkyEntry * depth;
    return sky + (kLastEntry - sky) * cloudCover(clouds, x, y);
}

struct SkyPictures {
    QImage palette; // 8 bits per pixel, 65 colours
    QImage full; // 24-bit
};

SkyPictures drawSky(int scale)
{
    const int width = kSkyWidth * scale;
    const int height = kSkyHeight * scale;
    const std::vector<Cloud> clouds = makeClouds();

    std::vector<double> ramp(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            ramp[static_cast<std::size_t>(y) * width + x]
                = skyRampPosition(clouds, (x + 0.5) / scale, (y + 0.5) / scale);

    SkyPictures sky;
    sky.full = QImage(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            sky.full.setPixel(
                x, y, toRgb(rampColour(ramp[static_cast<std::size_t>(y) * width + x])));

    QList<QRgb> palette;
    for (int i = 0; i < kPaletteSize; ++i)
        palette.append(toRgb(rampColour(i)));
    sky.palette = QImage(width, height, QImage::Format_Indexed8);
    sky.palette.setColorTable(palette);
    // Error diffusion along the ramp hides the steps between neighbouring
    // entries; serpentine rows avoid diagonal drift patterns.
    for (int y = 0; y < height; ++y) {
        uchar *line = sky.palette.scanLine(y);
        const bool leftToRight = y % 2 == 0;
        for (int i = 0; i < width; ++i) {
            const int x = leftToRight ? i : width - 1 - i;
            const std::size_t at = static_cast<std::size_t>(y) * width + x;
            const double wanted = ramp[at];
            const int entry
                = static_cast<int>(std::clamp(std::lround(wanted), 0L, long(kLastEntry)));
            line[x] = static_cast<uchar>(entry);
            const double error = wanted - entry;
            const int ahead = leftToRight ? 1 : -1;
            auto spread = [&](int dx, int dy, double share) {
                const int nx = x + dx;
                const int ny = y + dy;
                if (nx >= 0 && nx < width && ny < height)
                    ramp[static_cast<std::size_t>(ny) * width + nx] += error * share;
            };
            spread(ahead, 0, 7.0 / 16);
            spread(-ahead, 1, 3.0 / 16);
            spread(0, 1, 5.0 / 16);
            spread(ahead, 1, 1.0 / 16);
        }
    }
    setDensity(sky.palette, scale);
    setDensity(sky.full, scale);
    return sky;
}

// ---------------------------------------------------------------------------

bool save(const QImage &image, const QDir &folder, const QString &name, int scale)
{
    QFileInfo info(name);
    const QString fileName = scale == 1
        ? name
        : QStringLiteral("%1@%2x.%3").arg(info.completeBaseName()).arg(scale).arg(info.suffix());
    const QString path = folder.filePath(fileName);
    QImageWriter writer(path);
    if (info.suffix() == QLatin1String("jpg")) {
        // Baseline, not progressive: every decoder reads it.
        writer.setFormat("jpeg");
        writer.setQuality(90);
        writer.setProgressiveScanWrite(false);
    } else {
        writer.setFormat(info.suffix().toLatin1());
    }
    if (!writer.write(image)) {
        std::fprintf(stderr, "tarnwick_picgen: cannot write %s: %s\n", qPrintable(path),
            qPrintable(writer.errorString()));
        return false;
    }
    std::printf("%-16s %5d x %-4d %8lld bytes\n", qPrintable(fileName), image.width(),
        image.height(), static_cast<long long>(QFileInfo(path).size()));
    return true;
}

// One icon of a Windows .ico file as a 16-colour device-independent bitmap:
// the header gives twice the height because the 1-bit transparency mask
// follows the colour rows, both stored bottom row first. The icon is opaque,
// so the mask stays all zeros.
QByteArray icoBitmap(const QImage &image)
{
    const int size = image.width();
    const int colourStride = (size * 4 + 31) / 32 * 4;
    const int maskStride = (size + 31) / 32 * 4;
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint32(40); // header size
    out << qint32(size) << qint32(2 * size) << quint16(1) << quint16(4); // 1 plane, 4 bits a pixel
    out << quint32(0) << quint32((colourStride + maskStride) * size); // uncompressed, bytes
    out << qint32(0) << qint32(0); // no resolution
    out << quint32(16) << quint32(0); // palette entries, all of them needed
    for (const QRgb colour : image.colorTable())
        out << quint8(qBlue(colour)) << quint8(qGreen(colour)) << quint8(qRed(colour)) << quint8(0);
    for (int y = size - 1; y >= 0; --y) {
        const uchar *line = image.constScanLine(y);
        QByteArray row(colourStride, '\0');
        for (int x = 0; x < size; ++x)
            row[x / 2] = static_cast<char>(row[x / 2] | (x % 2 ? line[x] : line[x] << 4));
        out.writeRawData(row.constData(), colourStride);
    }
    const QByteArray mask(maskStride * size, '\0');
    out.writeRawData(mask.constData(), mask.size());
    return bytes;
}

// The program icon for Windows, one entry per size. The 256-pixel entry is
// stored as PNG, as Windows expects for that size; the smaller ones as
// bitmaps, which every version reads.
bool saveIco(const QDir &folder, const QString &name)
{
    std::vector<QByteArray> entries;
    for (const int size : kIcoSizes) {
        const QImage image = drawIconAt(size);
        if (size != 256) {
            entries.push_back(icoBitmap(image));
            continue;
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!QImageWriter(&buffer, "png").write(image))
            return false;
        entries.push_back(png);
    }

    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(kIcoSizes.size());
    quint32 offset = 6 + 16 * kIcoSizes.size();
    for (std::size_t i = 0; i < kIcoSizes.size(); ++i) {
        // A width or height of 256 does not fit its byte and is written as 0.
        // The directory repeats each entry's depth: 16 colours at 4 bits for
        // the bitmaps, the 8-bit palette that the PNG writer uses for the PNG.
        const bool png = kIcoSizes[i] == 256;
        const auto side = static_cast<quint8>(kIcoSizes[i] % 256);
        out << side << side << quint8(png ? 0 : 16) << quint8(0) << quint16(1)
            << quint16(png ? 8 : 4) << quint32(entries[i].size()) << offset;
        offset += entries[i].size();
    }
    for (const QByteArray &entry : entries)
        out.writeRawData(entry.constData(), entry.size());

    const QString path = folder.filePath(name);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
        std::fprintf(stderr, "tarnwick_picgen: cannot write %s: %s\n", qPrintable(path),
            qPrintable(file.errorString()));
        return false;
    }
    std::printf("%-16s %5zu sizes %7lld bytes\n", qPrintable(name), kIcoSizes.size(),
        static_cast<long long>(bytes.size()));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarnwick_picgen <output folder>\n");
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tarnwick_picgen: cannot create %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (int scale : {1, 2}) {
        const SkyPictures sky = drawSky(scale);
        ok = save(sky.palette, folder, QStringLiteral("sky.bmp"), scale) && ok;
        ok = save(sky.full, folder, QStringLiteral("sky.jpg"), scale) && ok;
        ok = save(drawIcon(scale), folder, QStringLiteral("icon.png"), scale) && ok;
        ok = save(drawX(scale), folder, QStringLiteral("x.png"), scale) && ok;
        ok = save(drawO(scale), folder, QStringLiteral("o.png"), scale) && ok;
        ok = save(drawXDrag(scale), folder, QStringLiteral("xdrag.png"), scale) && ok;
        ok = save(drawODrag(scale), folder, QStringLiteral("odrag.png"), scale) && ok;
    }

    // The program icon again, drawn at each size that desktops install.
    QDir hicolor(folder.filePath(QStringLiteral("hicolor")));
    if (!hicolor.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "tarnwick_picgen: cannot create %s\n", qPrintable(hicolor.path()));
        return 1;
    }
    for (const int size : kHicolorSizes) {
        QImage icon = drawIconAt(size);
        setDensity(icon, 1);
        ok = save(icon, hicolor, QStringLiteral("%1x%1.png").arg(size), 1) && ok;
    }
    ok = saveIco(folder, QStringLiteral("tarnwick.ico")) && ok;
    return ok ? 0 : 1;
}
