// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Every window opens at its design position where it fits there whole, and
// is moved the least into the screen's available area where it does not.
// Run on a roomy screen, where every window keeps its design position, and
// on a 1024 x 768 screen at scale 2, where the board and the instructions
// window would run off the bottom right.

#include "programtest.h"

#include "form.h"
#include "placement.h"

#include <QScreen>
#include <QWindow>

class PlacementTest : public ProgramTest {
    Q_OBJECT

private slots:
    void placeInside_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QPoint>("placed");
        const QRect screen(0, 0, 512, 384);
        QTest::newRow("fits") << QRect(149, 90, 300, 200) << screen << QPoint(149, 90);
        QTest::newRow("fits exactly") << QRect(212, 184, 300, 200) << screen << QPoint(212, 184);
        QTest::newRow("off the right") << QRect(300, 90, 300, 200) << screen << QPoint(212, 90);
        QTest::newRow("off the bottom") << QRect(10, 300, 300, 200) << screen << QPoint(10, 184);
        QTest::newRow("off both") << QRect(149, 90, 400, 380) << screen << QPoint(112, 4);
        QTest::newRow("off the top left") << QRect(-5, -20, 300, 200) << screen << QPoint(0, 0);
        QTest::newRow("wider than the screen")
            << QRect(100, 90, 600, 200) << screen << QPoint(0, 90);
        QTest::newRow("taller than the screen")
            << QRect(100, 90, 300, 500) << screen << QPoint(100, 0);
        QTest::newRow("below a panel")
            << QRect(100, 10, 300, 200) << QRect(0, 30, 512, 354) << QPoint(100, 30);
        QTest::newRow("second screen")
            << QRect(1500, 700, 300, 200) << QRect(1024, 0, 800, 600) << QPoint(1500, 400);
    }
    void placeInside()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QPoint, placed);
        QCOMPARE(tk::placeInside(frame, available), placed);
    }

    // Each window as it first comes up: whole on the screen, and at its
    // design position wherever it would fit there.
    void windowsOpenOnScreen_data()
    {
        QTest::addColumn<int>("window");
        for (const auto &[id, title] : play::kWindows)
            QTest::addRow("%s", title) << int(id);
    }
    void windowsOpenOnScreen()
    {
        QFETCH(int, window);
        const auto id = tk::WindowId{window};
        program->Show(id);
        tk::Form *form = driver::form(*program, id);
        QVERIFY(form);
        QVERIFY(QTest::qWaitForWindowExposed(form));
        driver::settle();
        const QRect available = form->screen()->availableGeometry();
        const QMargins frame = form->windowHandle()->frameMargins();
        const QRect outer = form->geometry().marginsAdded(frame);
        QVERIFY2(available.contains(outer),
            qPrintable(QStringLiteral("frame %1,%2 %3x%4 on %5x%6")
                           .arg(outer.x())
                           .arg(outer.y())
                           .arg(outer.width())
                           .arg(outer.height())
                           .arg(available.width())
                           .arg(available.height())));
        // Where it would stand by its design, frame and all.
        const QPoint design(
            tk::twipsToPixels(form->design().left), tk::twipsToPixels(form->design().top));
        const QPoint client = form->surface()->mapToGlobal(QPoint(0, 0));
        const QRect atDesign = outer.translated(design - client);
        if (available.contains(atDesign)) {
            QCOMPARE(client, design);
        } else {
            // Moved the least: it touches the edge it would have crossed.
            QVERIFY(outer.right() == available.right() || outer.bottom() == available.bottom());
            QVERIFY(client.x() <= design.x() && client.y() <= design.y());
            qInfo("moved by %d, %d", design.x() - client.x(), design.y() - client.y());
        }
    }
};

QTEST_MAIN(PlacementTest)
#include "tst_placement.moc"
