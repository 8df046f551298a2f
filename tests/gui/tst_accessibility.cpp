// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// What a screen reader finds in each window, asked in-process through Qt's
// accessibility interfaces: roles, names and states from what the player
// sees, names that follow the game, and press actions that are the labels'
// clicks.

#include "driver.h"
#include "forms.h"
#include "play.h"
#include "programtest.h"

#include <QAccessible>
#include <QTest>

namespace {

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
        QTest::newRow("board") << int(Form1) << "Tarnwick";
        QTest::newRow("x has won") << int(Form2) << "X Has Won!";
        QTest::newRow("o has won") << int(Form3) << "O Has Won!";
        QTest::newRow("instructions") << int(Form4) << "Form4";
        QTest::newRow("credits") << int(Form5) << "Credits";
    }
    void windows()
    {
        QFETCH(int, window);
        QFETCH(QString, name);
        QAccessibleInterface *iface = accessible(driver::form(*program, tk::WindowId{window}));
        QCOMPARE(iface->role(), QAccessible::Window);
        QCOMPARE(iface->text(QAccessible::Name), name);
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
        QTest::newRow("top left") << board << "Image3" << cell << "Row 1, column 1: empty";
        QTest::newRow("top middle") << board << "Image4" << cell << "Row 1, column 2: empty";
        QTest::newRow("middle right") << board << "Image8" << cell << "Row 2, column 3: empty";
        QTest::newRow("bottom left") << board << "Image11" << cell << "Row 3, column 1: empty";
        QTest::newRow("bottom right") << board << "Image9" << cell << "Row 3, column 3: empty";
        QTest::newRow("New Game") << board << "Label3" << button << "New Game";
        QTest::newRow("End Game") << board << "Label2" << button << "End Game";
        QTest::newRow("title") << board << "Label1" << text << "Tarnwick";
        QTest::newRow("time caption") << board << "Label4" << text << "The Time Is :";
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
        QVERIFY(names.contains("Row 2, column 2: empty"));
        QVERIFY(names.contains("New Game"));
    }

    // A token landing renames its square (the event that tells a screen
    // reader so is seen over AT-SPI by e2e.atspi); the token sources tell
    // whose turn it is; the clock reads its time.
    void followsTheGame()
    {
        driver::drag(*program, Form1, "Image1", "Image11");
        driver::drag(*program, Form1, "Image2", "Image4");
        driver::drag(*program, Form1, "Image2", "Image5"); // refused: O has just moved
        QCOMPARE(control(Form1, "Image11")->text(QAccessible::Name), "Row 3, column 1: X");
        QCOMPARE(control(Form1, "Image4")->text(QAccessible::Name), "Row 1, column 2: O");
        QCOMPARE(control(Form1, "Image5")->text(QAccessible::Name), "Row 1, column 3: empty");

        QVERIFY(!control(Form1, "Image1")->state().disabled);
        QVERIFY(control(Form1, "Image2")->state().disabled);

        program->window(Form1)->label("Label5").setCaption("10:42:07");
        QCOMPARE(control(Form1, "Label5")->text(QAccessible::Name), "10:42:07");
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
