// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The board moved to a screen of another scale, as a window system reports
// a window the user moved there: Qt gives the window its new screen and
// reads its native size at the new scale, which leaves it shrunk or grown
// in logical pixels. The board must keep its designed size, lie wholly on
// the new screen and take a move where it draws its squares. Run on three
// screens side by side, at scales 1, 2 and 1.5.

#include "programtest.h"

#include "form.h"

#include <QScreen>
#include <QWindow>

class ScaleChangeTest : public ProgramTest {
    Q_OBJECT

private slots:
    void movedToAnotherScale_data()
    {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<qreal>("scale");
        QTest::newRow("to scale 2") << "B" << 2.0;
        QTest::newRow("to scale 1.5") << "C" << 1.5;
    }
    void movedToAnotherScale()
    {
        QFETCH(QString, screen);
        QFETCH(qreal, scale);
        tk::Form *board = driver::form(*program, Form1);
        QVERIFY(QTest::qWaitForWindowExposed(board));
        QCOMPARE(board->devicePixelRatioF(), 1.0);
        const QSize designed = board->size();
        QScreen *target = nullptr;
        for (QScreen *each : QGuiApplication::screens()) {
            if (each->name() == screen)
                target = each;
        }
        QVERIFY(target);

        board->windowHandle()->setScreen(target);
        QTRY_COMPARE(board->devicePixelRatioF(), scale);
        QTRY_COMPARE(board->windowHandle()->geometry().size(), designed);
        driver::settle();
        QCOMPARE(board->size(), designed);
        QCOMPARE(board->screen(), target);
        const QRect outer = board->windowHandle()->frameGeometry();
        QVERIFY2(target->availableGeometry().contains(outer),
            qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                           .arg(outer.x())
                           .arg(outer.y())
                           .arg(outer.width())
                           .arg(outer.height())));

        // A move by the pointer lands where the square is drawn.
        driver::drag(*program, Form1, "Image1", "Image7");
        QCOMPARE(play::marks(*program), "....x....");
    }
};

QTEST_MAIN(ScaleChangeTest)
#include "tst_scale_change.moc"
