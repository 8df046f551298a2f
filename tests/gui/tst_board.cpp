// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The board window played the way players play it: tokens dragged from the
// sources onto the squares with real mouse events, the win check on pointer
// motion, "New Game", the clock, and how the window looks.

#include "driver.h"
#include "forms.h"
#include "programtest.h"

#include <QMenuBar>
#include <QRegularExpression>
#include <QTest>

#include <cstring>

namespace {

const QPoint kBare = driver::at("Tarnwick", "bare");
const QPoint kOnGrid = driver::at("Tarnwick", "grid line");

} // namespace

class BoardTest : public ProgramTest {
    Q_OBJECT

    tk::Window &board() { return *program->window(Form1); }

    // Plays `moves`, a string of indexes into play::kSquares, alternating
    // from `first` ("x" or "o").
    void playMoves(const QString &moves, const QString &first = "x")
    {
        bool x = first == "x";
        for (QChar square : moves) {
            driver::drag(
                *program, Form1, x ? "Image1" : "Image2", play::kSquares[square.digitValue()].name);
            x = !x;
        }
    }

    bool sourcesEnabled()
    {
        return board().image("Image1").enabled() && board().image("Image2").enabled();
    }

private slots:
    // The board starts empty, both sources enabled and the clock blank
    // (which windows start-up shows is tst_lifetimes' table).
    void startsEmpty()
    {
        QCOMPARE(play::marks(*program), ".........");
        QVERIFY(sourcesEnabled());
        QCOMPARE(board().label("Label5").caption(), "");
    }

    // Each caption sits in its box as designed, in Papyrus or its chosen
    // stand-in: " End     Game" on two lines, End above Game, and every other
    // caption on one line, nothing cut off.
    void captionsFit_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("lines");
        QTest::newRow("Label4") << "Label4" << 1;
        QTest::newRow("Label3") << "Label3" << 1;
        QTest::newRow("Label2") << "Label2" << 2;
        QTest::newRow("Label1") << "Label1" << 1;
    }
    void captionsFit()
    {
        QFETCH(QString, label);
        QFETCH(int, lines);
        tk::LabelControl *control = driver::labelOf(*program, Form1, label);
        const QString family = QFontInfo(control->labelFont()).family();
        QVERIFY2(family == "Papyrus" || family == "Linux Biolinum O", qPrintable(family));
        const QFontMetrics metrics(control->labelFont());
        const QRect used = metrics.boundingRect(
            control->rect(), Qt::AlignLeft | Qt::TextWordWrap, control->text());
        QCOMPARE(qRound(double(used.height()) / metrics.lineSpacing()), lines);
        QVERIFY(used.height() <= control->height());
        if (lines == 1)
            QVERIFY(metrics.horizontalAdvance(control->text()) <= control->width());
    }

    // A whole game of alternating drops puts each token's own picture and
    // mark on its square and passes the turn; taken squares refuse.
    void movesAlternate()
    {
        playMoves("0");
        QCOMPARE(play::marks(*program), "x........");
        QVERIFY(!board().image("Image1").enabled());
        QVERIFY(board().image("Image2").enabled());
        QCOMPARE(board().image("Image3").pictureHandle(), board().image("Image1").pictureHandle());

        driver::drag(*program, Form1, "Image2", "Image3"); // taken
        QCOMPARE(play::marks(*program), "x........");
        QVERIFY(board().image("Image2").enabled());

        playMoves("4168", "o");
        QCOMPARE(play::marks(*program), "xx..o.o.x");
        QVERIFY(!board().image("Image1").enabled());
        QCOMPARE(board().image("Image9").pictureHandle(), board().image("Image1").pictureHandle());
        QCOMPARE(board().image("Image11").pictureHandle(), board().image("Image2").pictureHandle());
    }

    // Drops that land anywhere but on a free square change nothing.
    void dropsElsewhereChangeNothing_data()
    {
        QTest::addColumn<QString>("target");
        QTest::newRow("itself") << "Image1";
        QTest::newRow("other source") << "Image2";
        QTest::newRow("New Game") << "Label3";
        QTest::newRow("title") << "Label1";
    }
    void dropsElsewhereChangeNothing()
    {
        QFETCH(QString, target);
        driver::drag(*program, Form1, "Image1", target.toStdString());
        driver::dragTo(*program, Form1, "Image1", kBare);
        driver::dragTo(*program, Form1, "Image1", kOnGrid);
        QCOMPARE(play::marks(*program), ".........");
        QVERIFY(sourcesEnabled());
        QVERIFY(driver::visible(*program, Form1));
    }

    // The win shows nothing at the drop; pointer motion over a square, a
    // label or an enabled token source runs no check; motion over the bare
    // surface or a grid line does.
    void winShowsOnMotionOverBareSurface_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("checks");
        QTest::newRow("bare surface") << kBare << true;
        QTest::newRow("grid line") << kOnGrid << true;
        QTest::newRow("frame line") << driver::at("Tarnwick", "frame line") << true;
        QTest::newRow("square") << driver::at("Tarnwick", "Image3") << false;
        QTest::newRow("label") << driver::at("Tarnwick", "New Game") << false;
        QTest::newRow("enabled source") << driver::at("Tarnwick", "Image2") << false;
    }
    void winShowsOnMotionOverBareSurface()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, checks);
        playMoves("03142"); // x takes the top row with its third drop
        QVERIFY(driver::visible(*program, Form1));
        QVERIFY(!driver::visible(*program, Form2));
        driver::moveTo(*program, Form1, at);
        QCOMPARE(driver::visible(*program, Form2), checks);
        QCOMPARE(driver::visible(*program, Form1), !checks);
    }

    // After a win the board is already rebuilt behind the result window:
    // loaded, hidden, empty, both sources enabled. O's line brings Form3.
    void winResetsBoardHidden_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::addColumn<QString>("first");
        QTest::addColumn<int>("result");
        QTest::newRow("x column 1") << "01326"
                                    << "x" << 2;
        QTest::newRow("o rising diagonal") << "20416"
                                           << "o" << 3;
        QTest::newRow("x bottom row") << "061738"
                                      << "o" << 2;
    }
    void winResetsBoardHidden()
    {
        QFETCH(QString, moves);
        QFETCH(QString, first);
        QFETCH(int, result);
        const tk::WindowId shown{result};
        const tk::WindowId other{result == 2 ? 3 : 2};
        playMoves(moves, first);
        driver::moveTo(*program, Form1, kBare);
        QVERIFY(driver::visible(*program, shown));
        QVERIFY(!driver::visible(*program, other));
        QVERIFY(program->window(Form1));
        QVERIFY(!driver::visible(*program, Form1));
        QCOMPARE(play::marks(*program), ".........");
        QVERIFY(sourcesEnabled());
    }

    // "New Game" rebuilds the board at any moment: mid-game and on a full
    // board without a line, which nothing else ends.
    void newGame_data()
    {
        QTest::addColumn<QString>("moves");
        QTest::newRow("mid-game") << "04";
        QTest::newRow("full board, no line") << "012435768";
    }
    void newGame()
    {
        QFETCH(QString, moves);
        playMoves(moves);
        driver::moveTo(*program, Form1, kBare);
        QVERIFY(driver::visible(*program, Form1)); // no line, no result
        driver::click(*program, Form1, "Label3");
        QVERIFY(driver::visible(*program, Form1));
        QCOMPARE(play::marks(*program), ".........");
        QVERIFY(sourcesEnabled());
        QVERIFY(!driver::visible(*program, Form2) && !driver::visible(*program, Form3));
    }

    // The clock is blank for a second after each load, then shows the time.
    void clock()
    {
        const QRegularExpression time(QStringLiteral("^\\d{1,2}:\\d{2}:\\d{2}( [AP]M)?$"));
        QCOMPARE(board().label("Label5").caption(), "");
        QTRY_VERIFY_WITH_TIMEOUT(!board().label("Label5").caption().empty(), 2500);
        QVERIFY(time.match(QString::fromStdString(board().label("Label5").caption())).hasMatch());

        driver::click(*program, Form1, "Label3");
        QCOMPARE(board().label("Label5").caption(), "");
        QTRY_VERIFY_WITH_TIMEOUT(!board().label("Label5").caption().empty(), 2500);
    }

    // A square shows a received token at its natural 50 x 50 pixels and its
    // frame closes around it; the sources stretch the same pictures.
    void tokenSizes()
    {
        QWidget *square = driver::control(*program, Form1, "Image11");
        QCOMPARE(square->geometry(), driver::boxAt("Tarnwick", "Image11"));
        QCOMPARE(driver::control(*program, Form1, "Image10")->size(), QSize(54, 54));
        playMoves("6");
        QCOMPARE(square->size(), QSize(52, 52));
        QCOMPARE(square->pos(), driver::boxAt("Tarnwick", "Image11").topLeft());
        QCOMPARE(driver::control(*program, Form1, "Image1")->size(), QSize(54, 54));
    }

    // The rendered window: the red frame, the green grid, a token's picture
    // on its square, and the sky showing through a label.
    void rendering()
    {
        playMoves("4");
        const QImage image = driver::form(*program, Form1)->surface()->grab().toImage();
        auto at = [&](QPoint p) { return image.pixelColor(p).toRgb(); };
        const QRect frame = driver::boxAt("Tarnwick", "frame");
        const QRect grid = driver::boxAt("Tarnwick", "grid");
        QCOMPARE(at({150, frame.top()}), QColor(255, 0, 0)); // frame, top
        QCOMPARE(at({frame.left(), 150}), QColor(255, 0, 0)); // frame, left
        QCOMPARE(at({grid.left(), 200}), QColor(128, 255, 128)); // grid, left vertical
        QCOMPARE(at({150, grid.top()}), QColor(128, 255, 128)); // grid, upper horizontal
        // The X picture inside the square's one-pixel frame.
        const QPoint x = driver::boxAt("Tarnwick", "Image7").topLeft() + QPoint(1, 1);
        QCOMPARE(at(x + QPoint(5, 25)), QColor(192, 192, 192)); // its ground
        QCOMPARE(at(x + QPoint(24, 24)), QColor(0, 0, 255)); // its centre dot
        const QRect empty = driver::boxAt("Tarnwick", "Image3");
        QCOMPARE(at(empty.topLeft()), QColor(0, 0, 0)); // an empty square's frame,
        QCOMPARE(at(empty.bottomRight()), QColor(0, 0, 0)); // one pixel wide,
        QVERIFY(at(empty.topLeft() + QPoint(1, 1)) != QColor(0, 0, 0)); // the sky inside
        const QColor sky = at({4, 4});
        QVERIFY(sky.blue() > sky.red());
    }

    // The surface under the controls is the sky as decoded, every row and
    // column of it from the top-left corner, however the paint is cut up.
    void skyAsDecoded()
    {
        QWidget *surface = driver::form(*program, Form1)->surface();
        QImage shown(surface->size(), QImage::Format_RGB32);
        shown.fill(Qt::black);
        surface->render(&shown, QPoint(), QRegion(surface->rect()), QWidget::DrawWindowBackground);
        const QImage sky
            = QImage(":/sky.bmp").copy(surface->rect()).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < shown.height(); ++y) {
            if (std::memcmp(
                    shown.constScanLine(y), sky.constScanLine(y), size_t(sky.bytesPerLine())))
                QFAIL(qPrintable(QStringLiteral("row %1 differs").arg(y)));
        }
    }

    // A box painted again and again, as the clock's is every second, shows
    // the same sky each time as the whole window's paint does, while the
    // sky behind it is kept apart after the second paint; a box too big to
    // keep apart draws the sky as it always does.
    void repaintedBoxShowsTheSameSky_data()
    {
        QTest::addColumn<QRect>("box");
        QTest::newRow("the clock's") << QRect(112, 312, 89, 17);
        QTest::newRow("the bottom right corner") << QRect(361, 323, 30, 12);
        QTest::newRow("too big to keep") << QRect(0, 0, 200, 200);
    }

    void repaintedBoxShowsTheSameSky()
    {
        QFETCH(QRect, box);
        QWidget *surface = driver::form(*program, Form1)->surface();
        // The surface alone, without the labels, whose clock may tick meanwhile.
        const auto paint = [surface](QRect part) {
            QImage image(part.size(), QImage::Format_RGB32);
            image.fill(Qt::black);
            surface->render(&image, QPoint(), QRegion(part), QWidget::DrawWindowBackground);
            return image;
        };
        const QImage whole = paint(surface->rect()).copy(box);
        for (int time = 1; time <= 3; ++time)
            QVERIFY2(paint(box) == whole, qPrintable(QStringLiteral("paint %1").arg(time)));
    }

    // Closing the board from its frame ends the program, as End does.
    void frameCloseEnds()
    {
        program->Show(Form4);
        driver::form(*program, Form1)->close();
        QVERIFY(program->ended());
        QVERIFY(!program->window(Form1) && !program->window(Form4));
    }

    // The menus: two titles with their items, no shortcuts, no separators.
    void menus()
    {
        QMenuBar *bar = driver::form(*program, Form1)->menuBar();
        QStringList titles;
        for (QAction *menu : bar->actions()) {
            titles << menu->text();
            for (QAction *item : menu->menu()->actions()) {
                titles << "  " + item->text();
                QVERIFY(!item->isSeparator() && item->shortcut().isEmpty() && !item->isCheckable());
            }
        }
        QCOMPARE(
            titles, QStringList({"&File", "  E&xit", "&Help", "  &Instructions", "  &Credits"}));
    }
};

QTEST_MAIN(BoardTest)
#include "tst_board.moc"
