// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// At 200 % scaling the board must stay sharp: the pictures come from their
// double-resolution drawings, not from the small ones blown up. Runs with
// QT_SCALE_FACTOR=2.

#include "driver.h"
#include "programtest.h"

#include <QTest>

class HiDpiTest : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        driver::quietPlatform();
        QCOMPARE(qApp->devicePixelRatio(), 2.0);
    }

    // The design keeps its logical sizes while a token on a square shows its
    // double-resolution drawing pixel for pixel: nothing was scaled on the
    // way to the screen.
    void tokensAreDrawnAtDoubleSize_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("square");
        QTest::newRow("X") << "Image1"
                           << "Image7";
        QTest::newRow("O") << "Image2"
                           << "Image3";
    }
    void tokensAreDrawnAtDoubleSize()
    {
        QFETCH(QString, source);
        QFETCH(QString, square);
        driver::drag(*program, Form1, source.toStdString(), square.toStdString());
        QWidget *filled = driver::control(*program, Form1, square.toStdString());
        QCOMPARE(filled->size(), QSize(52, 52));

        const QImage shown = filled->grab().toImage();
        QCOMPARE(shown.size(), QSize(104, 104));
        const QImage drawn(source == "Image1" ? ":/x@2x.png" : ":/o@2x.png");
        QCOMPARE(drawn.size(), QSize(100, 100));
        // The 1-pixel frame is 2 device pixels and leaves the picture whole.
        QCOMPARE(QColor(shown.pixel(0, 0)), QColor(0, 0, 0));
        QCOMPARE(QColor(shown.pixel(103, 103)), QColor(0, 0, 0));
        for (int y = 0; y < 100; ++y) {
            for (int x = 0; x < 100; ++x) {
                if (shown.pixel(x + 2, y + 2) != drawn.pixel(x, y))
                    QFAIL(qPrintable(QStringLiteral("differs at (%1, %2)").arg(x).arg(y)));
            }
        }
    }

    // The sky behind the board is the double-resolution one, shown at its
    // natural logical size.
    void skyIsDrawnAtDoubleSize()
    {
        const QImage shown = driver::form(*program, Form1)->surface()->grab().toImage();
        QCOMPARE(shown.size(), QSize(782, 670));
        const QImage sky = QImage(":/sky@2x.bmp").convertToFormat(QImage::Format_RGB32);
        // A corner that no control covers.
        for (int y = 700 / 2; y < 670; y += 7) {
            for (int x = 0; x < 10; ++x)
                QCOMPARE(shown.pixel(x, y), sky.pixel(x, y));
        }
    }
};

QTEST_MAIN(HiDpiTest)
#include "tst_hidpi.moc"
