// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Checks the program icon as desktops and Windows get it: every installed
// size is the hash design redrawn sharp on its own grid, not a blurred
// resample, and the Windows icon holds those very pictures.

#include <QImage>
#include <QImageReader>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kRed = qRgb(255, 0, 0);

QString asset(const QString &name)
{
    return QStringLiteral(TARNWICK_ASSETS_DIR "/") + name;
}

QImage hicolor(int size)
{
    return QImage(asset(QStringLiteral("hicolor/%1x%1.png").arg(size)));
}

// Just the pixels: loading an "@2x" file also sets a device pixel ratio.
QImage pixels(const QImage &image)
{
    QImage plain = image.convertToFormat(QImage::Format_RGB32);
    plain.setDevicePixelRatio(1);
    return plain;
}

struct Run {
    int first, end;
};

// The runs of consecutive indices in [0, count) for which `on` holds.
template <typename Predicate> std::vector<Run> runs(int count, Predicate on)
{
    std::vector<Run> found;
    for (int i = 0; i < count; ++i) {
        if (!on(i))
            continue;
        if (!found.empty() && found.back().end == i)
            ++found.back().end;
        else
            found.push_back({i, i + 1});
    }
    return found;
}

// A bar drawn at `size` must sit where the 32-pixel design's bar
// [first, end) lands when scaled, give or take the rounding of its edges to
// whole pixels, and must not vanish.
void checkBar(const Run &bar, int first, int end, int size, const char *what)
{
    const double scale = size / 32.0;
    const double centre = (bar.first + bar.end) / 2.0;
    const double designCentre = (first + end) / 2.0 * scale;
    const int width = bar.end - bar.first;
    QVERIFY2(width >= 1, what);
    QVERIFY2(std::abs(centre - designCentre) <= 1.0,
        qPrintable(QStringLiteral("%1 centred at %2, design puts it at %3")
                       .arg(QLatin1String(what))
                       .arg(centre)
                       .arg(designCentre)));
    QVERIFY2(std::abs(width - (end - first) * scale) <= 1.0,
        qPrintable(QStringLiteral("%1 is %2 px wide").arg(QLatin1String(what)).arg(width)));
}

} // namespace

class TestIcons : public QObject {
    Q_OBJECT

private slots:
    void hicolorSize_data();
    void hicolorSize();
    void smallSizesMatchTheProgramIcon();
    void windowsIconHoldsTheSameDrawings();
};

void TestIcons::hicolorSize_data()
{
    QTest::addColumn<int>("size");
    for (const int size : {16, 22, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QStringLiteral("%1x%1").arg(size))) << size;
}

void TestIcons::hicolorSize()
{
    // A resampled icon goes blurred or loses a bar at small sizes.
    QFETCH(int, size);
    const QImage image = hicolor(size);
    QVERIFY2(!image.isNull(), "picture missing or unreadable");
    QCOMPARE(image.size(), QSize(size, size));
    QVERIFY(!image.hasAlphaChannel());

    // Sharp: nothing but the design's two colours, no blended edge pixels.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel != kRed && pixel != kNavy)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) is #%3")
                                     .arg(x)
                                     .arg(y)
                                     .arg(pixel & 0xffffff, 6, 16, QLatin1Char('0'))));
        }

    // Column 0 lies left of both vertical bars, so its red rows are exactly
    // the horizontal bars; a row clear of both horizontal bars shows the
    // vertical ones as its red columns.
    const auto red = [&](int x, int y) { return image.pixel(x, y) == kRed; };
    const std::vector<Run> rows = runs(size, [&](int y) { return red(0, y); });
    QCOMPARE(rows.size(), std::size_t(2));
    const std::vector<Run> columns = runs(size, [&](int x) { return red(x, 0); });
    QCOMPARE(columns.size(), std::size_t(2));
    checkBar(columns[0], 8, 11, size, "left vertical bar");
    checkBar(columns[1], 20, 23, size, "right vertical bar");
    checkBar(rows[0], 10, 12, size, "upper horizontal bar");
    checkBar(rows[1], 20, 23, size, "lower horizontal bar");

    // The horizontal bars stop short of the right edge, by a column or more.
    const std::vector<Run> across = runs(size, [&](int x) { return red(x, rows[0].first); });
    QCOMPARE(across.size(), std::size_t(1));
    QCOMPARE(across[0].first, 0);
    QVERIFY(across[0].end <= size - 1);
    QVERIFY(std::abs(across[0].end - 31 * size / 32.0) <= 1.0);

    // Nothing else is red: the picture is these four bars and no more.
    const auto within = [](const std::vector<Run> &spans, int i) {
        for (const Run &span : spans)
            if (i >= span.first && i < span.end)
                return true;
        return false;
    };
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const bool expected = within(columns, x) || (within(rows, y) && x < across[0].end);
            if (red(x, y) != expected)
                QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) breaks the grid").arg(x).arg(y)));
        }
}

void TestIcons::smallSizesMatchTheProgramIcon()
{
    // The installed 32 must be the design itself, and 64 double each of its
    // pixels, as the title-bar icon and its high-density twin do.
    const QImage icon(asset(QStringLiteral("icon.png")));
    const QImage icon2x(asset(QStringLiteral("icon@2x.png")));
    QVERIFY(!icon.isNull() && !icon2x.isNull());
    QCOMPARE(pixels(hicolor(32)), pixels(icon));
    QCOMPARE(pixels(hicolor(64)), pixels(icon2x));
}

void TestIcons::windowsIconHoldsTheSameDrawings()
{
    // Windows must show the same drawings as the desktops, at every size.
    QImageReader reader(asset(QStringLiteral("tarnwick.ico")));
    QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
    QList<int> sizes;
    for (int i = 0; i < reader.imageCount(); ++i) {
        QVERIFY(reader.jumpToImage(i));
        const QImage entry = reader.read();
        QVERIFY2(!entry.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(entry.width(), entry.height());
        // Opaque, as the design is: a stray transparency mask would punch
        // holes into the icon on Windows.
        const QImage argb = entry.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height(); ++y)
            for (int x = 0; x < argb.width(); ++x)
                if (qAlpha(argb.pixel(x, y)) != 255)
                    QFAIL(qPrintable(QStringLiteral("%1 px entry is see-through at (%2, %3)")
                                         .arg(entry.width())
                                         .arg(x)
                                         .arg(y)));
        sizes << entry.width();
        const QImage drawn = hicolor(entry.width());
        QVERIFY2(!drawn.isNull(),
            qPrintable(QStringLiteral("no hicolor picture of %1 px").arg(entry.width())));
        QCOMPARE(pixels(entry), pixels(drawn));
    }
    // Small and large lists, the task bar at several display scales, and
    // the large tiles.
    QCOMPARE(sizes, QList<int>({16, 24, 32, 48, 64, 256}));
}

QTEST_GUILESS_MAIN(TestIcons)
#include "tst_icons.moc"
