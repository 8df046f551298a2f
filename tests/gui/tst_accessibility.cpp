// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// What a screen reader finds in each window, asked in-process through Qt's
// accessibility interfaces: roles, names and states from what the player
// sees, names and descriptions that follow the game, the words that arrive
// with the focus after a move, and press actions that are the labels'
// clicks.

#include "driver.h"
#include "forms.h"
#include "play.h"
#include "programtest.h"

#include <QAccessible>
#include <QApplication>
#include <QRegularExpression>
#include <QTest>

namespace {

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// The board's notification, if one shows now: its name is what a screen
// reader reads as it shows.
QString shownNotice(tk::Form *board)
{
    for (QWidget *child : board->findChildren<QWidget *>()) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(child);
        if (child->isVisible() && iface && iface->role() == QAccessible::Notification)
            return iface->text(QAccessible::Name);
    }
    return {};
}

QAccessibleInterface *accessible(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    if (!iface)
        qFatal("no accessible interface for %s", qPrintable(object->objectName()));
    return iface;
}

} // namespace

class AccessibilityTest : public ProgramTest {
    Q_OBJECT

    QAccessibleInterface *control(tk::WindowId id, const char *name)
    {
        return accessible(driver::control(*program, id, name));
    }

private slots:
    void windows_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<int>("role");
        // The other windows only tell something: as alerts, a screen reader
        // reads all their texts as they open.
        const int alert = QAccessible::AlertMessage;
        QTest::newRow("board") << int(Form1) << "Tarnwick" << play::title(Form1)
                               << int(QAccessible::Window);
        QTest::newRow("x has won") << int(Form2) << "X Has Won!" << play::title(Form2) << alert;
        QTest::newRow("o has won") << int(Form3) << "O Has Won!" << play::title(Form3) << alert;
        // The instructions' title is the design's "Form4"; its name says what it is.
        QTest::newRow("instructions")
            << int(Form4) << "Tarnwick instructions" << play::title(Form4) << alert;
        QTest::newRow("credits") << int(Form5) << "Credits" << play::title(Form5) << alert;
    }
    void windows()
    {
        QFETCH(int, window);
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(int, role);
        tk::Form *form = driver::form(*program, tk::WindowId{window});
        QAccessibleInterface *iface = accessible(form);
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(form->windowTitle(), caption);
    }

    // Every image and label of every window, by its role and name.
    void controls_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("control");
        QTest::addColumn<int>("role");
        QTest::addColumn<QString>("name");
        const int button = QAccessible::Button;
        const int cell = QAccessible::Cell;
        const int text = QAccessible::StaticText;
        const int board = int(Form1);
        QTest::newRow("X token") << board << "Image1" << button << "X token";
        QTest::newRow("O token") << board << "Image2" << button << "O token";
        QTest::newRow("top left") << board << "Image3" << cell << "Row 1, column 1, empty";
        QTest::newRow("top middle") << board << "Image4" << cell << "Row 1, column 2, empty";
        QTest::newRow("middle right") << board << "Image8" << cell << "Row 2, column 3, empty";
        QTest::newRow("bottom left") << board << "Image11" << cell << "Row 3, column 1, empty";
        QTest::newRow("bottom right") << board << "Image9" << cell << "Row 3, column 3, empty";
        QTest::newRow("New Game") << board << "Label3" << button << "New Game";
        QTest::newRow("End Game") << board << "Label2" << button << "End Game";
        QTest::newRow("title") << board << "Label1" << text << "Tarnwick";
        // Read aloud, the colon would be "colon".
        QTest::newRow("time caption") << board << "Label4" << text << "The Time Is";
        QTest::newRow("x winner") << int(Form2) << "Label1" << text << "X WINS!";
        QTest::newRow("x play again") << int(Form2) << "Label3" << button << "Play Again?";
        QTest::newRow("x end game") << int(Form2) << "Label2" << button << "End Game?";
        QTest::newRow("o winner") << int(Form3) << "Label1" << text << "O WINS!";
        QTest::newRow("o play again") << int(Form3) << "Label2" << button << "Play Again?";
        QTest::newRow("o end game") << int(Form3) << "Label3" << button << "End Game?";
        QTest::newRow("to the credits") << int(Form4) << "Label5" << button << "To The Credits";
        QTest::newRow("back from instructions")
            << int(Form4) << "Label4" << button << "Back to the game.";
        QTest::newRow("how to play") << int(Form4) << "Label2" << text << "How to play Tarnwick";
        QTest::newRow("instructions") << int(Form5) << "Label6" << button << "Instructions";
        QTest::newRow("back from credits")
            << int(Form5) << "Label5" << button << "Back to the game";
        QTest::newRow("made by") << int(Form5) << "Label2" << text << "Made by Corvel.";
    }
    void controls()
    {
        QFETCH(int, window);
        QFETCH(QString, control);
        QFETCH(int, role);
        QFETCH(QString, name);
        QAccessibleInterface *iface = this->control(tk::WindowId{window}, qPrintable(control));
        QCOMPARE(int(iface->role()), role);
        QCOMPARE(iface->text(QAccessible::Name), name);
        const bool acts = role == QAccessible::Button && !control.startsWith("Image");
        QCOMPARE(iface->actionInterface()->actionNames().contains(
                     QAccessibleActionInterface::pressAction()),
            acts);
        QCOMPARE(iface->state().focusable, role != QAccessible::StaticText);
    }

    // The long texts are read as words: the instructions' runs of twelve
    // and twenty-three spaces are not.
    void instructionsText()
    {
        const QString name = control(Form4, "Label3")->text(QAccessible::Name);
        QVERIFY(name.startsWith("This is a two player game."));
        QVERIFY(name.contains("into a box. The object of the game"));
        QVERIFY(!name.contains("  "));
        // The keys, which the text leaves out, come with the window.
        const QString keys
            = accessible(driver::form(*program, Form4))->text(QAccessible::Description);
        QVERIFY2(keys.startsWith("From the keyboard: Tab moves"), qPrintable(keys));
    }

    // The window holds its menu bar and client area, and the client area the
    // images and labels alone: lines, the focus frame and the drag icon are
    // drawings, not things to read.
    void boardTree()
    {
        tk::Form *board = driver::form(*program, Form1);
        QAccessibleInterface *window = accessible(board);
        QAccessibleInterface *client = accessible(board->surface());
        QCOMPARE(window->childCount(), 2); // the menu bar and the client area
        QCOMPARE(window->child(0)->role(), QAccessible::MenuBar);
        QCOMPARE(window->indexOfChild(client), 1);
        QCOMPARE(client->parent()->object(), board);
        QCOMPARE(client->childCount(), 16); // eleven images, five labels
        QStringList names;
        for (int i = 0; i < client->childCount(); ++i) {
            QAccessibleInterface *child = client->child(i);
            QCOMPARE(client->indexOfChild(child), i);
            QCOMPARE(child->parent()->object(), client->object());
            names << child->text(QAccessible::Name);
        }
        QVERIFY(names.contains("Row 2, column 2, empty"));
        QVERIFY(names.contains("New Game"));
    }

    // A token landing renames its square (the event that tells a screen
    // reader so is seen over AT-SPI by e2e.atspi); the token sources tell
    // the last move and whose turn it is; the clock reads its time.
    void followsTheGame()
    {
        const QString keys = "Space picks up, arrows carry, Space puts down.";
        QCOMPARE(
            control(Form1, "Image2")->text(QAccessible::Description), "X or O to play. " + keys);
        driver::drag(*program, Form1, "Image1", "Image11");
        QCOMPARE(control(Form1, "Image2")->text(QAccessible::Description),
            "X placed on row 3, column 1. O to play. " + keys);
        driver::drag(*program, Form1, "Image2", "Image4");
        driver::drag(*program, Form1, "Image1", "Image4"); // refused: taken
        QCOMPARE(control(Form1, "Image11")->text(QAccessible::Name), "Row 3, column 1, X");
        QCOMPARE(control(Form1, "Image4")->text(QAccessible::Name), "Row 1, column 2, O");
        QCOMPARE(control(Form1, "Image5")->text(QAccessible::Name), "Row 1, column 3, empty");
        QCOMPARE(control(Form1, "Image1")->text(QAccessible::Description),
            "Row 1, column 2 is taken. X to play. " + keys);

        QVERIFY(!control(Form1, "Image1")->state().disabled);
        QVERIFY(control(Form1, "Image2")->state().disabled);

        program->window(Form1)->label("Label5").setCaption("10:42:07");
        QCOMPARE(control(Form1, "Label5")->text(QAccessible::Name), "10:42:07");
    }

    // What the keyboard's moves say: the words of the control that takes
    // the focus, name then description, as a screen reader speaks them on
    // its arrival.
    void keyboardMoves_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("words"); // name, then description
        const int space = Qt::Key_Space;
        const int left = Qt::Key_Left;
        const int right = Qt::Key_Right;
        const QString keys = " Space picks up, arrows carry, Space puts down.";
        QTest::newRow("picked up") << QList{space} << "Image7"
                                   << "X picked up. Row 2, column 2, empty.";
        QTest::newRow("carried") << QList{space, left} << "Image6"
                                 << "X over row 2, column 1, empty.";
        // Picking up is said once, not again on the way back.
        QTest::newRow("carried back") << QList{space, left, right} << "Image7"
                                      << "X over row 2, column 2, empty.";
        QTest::newRow("put down") << QList{space, left, space} << "Image2"
                                  << "O token. X placed on row 2, column 1. O to play." + keys;
        QTest::newRow("over a taken square") << QList{space, left, space, space, left} << "Image6"
                                             << "O over row 2, column 1, X.";
        QTest::newRow("refused") << QList{space, left, space, space, left, space} << "Image2"
                                 << "O token. Row 2, column 1 is taken. O to play." + keys;
        QTest::newRow("put back") << QList{space, int(Qt::Key_Escape)} << "Image1"
                                  << "X token. X put back. X or O to play." + keys;
        // Not the move before, as if it had just been made.
        QTest::newRow("put back after a move")
            << QList{space, left, space, space, int(Qt::Key_Escape)} << "Image2"
            << "O token. O put back. O to play." + keys;
        // Tab reaches a square as itself again.
        QTest::newRow("tabbed to") << QList{space, left, space, int(Qt::Key_Tab)} << "Image3"
                                   << "Row 1, column 1, empty";
        // A move or a put-back is said once: the focus coming back to a
        // token later says whose turn it is.
        QTest::newRow("back by Shift+Tab after a move")
            << QList{space, left, space, int(Qt::Key_Tab), int(Qt::Key_Backtab)} << "Image2"
            << "O token. O to play." + keys;
        QTest::newRow("the other token after a put-back")
            << QList{space, int(Qt::Key_Escape), int(Qt::Key_Tab)} << "Image2"
            << "O token. X or O to play." + keys;
    }
    void keyboardMoves()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, focus);
        QFETCH(QString, words);
        tk::Form *board = driver::form(*program, Form1);
        QCOMPARE(focusName(), "Image1");
        for (int key : keys)
            QTest::keyClick(board->windowHandle(), Qt::Key(key));
        QCOMPARE(focusName(), focus);
        // The screen reader is told of these words just before the focus
        // event (what it then speaks is checked under Orca by e2e.orca).
        QAccessibleInterface *iface = control(Form1, qPrintable(focus));
        const QString name = iface->text(QAccessible::Name);
        const QString description = iface->text(QAccessible::Description);
        QCOMPARE(description.isEmpty() ? name : name + ". " + description, words);
        // Every other square, as a review of the board reads it, says only
        // where it is and what it holds, the carried token not over it.
        static const QRegularExpression plain(QStringLiteral("^Row \\d, column \\d, (empty|X|O)$"));
        for (int number = 3; number <= 11; ++number) {
            const QString square = QStringLiteral("Image%1").arg(number);
            const QString said = control(Form1, qPrintable(square))->text(QAccessible::Name);
            if (square != focus)
                QVERIFY2(plain.match(said).hasMatch(), qPrintable(square + ": " + said));
        }
        // Heard with the focus alone, not a second time from the notice.
        QCoreApplication::processEvents();
        QCOMPARE(shownNotice(board), QString());
    }

    // An arrow at the board's edge moves nothing, and the notice says so.
    void edgeOfTheBoard()
    {
        tk::Form *board = driver::form(*program, Form1);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Up, Qt::Key_Up})
            QTest::keyClick(board->windowHandle(), key);
        QCOMPARE(focusName(), "Image4");
        QCOMPARE(shownNotice(board), "Edge of the board.");
    }

    // The ninth move with no line is told with the board window's words on
    // it, which stay with the tokens instead of a turn there is no room for.
    void fullBoard()
    {
        tk::Form *board = driver::form(*program, Form1);
        driver::control(*program, Form1, "Label3")->setFocus(Qt::TabFocusReason);
        const char *moves[][2] = {{"Image1", "Image3"}, {"Image2", "Image4"}, {"Image1", "Image5"},
            {"Image2", "Image7"}, {"Image1", "Image6"}, {"Image2", "Image8"}, {"Image1", "Image10"},
            {"Image2", "Image11"}, {"Image1", "Image9"}};
        for (const auto &move : moves) {
            driver::drag(*program, Form1, move[0], move[1]);
            QCoreApplication::processEvents();
        }
        const QString full = "The board is full and nobody has a line. New Game clears it.";
        QCOMPARE(shownNotice(board), "X placed on row 3, column 3. " + full);
        QCOMPARE(control(Form1, "Image2")->text(QAccessible::Description),
            full + " Space picks up, arrows carry, Space puts down.");
    }

    // The winning move goes with its board; the result window opening
    // says it first, with the line.
    void winningMove()
    {
        for (const auto &[token, square] : {std::pair{"Image1", "Image3"}, {"Image2", "Image4"},
                 {"Image1", "Image6"}, {"Image2", "Image5"}})
            driver::drag(*program, Form1, token, square);
        tk::Form *board = driver::form(*program, Form1);
        driver::control(*program, Form1, "Image1")->setFocus(Qt::TabFocusReason);
        for (Qt::Key key : {Qt::Key_Space, Qt::Key_Down, Qt::Key_Left, Qt::Key_Space})
            QTest::keyClick(board->windowHandle(), key);
        QVERIFY(driver::visible(*program, Form2));
        QCOMPARE(accessible(driver::form(*program, Form2))->text(QAccessible::Name),
            "X placed on row 3, column 1. Three in column 1. X Has Won!");
    }

    // A pointer move that leaves the keyboard's focus where it was, as the
    // partner's does, is told by a notification as it shows (what Orca says
    // of it is checked by e2e.orca); one that moves the focus, or drops on
    // no square, tells none.
    void pointerMoves_data()
    {
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QStringList>("drops"); // token source, then where
        QTest::addColumn<QString>("notice"); // none where empty
        QTest::newRow("O, the focus on X") << "Image1" << QStringList{"Image2", "Image7"}
                                           << "O placed on row 2, column 2. X to play.";
        QTest::newRow("refused, the focus on X")
            << "Image1" << QStringList{"Image2", "Image7", "Image1", "Image7"}
            << "Row 2, column 2 is taken. X to play.";
        QTest::newRow("X, the focus on a square") << "Image3" << QStringList{"Image1", "Image7"}
                                                  << "X placed on row 2, column 2. O to play.";
        // X's token is then disabled, and the focus goes to O's with the news.
        QTest::newRow("X, the focus on X") << "Image1" << QStringList{"Image1", "Image7"} << "";
        QTest::newRow("on a label") << "Image1" << QStringList{"Image1", "Label1"} << "";
    }
    void pointerMoves()
    {
        QFETCH(QString, focus);
        QFETCH(QStringList, drops);
        QFETCH(QString, notice);
        tk::Form *board = driver::form(*program, Form1);
        driver::control(*program, Form1, focus.toStdString())->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), focus);
        for (qsizetype i = 0; i + 1 < drops.size(); i += 2) {
            driver::drag(*program, Form1, drops[i].toStdString(), drops[i + 1].toStdString());
            QCoreApplication::processEvents();
        }
        QCOMPARE(shownNotice(board), notice);
    }

    // Pressing a label through its accessible action is its click.
    void pressAction()
    {
        driver::drag(*program, Form1, "Image1", "Image3");
        const QPointer<tk::Form> before = driver::form(*program, Form1);
        control(Form1, "Label3")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(driver::form(*program, Form1) != before);
        QCOMPARE(program->window(Form1)->image("Image3").tag(), "");

        play::choose(*program, "mnuinstructions");
        control(Form4, "Label5")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(!driver::visible(*program, Form4));
        QVERIFY(driver::visible(*program, Form5));

        // A label that does nothing has no press to do.
        control(Form5, "Label2")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(driver::visible(*program, Form5));

        control(Form2, "Label2")
            ->actionInterface()
            ->doAction(QAccessibleActionInterface::pressAction());
        QVERIFY(program->ended());
    }
};

QTEST_MAIN(AccessibilityTest)
#include "tst_accessibility.moc"
