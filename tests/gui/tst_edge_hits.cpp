// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// At every scale, a control takes the pointer on exactly the device pixels
// where it is drawn: its frame's outermost pixel is the control's, the pixel
// just outside is not. The frames are found on the board as drawn; the
// pointer comes as a window system reports it, on a whole device pixel, so
// its position in the window keeps the fraction of a logical pixel (at 150 %,
// device pixel 7 is 4.666...). Run at several scales (QT_SCALE_FACTOR).

#include "programtest.h"

#include <QMouseEvent>
#include <QTest>

namespace {

bool black(QRgb pixel)
{
    return (pixel & 0xffffff) == 0;
}

enum class Action { Press, Drop, Motion };

} // namespace

class EdgeHitsTest : public ProgramTest {
    Q_OBJECT

    tk::Form *board() const { return driver::form(*program, Form1); }
    qreal ratio() const { return board()->devicePixelRatioF(); }

    // The device pixel of the board window that the pointer is on, as Qt
    // reports it to the client area.
    void send(QEvent::Type type, QPoint pixel, Qt::MouseButtons buttons)
    {
        tk::Surface *surface = board()->surface();
        const QPointF scene = QPointF(pixel) / ratio();
        const QPointF local = scene - QPointF(surface->mapTo(board(), QPoint(0, 0)));
        QMouseEvent event(type, local, scene, board()->mapToGlobal(scene),
            type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons, {});
        QApplication::sendEvent(surface, &event);
    }

    // For each side of `control` as drawn (left, top, right, bottom): its
    // frame's outermost pixel, and the pixel just outside it, in device
    // pixels of the window. Found by walking in from outside the control
    // along its middle row or column to the first black pixel.
    std::vector<std::pair<QPoint, QPoint>> frameEdges(const char *control) const
    {
        const QImage shown = board()->grab().toImage();
        const QWidget *widget = driver::control(*program, Form1, control);
        const QRectF box(QPointF(widget->mapTo(board(), QPoint(0, 0))) * ratio(),
            QSizeF(widget->size()) * ratio());
        const QPoint middle = box.center().toPoint();
        const int reach = int(4 * ratio()) + 2;
        const QPoint starts[]
            = {{int(box.left()) - reach, middle.y()}, {middle.x(), int(box.top()) - reach},
                {int(box.right()) + reach, middle.y()}, {middle.x(), int(box.bottom()) + reach}};
        const QPoint steps[] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
        std::vector<std::pair<QPoint, QPoint>> edges;
        for (int side = 0; side < 4; ++side) {
            QPoint at = starts[side];
            for (int i = 0; i < 2 * reach && !black(shown.pixel(at)); ++i)
                at += steps[side];
            if (!black(shown.pixel(at)))
                qFatal("no frame drawn on %s", control);
            edges.emplace_back(at, at - steps[side]);
        }
        return edges;
    }

    // Whether `action` at `pixel` reaches `control`: a press picks it up, a
    // drop of X lands on it, a motion with a line of X on the board finds
    // no bare surface there.
    bool reaches(Action action, const char *control, QPoint pixel)
    {
        switch (action) {
        case Action::Press: {
            send(QEvent::MouseButtonPress, pixel, Qt::LeftButton);
            const bool picked = program->drag().active();
            program->drag().cancel();
            send(QEvent::MouseButtonRelease, pixel, Qt::NoButton);
            return picked;
        }
        case Action::Drop: {
            tk::Surface *surface = board()->surface();
            QTest::mousePress(surface, Qt::LeftButton, {},
                driver::centreOf(driver::control(*program, Form1, "Image1")));
            send(QEvent::MouseButtonRelease, pixel, Qt::NoButton);
            const bool landed = program->window(Form1)->image(control).tag() == "x";
            if (landed)
                newGame();
            return landed;
        }
        case Action::Motion:
            play::fillTopRow(*program);
            send(QEvent::MouseMove, pixel, Qt::NoButton);
            const bool won = driver::visible(*program, Form2);
            newGame();
            return !won;
        }
        return false;
    }

    void newGame()
    {
        play::stop(program);
        QVERIFY(play::start(program));
    }

private slots:
    void initTestCase()
    {
        driver::quietPlatform();
        QCOMPARE(qApp->devicePixelRatio(), qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble());
    }

    void edges_data()
    {
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("control");
        for (const char *source : {"Image1", "Image2"})
            QTest::addRow("press %s", source) << int(Action::Press) << source;
        for (const windows::Square &square : play::kSquares) {
            const QString name = QString::fromUtf8(square.name.data(), square.name.size());
            QTest::addRow("drop on %s", qPrintable(name)) << int(Action::Drop) << name;
        }
        // Squares that the line of X leaves empty, and one that holds a mark.
        for (const char *square : {"Image8", "Image10", "Image4"})
            QTest::addRow("motion by %s", square) << int(Action::Motion) << square;
    }
    void edges()
    {
        QFETCH(int, action);
        QFETCH(QString, control);
        const QByteArray name = control.toLatin1();
        const char *const sides[] = {"left", "top", "right", "bottom"};
        if (Action(action) == Action::Motion)
            play::fillTopRow(*program);
        const auto edges = frameEdges(name.constData());
        if (Action(action) == Action::Motion)
            newGame();
        QStringList wrong;
        for (int side = 0; side < 4; ++side) {
            const auto [frame, outside] = edges[std::size_t(side)];
            if (!reaches(Action(action), name.constData(), frame))
                wrong << QStringLiteral("%1 frame pixel").arg(sides[side]);
            if (reaches(Action(action), name.constData(), outside))
                wrong << QStringLiteral("pixel outside the %1 frame").arg(sides[side]);
        }
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(QStringLiteral(", "))));
    }
};

QTEST_MAIN(EdgeHitsTest)
#include "tst_edge_hits.moc"
