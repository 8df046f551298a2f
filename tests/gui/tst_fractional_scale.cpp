// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// At fractional scales (125 %, 150 %: QT_SCALE_FACTOR) the board must stay
// clean: a placed token is its double-resolution drawing smoothly scaled,
// not every other pixel doubled, and each thin frame is an even black line,
// as wide on all four sides, with no grey half-pixel beside it, wherever
// the control lands between device pixels.

#include "programtest.h"

#include <QSet>
#include <QTest>

namespace {

bool isFrame(QRgb pixel)
{
    return qGray(pixel) < 40;
}

// Walks from `from` inwards by `step` until the frame begins (at most a few
// device pixels), then counts its pixels. Returns the frame's width and the
// pixels on either side of it.
struct Side {
    int width = 0;
    QRgb outside = 0;
    QRgb inside = 0;
};

Side sideAt(const QImage &image, QPoint from, QPoint step)
{
    Side side;
    QPoint at = from;
    for (int i = 0; i < 4 && !isFrame(image.pixel(at)); ++i)
        at += step;
    side.outside = image.pixel(at - step);
    while (image.rect().contains(at) && isFrame(image.pixel(at)) && side.width < 8) {
        ++side.width;
        at += step;
    }
    side.inside = image.pixel(at);
    return side;
}

} // namespace

class FractionalScaleTest : public ProgramTest {
    Q_OBJECT

    double scale() const { return qApp->devicePixelRatio(); }

    // Tokens on squares whose corners fall between device pixels at both
    // scales.
    void placeTokens()
    {
        driver::drag(*program, Form1, "Image1", "Image4");
        driver::drag(*program, Form1, "Image2", "Image8");
    }

    // The board's client area as drawn, in device pixels.
    QImage board() const { return driver::form(*program, Form1)->surface()->grab().toImage(); }

private slots:
    void initTestCase()
    {
        driver::quietPlatform();
        // Set by the test's registration; a whole-number scale would test
        // nothing here.
        const double wanted = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble();
        QCOMPARE(scale(), wanted);
        QVERIFY(scale() != std::floor(scale()));
    }

    // Each framed control: an empty square, the two placed tokens and the
    // two token sources.
    void framesAreEven_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("empty square") << "Image10";
        QTest::newRow("X on a square") << "Image4";
        QTest::newRow("O on a square") << "Image8";
        QTest::newRow("X source") << "Image1";
        QTest::newRow("O source") << "Image2";
    }
    void framesAreEven()
    {
        QFETCH(QString, control);
        placeTokens();
        const QImage image = board();
        const QRectF box
            = QRectF(driver::control(*program, Form1, control.toStdString())->geometry());
        const QRectF shown(box.topLeft() * scale(), box.size() * scale());
        // Across each side, an eighth of the way along it: clear of the
        // tokens' strokes, which would pass for frame.
        const int nearTop = int(shown.top() + shown.height() / 8);
        const int nearLeft = int(shown.left() + shown.width() / 8);
        const Side sides[] = {
            sideAt(image, QPoint(int(shown.left()) - 2, nearTop), QPoint(1, 0)),
            sideAt(image, QPoint(int(shown.right()) + 1, nearTop), QPoint(-1, 0)),
            sideAt(image, QPoint(nearLeft, int(shown.top()) - 2), QPoint(0, 1)),
            sideAt(image, QPoint(nearLeft, int(shown.bottom()) + 1), QPoint(0, -1)),
        };
        const char *const names[] = {"left", "right", "top", "bottom"};
        for (int i = 0; i < 4; ++i) {
            const Side &side = sides[i];
            const QString where = QStringLiteral("%1 side").arg(names[i]);
            QVERIFY2(side.width == sides[0].width,
                qPrintable(QStringLiteral("%1 is %2 device pixels wide, the left %3")
                               .arg(where)
                               .arg(side.width)
                               .arg(sides[0].width)));
            QVERIFY2(side.width >= 1, qPrintable(where + " has no frame"));
            // Sky, cloud or the picture's grey ground on both sides: no
            // pixel half covered by the frame.
            for (QRgb beside : {side.outside, side.inside}) {
                QVERIFY2(qGray(beside) > 110,
                    qPrintable(QStringLiteral("%1: grey %2 beside the frame")
                                   .arg(where)
                                   .arg(qGray(beside))));
            }
        }
    }

    // A placed token is smoothly scaled: its stripes blend into each other
    // and into the ground instead of keeping only the drawing's colours.
    void placedTokensAreSmooth_data()
    {
        QTest::addColumn<QString>("square");
        QTest::addColumn<QString>("drawing");
        QTest::newRow("X") << "Image4"
                           << ":/x@2x.png";
        QTest::newRow("O") << "Image8"
                           << ":/o@2x.png";
    }
    void placedTokensAreSmooth()
    {
        QFETCH(QString, square);
        QFETCH(QString, drawing);
        placeTokens();
        const QImage image = board();
        const QRect box = driver::control(*program, Form1, square.toStdString())->geometry();
        // Inside the frame, clear of its edges.
        const QRect inside(QPointF(box.topLeft() * scale()).toPoint() + QPoint(4, 4),
            box.size() * scale() - QSize(8, 8));

        const QImage drawn = QImage(drawing).convertToFormat(QImage::Format_RGB32);
        QSet<QRgb> own;
        for (int y = 0; y < drawn.height(); ++y) {
            for (int x = 0; x < drawn.width(); ++x)
                own.insert(drawn.pixel(x, y));
        }
        int blended = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y) {
            for (int x = inside.left(); x <= inside.right(); ++x)
                blended += !own.contains(image.pixel(x, y) | 0xff000000);
        }
        // Unsmoothed, every pixel is one of the drawing's own colours.
        const int pixels = inside.width() * inside.height();
        QVERIFY2(blended * 20 > pixels,
            qPrintable(QStringLiteral("%1 of %2 pixels blended").arg(blended).arg(pixels)));
    }
};

QTEST_MAIN(FractionalScaleTest)
#include "tst_fractional_scale.moc"
