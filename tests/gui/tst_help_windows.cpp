// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The instructions and credits windows, driven inside the whole program:
// the instructions' text, which label takes a click where two overlap, how
// they lead to each other and back, and what closing them does (their
// labels are in tst_labels).

#include "driver.h"
#include "forms.h"
#include "programtest.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {

// The order in which the windows it watches are shown and hidden.
class ShowsAndHides final : public QObject {
public:
    QStringList seen;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show || event->type() == QEvent::Hide) {
            seen << (event->type() == QEvent::Show ? "shown " : "hidden ")
                    + static_cast<QWidget *>(watched)->windowTitle();
        }
        return false;
    }
};

} // namespace

class HelpWindowsTest : public ProgramTest {
    Q_OBJECT

private slots:
    // The instructions are one text of 818 characters in seven pieces; the
    // runs of spaces and the quoted words are the easiest to lose.
    void instructionsText()
    {
        const QString pieces[] = {
            "This is a two player game. The first person to start, picks which letter he will use "
            "and drags his or her letter of choice to one of the boxes inside the red square. Then "
            "the next player, who's letter is the opposite from the first player's, drags his or "
            "her letter into a box.",
            QString(12, ' '),
            "The object of the game is to get three same letters in a row, which can be arranged "
            "horizontally, vertically, and diagonally. When the object of the game is reached, a "
            "window will pop up, tell you who has won, and gives you an option to play again or "
            "end the game.",
            QString(23, ' '),
            "If the squares in the red box have all filled up and there isn't a winner, then the "
            "game is over and a stalemate is reached. When a this happens, click the ",
            "\"new game\"",
            " button and the squares in the red box will be ready to continue a new game.",
        };
        const QString text = driver::labelOf(*program, Form4, "Label3")->text();
        QCOMPARE(text.size(), 818);
        qsizetype at = 0;
        for (const QString &piece : pieces) {
            QCOMPARE(text.mid(at, piece.size()), piece);
            at += piece.size();
        }
        QCOMPARE(at, text.size());
    }

    // Where a link lies over the text above it, the link takes the click;
    // one pixel row higher the text does, and the text does nothing.
    void overlapGoesToTheLink_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("instructionsAfter");
        QTest::addColumn<bool>("creditsAfter");
        const int form4 = int(Form4);
        const int form5 = int(Form5);
        QTest::newRow("To The Credits over the text") << form4 << QPoint(300, 320) << false << true;
        QTest::newRow("Back over the text") << form4 << QPoint(220, 320) << false << false;
        QTest::newRow("text above the links") << form4 << QPoint(220, 319) << true << false;
        QTest::newRow("Instructions over the request")
            << form5 << QPoint(240, 192) << true << false;
        QTest::newRow("Back over the request") << form5 << QPoint(120, 180) << false << false;
        QTest::newRow("request above the links") << form5 << QPoint(120, 175) << false << true;
    }
    void overlapGoesToTheLink()
    {
        QFETCH(int, window);
        QFETCH(QPoint, at);
        QFETCH(bool, instructionsAfter);
        QFETCH(bool, creditsAfter);
        play::choose(*program, window == int(Form4) ? "mnuinstructions" : "mnucredits");
        driver::clickAt(*program, tk::WindowId{window}, at);
        QCOMPARE(driver::visible(*program, Form4), instructionsAfter);
        QCOMPARE(driver::visible(*program, Form5), creditsAfter);
        QVERIFY(driver::visible(*program, Form1));
    }

    // The menu opens each window, a second time too without a second copy;
    // the links pass between the two, hiding the one left, and neither is
    // ever rebuilt on the way.
    void navigation()
    {
        const QPointer<tk::Form> instructions = driver::form(*program, Form4);
        const QPointer<tk::Form> credits = driver::form(*program, Form5);

        play::choose(*program, "mnuinstructions");
        play::choose(*program, "mnuinstructions");
        QVERIFY(driver::visible(*program, Form4));
        QCOMPARE(driver::formsTitled(play::title(Form4)), 1);
        play::choose(*program, "mnucredits");
        QVERIFY(driver::visible(*program, Form4) && driver::visible(*program, Form5));
        QCOMPARE(driver::formsTitled(play::title(Form5)), 1);

        driver::click(*program, Form5, "Label6"); // Instructions
        QVERIFY(!driver::visible(*program, Form5));
        QVERIFY(driver::visible(*program, Form4));
        QTRY_COMPARE(QApplication::activeWindow(), instructions.data());

        driver::click(*program, Form4, "Label5"); // To The Credits
        QVERIFY(!driver::visible(*program, Form4));
        QVERIFY(driver::visible(*program, Form5));
        QTRY_COMPARE(QApplication::activeWindow(), credits.data());

        driver::click(*program, Form5, "Label5"); // Back to the game
        QVERIFY(!driver::visible(*program, Form5));
        play::choose(*program, "mnuinstructions");
        driver::click(*program, Form4, "Label4"); // Back to    the game.
        QVERIFY(!driver::visible(*program, Form4));
        QVERIFY(driver::visible(*program, Form1));

        driver::settle();
        QCOMPARE(driver::form(*program, Form4), instructions.data());
        QCOMPARE(driver::form(*program, Form5), credits.data());
    }

    // A link shows the window it leads to before its own is hidden, so that
    // the focus passes straight from one to the other: hidden first, the
    // window manager hands it to the board meanwhile, and Orca then takes
    // the new window for one it has already read.
    void linksShowBeforeHiding_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("link");
        QTest::addColumn<int>("to");
        QTest::newRow("To The Credits") << int(Form4) << "Label5" << int(Form5);
        QTest::newRow("Instructions") << int(Form5) << "Label6" << int(Form4);
    }
    void linksShowBeforeHiding()
    {
        QFETCH(int, from);
        QFETCH(QString, link);
        QFETCH(int, to);
        play::choose(*program, from == int(Form4) ? "mnuinstructions" : "mnucredits");
        tk::Form *left = driver::form(*program, tk::WindowId{from});
        tk::Form *reached = driver::form(*program, tk::WindowId{to});
        ShowsAndHides log;
        left->installEventFilter(&log);
        reached->installEventFilter(&log);
        driver::click(*program, tk::WindowId{from}, qPrintable(link));
        QCOMPARE(log.seen,
            QStringList({"shown " + reached->windowTitle(), "hidden " + left->windowTitle()}));
    }

    // Back to the game only hides its own window: a board hidden behind a
    // result window stays hidden, and no board is reloaded.
    void backOnlyHides_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("back");
        QTest::addColumn<bool>("afterWin");
        QTest::newRow("instructions, board up") << int(Form4) << "Label4" << false;
        QTest::newRow("instructions, after a win") << int(Form4) << "Label4" << true;
        QTest::newRow("credits, board up") << int(Form5) << "Label5" << false;
        QTest::newRow("credits, after a win") << int(Form5) << "Label5" << true;
    }
    void backOnlyHides()
    {
        QFETCH(int, window);
        QFETCH(QString, back);
        QFETCH(bool, afterWin);
        const tk::WindowId id{window};

        // The tokens go down before the help window opens over the board.
        if (afterWin)
            play::fillTopRow(*program);
        play::choose(*program, id == Form4 ? "mnuinstructions" : "mnucredits");
        if (afterWin)
            driver::moveTo(*program, Form1, play::kBoardBare);
        QCOMPARE(driver::visible(*program, Form2), afterWin);
        const QPointer<tk::Form> board = driver::form(*program, Form1);
        const QPointer<tk::Form> help = driver::form(*program, id);

        driver::click(*program, id, back.toStdString());
        driver::settle();
        QVERIFY(!driver::visible(*program, id));
        QCOMPARE(driver::form(*program, id), help.data());
        QCOMPARE(driver::form(*program, Form1), board.data());
        QCOMPARE(driver::visible(*program, Form1), !afterWin);
        QCOMPARE(driver::visible(*program, Form2), afterWin);
    }

    // Closing either window from its frame unloads it; the next Show, or
    // the next reload of the board, builds it again exactly as before.
    void frameCloseUnloads_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("byNewGame");
        QTest::newRow("instructions, menu") << int(Form4) << false;
        QTest::newRow("instructions, New Game") << int(Form4) << true;
        QTest::newRow("credits, menu") << int(Form5) << false;
        QTest::newRow("credits, New Game") << int(Form5) << true;
    }
    void frameCloseUnloads()
    {
        QFETCH(int, window);
        QFETCH(bool, byNewGame);
        const tk::WindowId id{window};
        const char *item = id == Form4 ? "mnuinstructions" : "mnucredits";

        play::choose(*program, item);
        QStringList texts;
        for (auto *label : driver::form(*program, id)->findChildren<tk::LabelControl *>())
            texts << label->objectName() + ':' + label->text();
        const QPointer<tk::Form> closed = driver::form(*program, id);

        QVERIFY(!closed->close());
        QVERIFY(!program->window(id));
        QVERIFY(driver::visible(*program, Form1));
        driver::settle();
        QVERIFY(closed.isNull());

        if (byNewGame) {
            driver::click(*program, Form1, "Label3");
            QVERIFY(program->window(id));
            QVERIFY(!driver::visible(*program, id));
        }
        play::choose(*program, item);
        QVERIFY(driver::visible(*program, id));
        QCOMPARE(driver::formsTitled(driver::form(*program, id)->windowTitle()), 1);
        QStringList again;
        for (auto *label : driver::form(*program, id)->findChildren<tk::LabelControl *>())
            again << label->objectName() + ':' + label->text();
        QCOMPARE(again, texts);
    }
};

QTEST_MAIN(HelpWindowsTest)
#include "tst_help_windows.moc"
