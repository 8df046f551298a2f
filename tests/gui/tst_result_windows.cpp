// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The two result windows inside the whole program: the road of a game from
// start-up through a win to "Play Again?" and "End Game?", and what closing
// them from the frame does (their labels are in tst_labels).

#include "driver.h"
#include "forms.h"
#include "programtest.h"

#include <QApplication>
#include <QTest>

#include <memory>

namespace {

bool boardIsFresh(tk::Runtime &program)
{
    tk::Window *board = program.window(Form1);
    for (int n = 3; n <= 11; ++n) {
        const tk::Image &square = board->image("Image" + std::to_string(n));
        if (square.pictureHandle() != 0 || !square.tag().empty())
            return false;
    }
    return board->image("Image1").enabled() && board->image("Image2").enabled();
}

bool anyFormVisible()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<tk::Form *>(w) && w->isVisible())
            return true;
    }
    return false;
}

} // namespace

class ResultWindowsTest : public ProgramTest {
    Q_OBJECT

private slots:
    // The whole road of a game for each player: the win shows the very
    // result window loaded at start-up over a board already reset;
    // "Play Again?" only shows that board and unloads the result window;
    // the next win builds it afresh; "End Game?" ends everything.
    void roadOfAGame_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("window");
        QTest::addColumn<int>("other");
        QTest::addColumn<QString>("playAgain");
        QTest::addColumn<QString>("endGame");
        QTest::addColumn<QString>("text");
        QTest::newRow("x") << "x" << int(Form2) << int(Form3) << QString("Label3")
                           << QString("Label2") << QString(" X WINS!");
        QTest::newRow("o") << "o" << int(Form3) << int(Form2) << QString("Label2")
                           << QString("Label3") << QString("O WINS!");
    }
    void roadOfAGame()
    {
        QFETCH(QString, mark);
        QFETCH(int, window);
        QFETCH(int, other);
        QFETCH(QString, playAgain);
        QFETCH(QString, endGame);
        QFETCH(QString, text);
        const tk::WindowId result{window};

        QVERIFY(!driver::form(*program, Form1)->surface()->controlAt(play::kBoardBare));
        const QPointer<tk::Form> atStartUp = driver::form(*program, result);
        const QPointer<tk::Form> firstBoard = driver::form(*program, Form1);

        play::fillTopRow(*program, mark);
        QVERIFY(!driver::visible(*program, result));
        driver::moveTo(*program, Form1, play::kBoardBare);
        driver::settle();
        QVERIFY(driver::visible(*program, result));
        QCOMPARE(driver::form(*program, result), atStartUp.data());
        QCOMPARE(driver::labelOf(*program, result, "Label1")->text(), text);
        QVERIFY(!driver::visible(*program, tk::WindowId{other}));
        QVERIFY(firstBoard.isNull());
        QVERIFY(program->window(Form1));
        QVERIFY(!driver::visible(*program, Form1));
        QVERIFY(boardIsFresh(*program));

        const QPointer<tk::Form> resetBoard = driver::form(*program, Form1);
        driver::click(*program, result, playAgain.toStdString());
        QVERIFY(driver::visible(*program, Form1));
        QCOMPARE(driver::form(*program, Form1), resetBoard.data());
        QVERIFY(!program->window(result));
        driver::settle();
        QVERIFY(atStartUp.isNull());

        play::win(*program, mark);
        QVERIFY(driver::visible(*program, result));
        QCOMPARE(driver::labelOf(*program, result, "Label1")->text(), text);
        QVERIFY(!driver::visible(*program, Form1));

        driver::click(*program, result, endGame.toStdString());
        QVERIFY(program->ended());
        for (tk::WindowId id : {Form1, Form2, Form3, Form4, Form5})
            QVERIFY(!program->window(id));
        QVERIFY(!anyFormVisible());
    }

    // After "Play Again?" the result window stays unloaded only until the
    // board is next reloaded, which builds it again, hidden, with its text.
    void boardReloadRebuildsUnloadedResult_data()
    {
        QTest::addColumn<bool>("byWinOfO");
        QTest::newRow("New Game") << false;
        QTest::newRow("win of o") << true;
    }
    void boardReloadRebuildsUnloadedResult()
    {
        QFETCH(bool, byWinOfO);
        play::win(*program, "x");
        driver::click(*program, Form2, "Label3");
        QVERIFY(!program->window(Form2));

        if (byWinOfO)
            play::win(*program, "o");
        else
            driver::click(*program, Form1, "Label3");
        QVERIFY(program->window(Form2));
        QVERIFY(!driver::visible(*program, Form2));
        QCOMPARE(driver::labelOf(*program, Form2, "Label1")->text(), " X WINS!");
        QCOMPARE(driver::visible(*program, Form3), byWinOfO);
    }

    // The winner text and the bare sky are not buttons.
    void inertClicks_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("window");
        QTest::addColumn<QPoint>("at");
        QTest::newRow("x winner text") << "x" << int(Form2) << QPoint(156, 64);
        QTest::newRow("x sky") << "x" << int(Form2) << QPoint(5, 5);
        QTest::newRow("x between the labels") << "x" << int(Form2) << QPoint(156, 160);
        QTest::newRow("o winner text") << "o" << int(Form3) << QPoint(164, 56);
        QTest::newRow("o sky") << "o" << int(Form3) << QPoint(300, 200);
    }
    void inertClicks()
    {
        QFETCH(QString, mark);
        QFETCH(int, window);
        QFETCH(QPoint, at);
        play::win(*program, mark);
        driver::clickAt(*program, tk::WindowId{window}, at);
        QVERIFY(!program->ended());
        QVERIFY(driver::visible(*program, tk::WindowId{window}));
        QVERIFY(!driver::visible(*program, Form1));
    }

    // Closing a result window from its frame must not strand the hidden
    // board: it does what "Play Again?" does.
    void frameCloseShowsBoard_data()
    {
        QTest::addColumn<QString>("mark");
        QTest::addColumn<int>("window");
        QTest::newRow("x") << "x" << int(Form2);
        QTest::newRow("o") << "o" << int(Form3);
    }
    void frameCloseShowsBoard()
    {
        QFETCH(QString, mark);
        QFETCH(int, window);
        const tk::WindowId result{window};
        play::win(*program, mark);
        const QPointer<tk::Form> board = driver::form(*program, Form1);

        QVERIFY(!driver::form(*program, result)->close());
        QVERIFY(!program->window(result));
        QVERIFY(driver::visible(*program, Form1));
        QCOMPARE(driver::form(*program, Form1), board.data());
        QVERIFY(boardIsFresh(*program));
        QVERIFY(!program->ended());
    }
};

QTEST_MAIN(ResultWindowsTest)
#include "tst_result_windows.moc"
