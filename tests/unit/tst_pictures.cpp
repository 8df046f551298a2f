// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Checks the embedded pictures against what the game's look relies on:
// exact pixels where a picture is defined pixel by pixel, colour ranges and
// file formats where those are what matters, and double-size twins that are
// exactly twice as large. Linking the asset library must be enough to reach
// the resources; nothing here registers them by hand.

#include <QFile>
#include <QImage>
#include <QtTest>

#include <array>
#include <cmath>

namespace {

constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kBlue = qRgb(0, 0, 255);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kPink = qRgb(255, 0, 128);
constexpr QRgb kPaleCyan = qRgb(128, 255, 255);
constexpr QRgb kLightGrey = qRgb(192, 192, 192);
constexpr QRgb kWhite = qRgb(255, 255, 255);

QString withScale(const QString &name, int scale)
{
    if (scale == 1)
        return name;
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    return name.left(dot) + QStringLiteral("@%1x").arg(scale) + name.mid(dot);
}

QImage picture(const QString &name, int scale = 1)
{
    return QImage(QStringLiteral(":/") + withScale(name, scale));
}

QByteArray fileBytes(const QString &name, int scale = 1)
{
    QFile file(QStringLiteral(":/") + withScale(name, scale));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

quint32 bigEndian32(const QByteArray &bytes, qsizetype at)
{
    quint32 value = 0;
    for (int i = 0; i < 4; ++i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

quint32 littleEndian(const QByteArray &bytes, qsizetype at, int size)
{
    quint32 value = 0;
    for (int i = size - 1; i >= 0; --i)
        value = (value << 8) | static_cast<quint8>(bytes[at + i]);
    return value;
}

// What a PNG file itself declares: bit depth and colour type from its
// header, and the number of palette entries, if it has a palette.
struct PngHeader {
    int bitDepth = -1;
    int colourType = -1;
    int paletteEntries = 0;
};

PngHeader readPngHeader(const QByteArray &bytes)
{
    PngHeader header;
    if (!bytes.startsWith("\x89PNG\r\n\x1a\n"))
        return header;
    for (qsizetype at = 8; at + 8 <= bytes.size();) {
        const quint32 length = bigEndian32(bytes, at);
        const QByteArray type = bytes.mid(at + 4, 4);
        if (type == "IHDR") {
            header.bitDepth = static_cast<quint8>(bytes[at + 16]);
            header.colourType = static_cast<quint8>(bytes[at + 17]);
        } else if (type == "PLTE") {
            header.paletteEntries = static_cast<int>(length / 3);
        }
        at += 12 + length;
    }
    return header;
}

// The markers of a JPEG file's header segments, up to the start of scan.
QList<int> jpegMarkers(const QByteArray &bytes)
{
    QList<int> markers;
    if (!bytes.startsWith("\xff\xd8"))
        return markers;
    for (qsizetype at = 2; at + 4 <= bytes.size();) {
        if (static_cast<quint8>(bytes[at]) != 0xff)
            break;
        const int marker = static_cast<quint8>(bytes[at + 1]);
        markers.append(marker);
        if (marker == 0xda)
            break;
        at += 2 + (static_cast<quint8>(bytes[at + 2]) << 8 | static_cast<quint8>(bytes[at + 3]));
    }
    return markers;
}

// Runs of equal colour along a row or a column, first pixel first.
struct Run {
    QRgb colour;
    int length;
    bool operator==(const Run &other) const = default;
};

QList<Run> runs(const QImage &image, int line, Qt::Orientation along)
{
    QList<Run> result;
    const int count = along == Qt::Horizontal ? image.width() : image.height();
    for (int i = 0; i < count; ++i) {
        const QRgb colour
            = (along == Qt::Horizontal ? image.pixel(i, line) : image.pixel(line, i)) | 0xff000000;
        if (!result.isEmpty() && result.last().colour == colour)
            ++result.last().length;
        else
            result.append({colour, 1});
    }
    return result;
}

QString describe(const QList<Run> &list)
{
    QStringList parts;
    for (const Run &run : list)
        parts << QStringLiteral("%1x#%2")
                     .arg(run.length)
                     .arg(run.colour & 0xffffff, 6, 16, QLatin1Char('0'));
    return parts.join(QLatin1Char(' '));
}

bool isLightBlue(QRgb colour)
{
    return qRed(colour) >= 115 && qRed(colour) <= 148 && qGreen(colour) >= 173
        && qGreen(colour) <= 189 && qBlue(colour) >= 214 && qBlue(colour) <= 222;
}

bool isCloudWhite(QRgb colour)
{
    return qRed(colour) >= 235 && qGreen(colour) >= 235 && qBlue(colour) >= 235;
}

double shareOf(const QImage &image, const QRect &area, bool (*test)(QRgb))
{
    qint64 hits = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            hits += test(image.pixel(x, y)) ? 1 : 0;
    return double(hits) / (qint64(area.width()) * area.height());
}

// Mean colour of each block×block square, row by row, so that pictures of
// the same scene can be compared without their dithering or compression
// noise.
QList<std::array<double, 3>> blockMeans(const QImage &image, int block)
{
    QList<std::array<double, 3>> means;
    for (int top = 0; top + block <= image.height(); top += block) {
        for (int left = 0; left + block <= image.width(); left += block) {
            std::array<double, 3> sum{};
            for (int y = top; y < top + block; ++y) {
                for (int x = left; x < left + block; ++x) {
                    const QRgb c = image.pixel(x, y);
                    sum[0] += qRed(c);
                    sum[1] += qGreen(c);
                    sum[2] += qBlue(c);
                }
            }
            for (double &channel : sum)
                channel /= block * block;
            means.append(sum);
        }
    }
    return means;
}

double largestDifference(
    const QList<std::array<double, 3>> &a, const QList<std::array<double, 3>> &b)
{
    double largest = 0;
    for (qsizetype i = 0; i < qMin(a.size(), b.size()); ++i)
        for (int channel = 0; channel < 3; ++channel)
            largest = qMax(largest, std::abs(a[i][channel] - b[i][channel]));
    return largest;
}

} // namespace

class TestPictures : public QObject {
    Q_OBJECT

private slots:
    void initTestCase_data();
    void embeddedWithDoubleSizeTwin_data();
    void embeddedWithDoubleSizeTwin();
    void iconIsTheHashGrid();
    void xBarsAreStripedAlongRows_data();
    void xBarsAreStripedAlongRows();
    void xGroundCornersAndCentreDot();
    void oRingHasRedRimsAndTouchesTheSides();
    void dragIconsAreOpaqueTwoColourPalettes_data();
    void dragIconsAreOpaqueTwoColourPalettes();
    void xDragIconIsADiagonalCross();
    void oDragIconIsARingTouchingTheSides();
    void skyBitmapIsLightBlueWithA65ColourPalette();
    void skyJpegIsBaselineAndTheSameScene();
    void doubleSizeSkyShowsTheSameClouds();
};

// Every picture test runs on each picture and on its double-size twin.
void TestPictures::initTestCase_data()
{
    QTest::addColumn<int>("scale");
    QTest::newRow("1x") << 1;
    QTest::newRow("2x") << 2;
}

void TestPictures::embeddedWithDoubleSizeTwin_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::newRow("sky bitmap") << QStringLiteral("sky.bmp") << QSize(640, 480);
    QTest::newRow("sky jpeg") << QStringLiteral("sky.jpg") << QSize(640, 480);
    QTest::newRow("icon") << QStringLiteral("icon.png") << QSize(32, 32);
    QTest::newRow("x") << QStringLiteral("x.png") << QSize(50, 50);
    QTest::newRow("o") << QStringLiteral("o.png") << QSize(50, 50);
    QTest::newRow("x drag") << QStringLiteral("xdrag.png") << QSize(32, 32);
    QTest::newRow("o drag") << QStringLiteral("odrag.png") << QSize(32, 32);
}

void TestPictures::embeddedWithDoubleSizeTwin()
{
    // The windows load every picture by resource path, and on a 200 % screen
    // its "@2x" twin, which must cover exactly the same area.
    QFETCH_GLOBAL(int, scale);
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage image = picture(name, scale);
    QVERIFY2(!image.isNull(), qPrintable(withScale(name, scale)));
    QCOMPARE(image.size(), size * scale);
}

void TestPictures::iconIsTheHashGrid()
{
    // The title-bar icon is defined pixel by pixel; a bar one pixel off or a
    // horizontal bar reaching the last column is a visible fault.
    QFETCH_GLOBAL(int, scale);
    const PngHeader header = readPngHeader(fileBytes(QStringLiteral("icon.png"), scale));
    QCOMPARE(header.colourType, 3); // palette
    QVERIFY(header.paletteEntries >= 2 && header.paletteEntries <= 16);

    const QImage icon = picture(QStringLiteral("icon.png"), scale);
    QCOMPARE(icon.size(), QSize(32, 32) * scale);
    QVERIFY(icon.colorCount() <= 16);
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const int col = x / scale;
            const int row = y / scale;
            const bool vertical = (col >= 8 && col <= 10) || (col >= 20 && col <= 22);
            const bool horizontal
                = ((row >= 10 && row <= 11) || (row >= 20 && row <= 22)) && col <= 30;
            const QRgb expected = vertical || horizontal ? kRed : kNavy;
            if (icon.pixel(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1,%2) is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(icon.pixel(x, y), 8, 16)));
        }
    }
}

void TestPictures::xBarsAreStripedAlongRows_data()
{
    QTest::addColumn<int>("designRow");
    // Rows clear of the crossing, near both ends of both bars.
    for (int row : {5, 12, 19, 30, 37, 44})
        QTest::addRow("row %d", row) << row;
}

void TestPictures::xBarsAreStripedAlongRows()
{
    // Each bar is 9 pixels across along a row, striped pink, green, pale cyan,
    // green, pink, and centred on a corner-to-corner diagonal.
    QFETCH_GLOBAL(int, scale);
    QFETCH(int, designRow);
    const int row = designRow * scale;
    const QImage x = picture(QStringLiteral("x.png"), scale);
    QCOMPARE(x.size(), QSize(50, 50) * scale);
    const QList<Run> found = runs(x, row, Qt::Horizontal);
    const QList<Run> bar = {{kPink, scale}, {kGreen, 2 * scale}, {kPaleCyan, 3 * scale},
        {kGreen, 2 * scale}, {kPink, scale}};

    QVERIFY2(found.size() == 13, qPrintable(describe(found)));
    QCOMPARE(found[0].colour, kLightGrey);
    QCOMPARE(found[6].colour, kLightGrey);
    QCOMPARE(found[12].colour, kLightGrey);
    QVERIFY2(found.mid(1, 5) == bar && found.mid(7, 5) == bar, qPrintable(describe(found)));

    // Bar centres in pixel-edge coordinates against the two diagonals
    // through this row's middle.
    const double first = found[0].length + 4.5 * scale;
    const double second = x.width() - found[12].length - 4.5 * scale;
    const double falling = row + 0.5;
    const double rising = x.width() - falling;
    QVERIFY(std::abs(first - qMin(falling, rising)) <= 0.5);
    QVERIFY(std::abs(second - qMax(falling, rising)) <= 0.5);
}

void TestPictures::xGroundCornersAndCentreDot()
{
    // The X is a 24-bit picture of five colours: grey ground showing at the
    // middle of each side, bars reaching all four corners, and a blue dot
    // exactly on the centre and nowhere else.
    QFETCH_GLOBAL(int, scale);
    const PngHeader header = readPngHeader(fileBytes(QStringLiteral("x.png"), scale));
    QCOMPARE(header.colourType, 2); // RGB, no alpha
    QCOMPARE(header.bitDepth, 8);

    const QImage x = picture(QStringLiteral("x.png"), scale);
    const int last = x.width() - 1;
    const int middle = x.width() / 2;
    for (const QPoint &side :
        {QPoint(middle, 0), QPoint(0, middle), QPoint(last, middle), QPoint(middle, last)})
        QCOMPARE(x.pixel(side), kLightGrey);
    for (const QPoint &corner :
        {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(x.pixel(corner), kPaleCyan);

    const QRect dot(24 * scale, 24 * scale, 2 * scale, 2 * scale);
    for (int y = 0; y < x.height(); ++y) {
        for (int col = 0; col < x.width(); ++col) {
            const QRgb colour = x.pixel(col, y);
            QVERIFY2(colour == kLightGrey || colour == kPink || colour == kGreen
                    || colour == kPaleCyan || colour == kBlue,
                qPrintable(QStringLiteral("unexpected colour at (%1,%2)").arg(col).arg(y)));
            QCOMPARE(colour == kBlue, dot.contains(col, y));
        }
    }
}

void TestPictures::oRingHasRedRimsAndTouchesTheSides()
{
    // The O ring must fill its square edge to edge, be 6 to 7 pixels thick,
    // and keep its blue behind a red rim on both sides all the way round.
    QFETCH_GLOBAL(int, scale);
    const PngHeader header = readPngHeader(fileBytes(QStringLiteral("o.png"), scale));
    QCOMPARE(header.colourType, 2);
    QCOMPARE(header.bitDepth, 8);

    const QImage o = picture(QStringLiteral("o.png"), scale);
    QCOMPARE(o.size(), QSize(50, 50) * scale);
    const int middle = 25 * scale - 1;
    for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
        const QList<Run> found = runs(o, middle, along);
        QVERIFY2(found.size() == 7, qPrintable(describe(found)));
        const QList<QRgb> colours = {kRed, kBlue, kRed, kLightGrey, kRed, kBlue, kRed};
        for (int i = 0; i < 7; ++i)
            QVERIFY2(found[i].colour == colours[i], qPrintable(describe(found)));
        for (int i : {0, 2, 4, 6})
            QCOMPARE(found[i].length, scale);
        for (int blue : {1, 5}) {
            const int thickness = found[blue].length + 2 * scale;
            QVERIFY2(thickness >= 6 * scale && thickness <= 7 * scale, qPrintable(describe(found)));
        }
    }

    const int last = o.width() - 1;
    for (const QPoint &corner :
        {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(o.pixel(corner), kLightGrey);
    for (int y = 0; y < o.height(); ++y) {
        for (int x = 0; x < o.width(); ++x) {
            const QRgb colour = o.pixel(x, y);
            QVERIFY(colour == kLightGrey || colour == kBlue || colour == kRed);
            if (colour != kBlue)
                continue;
            for (const QPoint &next :
                {QPoint(x - 1, y), QPoint(x + 1, y), QPoint(x, y - 1), QPoint(x, y + 1)})
                QVERIFY2(o.pixel(next) != kLightGrey,
                    qPrintable(QStringLiteral("blue meets grey at (%1,%2)").arg(x).arg(y)));
        }
    }
}

void TestPictures::dragIconsAreOpaqueTwoColourPalettes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRgb>("ink");
    QTest::newRow("x drag") << QStringLiteral("xdrag.png") << kGreen;
    QTest::newRow("o drag") << QStringLiteral("odrag.png") << kBlue;
}

void TestPictures::dragIconsAreOpaqueTwoColourPalettes()
{
    // A drag icon with any transparency or stray colour would show the
    // board through it or a fringe around it while dragging.
    QFETCH_GLOBAL(int, scale);
    QFETCH(QString, name);
    QFETCH(QRgb, ink);
    const PngHeader header = readPngHeader(fileBytes(name, scale));
    QCOMPARE(header.colourType, 3);
    QVERIFY(header.paletteEntries >= 2 && header.paletteEntries <= 16);

    const QImage icon = picture(name, scale);
    QCOMPARE(icon.size(), QSize(32, 32) * scale);
    QVERIFY(icon.colorCount() <= 16);
    int inked = 0;
    for (int y = 0; y < icon.height(); ++y) {
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb colour = icon.pixel(x, y);
            QCOMPARE(qAlpha(colour), 255);
            QVERIFY(colour == ink || colour == kWhite);
            inked += colour == ink ? 1 : 0;
        }
    }
    const double share = double(inked) / (icon.width() * icon.height());
    QVERIFY2(share > 0.2 && share < 0.5, qPrintable(QString::number(share)));
}

void TestPictures::xDragIconIsADiagonalCross()
{
    // Two strokes about 5 pixels thick from near the top corners to near the
    // bottom corners: ink along both diagonals, white at the corners and
    // at the middle of each side.
    QFETCH_GLOBAL(int, scale);
    const QImage icon = picture(QStringLiteral("xdrag.png"), scale);
    const int size = icon.width();
    for (int k = 4 * scale; k < size - 4 * scale; ++k) {
        QCOMPARE(icon.pixel(k, k), kGreen);
        QCOMPARE(icon.pixel(size - 1 - k, k), kGreen);
    }
    const int last = size - 1;
    for (const QPoint &p :
        {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last), QPoint(size / 2, 0),
            QPoint(0, size / 2), QPoint(last, size / 2), QPoint(size / 2, last)})
        QCOMPARE(icon.pixel(p), kWhite);

    // Along a row clear of the crossing, a stroke 5 thick crosses about
    // 5·√2 pixels.
    const QList<Run> found = runs(icon, 8 * scale, Qt::Horizontal);
    QVERIFY2(found.size() == 5 && found[1].colour == kGreen && found[3].colour == kGreen,
        qPrintable(describe(found)));
    for (int stroke : {1, 3}) {
        const double thickness = found[stroke].length / std::sqrt(2.0) / scale;
        QVERIFY2(thickness >= 4 && thickness <= 6, qPrintable(describe(found)));
    }
}

void TestPictures::oDragIconIsARingTouchingTheSides()
{
    // The ring's outer edge touches all four sides and it is about 5 pixels
    // thick, with white in the middle and at the corners.
    QFETCH_GLOBAL(int, scale);
    const QImage icon = picture(QStringLiteral("odrag.png"), scale);
    const int middle = 16 * scale - 1;
    for (Qt::Orientation along : {Qt::Horizontal, Qt::Vertical}) {
        const QList<Run> found = runs(icon, middle, along);
        QVERIFY2(found.size() == 3 && found[0].colour == kBlue && found[1].colour == kWhite
                && found[2].colour == kBlue,
            qPrintable(describe(found)));
        for (int ring : {0, 2})
            QVERIFY2(found[ring].length >= 4 * scale && found[ring].length <= 6 * scale,
                qPrintable(describe(found)));
    }
    const int last = icon.width() - 1;
    for (const QPoint &corner :
        {QPoint(0, 0), QPoint(last, 0), QPoint(0, last), QPoint(last, last)})
        QCOMPARE(icon.pixel(corner), kWhite);
}

void TestPictures::skyBitmapIsLightBlueWithA65ColourPalette()
{
    // The board window holds the sky as an 8-bit bitmap with 65 palette
    // colours; most of it, and most of what the board window shows, is
    // light blue, with white clouds somewhere in it.
    QFETCH_GLOBAL(int, scale);
    const QByteArray bytes = fileBytes(QStringLiteral("sky.bmp"), scale);
    QVERIFY(bytes.startsWith("BM"));
    QCOMPARE(littleEndian(bytes, 28, 2), 8u); // bits per pixel
    QCOMPARE(littleEndian(bytes, 46, 4), 65u); // colours used

    const QImage sky = picture(QStringLiteral("sky.bmp"), scale);
    QCOMPARE(sky.format(), QImage::Format_Indexed8);
    QCOMPARE(sky.colorCount(), 65);
    const QList<QRgb> palette = sky.colorTable();
    QCOMPARE(QSet<QRgb>(palette.begin(), palette.end()).size(), 65); // no padding duplicates

    const double whole = shareOf(sky, sky.rect(), isLightBlue);
    const double boardWindow = shareOf(sky, QRect(0, 0, 391 * scale, 335 * scale), isLightBlue);
    const double clouds = shareOf(sky, sky.rect(), isCloudWhite);
    QVERIFY2(whole > 0.6, qPrintable(QString::number(whole)));
    QVERIFY2(boardWindow > 0.6, qPrintable(QString::number(boardWindow)));
    QVERIFY2(clouds > 0.03, qPrintable(QString::number(clouds)));
}

void TestPictures::skyJpegIsBaselineAndTheSameScene()
{
    // The other windows hold the sky as a baseline JFIF JPEG; progressive
    // coding is not allowed, and it must show the same sky as the bitmap.
    QFETCH_GLOBAL(int, scale);
    const QList<int> markers = jpegMarkers(fileBytes(QStringLiteral("sky.jpg"), scale));
    QVERIFY(!markers.isEmpty());
    QCOMPARE(markers.first(), 0xe0); // APP0, the JFIF header
    QVERIFY(fileBytes(QStringLiteral("sky.jpg"), scale).mid(6, 5) == QByteArray("JFIF\0", 5));
    QVERIFY(markers.contains(0xc0));
    QVERIFY(!markers.contains(0xc2));

    const QImage jpeg = picture(QStringLiteral("sky.jpg"), scale);
    const QImage bitmap = picture(QStringLiteral("sky.bmp"), scale);
    QCOMPARE(jpeg.size(), bitmap.size());
    const double difference
        = largestDifference(blockMeans(jpeg, 8 * scale), blockMeans(bitmap, 8 * scale));
    QVERIFY2(difference < 6, qPrintable(QString::number(difference)));
}

void TestPictures::doubleSizeSkyShowsTheSameClouds()
{
    // On a 200 % screen the windows must show the same sky, only sharper,
    // not a different arrangement of clouds.
    QFETCH_GLOBAL(int, scale);
    if (scale == 1)
        QSKIP("the 2x row sets the double-size sky against this one");
    const double difference = largestDifference(blockMeans(picture(QStringLiteral("sky.bmp")), 8),
        blockMeans(picture(QStringLiteral("sky.bmp"), 2), 16));
    QVERIFY2(difference < 8, qPrintable(QString::number(difference)));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
