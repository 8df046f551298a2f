// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The whole game from the keyboard alone: the focus order, a token picked
// up, walked over the squares with the arrows and dropped, the win check
// when the focus leaves the squares, the labels' clicks, and the focus
// rectangle that only a keyboard player sees. Key events go to the
// windows, as a keyboard's do, and reach whatever holds the focus there.

#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "programtest.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#if __has_include(<xcb/xproto.h>)
#include <xcb/xproto.h>
#define TARNWICK_HAVE_XCB 1
#endif

namespace {

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

#ifdef TARNWICK_HAVE_XCB
// A key as the X server sends it, seen first by the program's native filter.
void serverKey(bool press, quint8 keycode, quint32 time)
{
    xcb_key_press_event_t event{};
    event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    event.detail = keycode;
    event.time = time;
    qintptr result = 0;
    QAbstractEventDispatcher::instance()->filterNativeEvent("xcb_generic_event_t", &event, &result);
}

// A press as Qt's screen reader bridge delivers it once the screen reader
// has let it through: later, with no time, to the window that took it.
void redeliveredPress(QWindow *window, Qt::Key key, quint32 keycode)
{
    QKeyEvent event(QEvent::KeyPress, key, {}, keycode, 0, 0, QStringLiteral(" "));
    QCoreApplication::sendEvent(window, &event);
}
#endif

} // namespace

class KeyboardTest : public ProgramTest {
    Q_OBJECT

    tk::Form *form(tk::WindowId id) { return driver::form(*program, id); }
    tk::Window &board() { return *program->window(Form1); }
    tk::Keyboard *keyboard() { return form(Form1)->findChild<tk::Keyboard *>(); }

    void key(tk::WindowId id, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
    {
        driver::key(form(id)->windowHandle(), key, modifiers);
    }

    // Tabs on the board until `name` holds the focus; false when the focus
    // order never reaches it.
    bool tabTo(const QString &name)
    {
        for (int i = 0; i < 16 && focusName() != name; ++i)
            key(Form1, Qt::Key_Tab);
        return focusName() == name;
    }

    // Picks up the token whose turn it is, walks it from the middle square
    // to (row, column), one arrow press too many at each edge, and drops it.
    void keyMove(int row, int column, Qt::Key drop = Qt::Key_Return)
    {
        key(Form1, Qt::Key_Space);
        const Qt::Key vertical = row < 1 ? Qt::Key_Up : Qt::Key_Down;
        const Qt::Key horizontal = column < 1 ? Qt::Key_Left : Qt::Key_Right;
        for (int i = row == 1 ? 0 : 2; i > 0; --i)
            key(Form1, vertical);
        for (int i = column == 1 ? 0 : 2; i > 0; --i)
            key(Form1, horizontal);
        key(Form1, drop);
    }

    QStringList tabCycle(Qt::Key key, int presses)
    {
        QStringList seen{focusName()};
        for (int i = 0; i < presses; ++i) {
            this->key(Form1, key);
            seen << focusName();
        }
        return seen;
    }

private slots:
    // Tab walks the token sources, the squares row by row (the bottom row
    // 11, 10, 9) and the two acting labels, and around; Shift+Tab walks
    // back. A disabled token source is left out.
    void focusOrder()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QCOMPARE(focusName(), "Image1");
        const QStringList forward{"Image1", "Image2", "Image3", "Image4", "Image5", "Image6",
            "Image7", "Image8", "Image11", "Image10", "Image9", "Label3", "Label2", "Image1"};
        QCOMPARE(tabCycle(Qt::Key_Tab, 13), forward);
        QStringList backward = forward;
        std::reverse(backward.begin(), backward.end());
        QCOMPARE(tabCycle(Qt::Key_Backtab, 13), backward);

        keyMove(0, 0); // X in the top left; the turn passes to O
        QCOMPARE(focusName(), "Image2");
        const QStringList withoutX{"Image2", "Image3", "Image4", "Image5", "Image6", "Image7",
            "Image8", "Image11", "Image10", "Image9", "Label3", "Label2", "Image2"};
        QCOMPARE(tabCycle(Qt::Key_Tab, 12), withoutX);
    }

    // The arrows walk the drag icon and the focus from the middle square,
    // and stop at the board's edges.
    void arrows_data()
    {
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<QString>("square");
        const int up = Qt::Key_Up, down = Qt::Key_Down, left = Qt::Key_Left, right = Qt::Key_Right;
        QTest::newRow("none: the middle") << QList<int>{} << "Image7";
        QTest::newRow("up against the top") << QList<int>{up, up, up} << "Image4";
        QTest::newRow("left against the side") << QList<int>{left, left} << "Image6";
        QTest::newRow("bottom left is Image11") << QList<int>{down, left} << "Image11";
        QTest::newRow("bottom right is Image9") << QList<int>{down, right, right, down} << "Image9";
        QTest::newRow("there and back") << QList<int>{up, right, down, down, left} << "Image10";
    }
    void arrows()
    {
        QFETCH(QList<int>, keys);
        QFETCH(QString, square);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        key(Form1, Qt::Key_Enter); // picks up X
        QVERIFY(keyboard()->dragging());
        for (int each : keys)
            key(Form1, Qt::Key(each));
        QCOMPARE(focusName(), square);
        auto *icon = form(Form1)->findChild<QLabel *>("keyboardDragIcon");
        QVERIFY(icon && icon->isVisible());
        QWidget *target = driver::control(*program, Form1, square.toStdString());
        QCOMPARE(icon->mapTo(form(Form1), icon->rect().center()),
            target->mapTo(form(Form1), target->rect().center()));
        QCOMPARE(icon->pixmap().toImage(), tk::Picture::pixmap(":/xdrag.png", 1.0).toImage());
        QCOMPARE(play::marks(*program), "........."); // walking drops nothing
    }

    // Whole games, keys only: each drop sends the focus back to the token
    // whose turn it is, a line is announced as the focus leaves the squares,
    // and the result window answers Space and Enter.
    void wholeGame_data()
    {
        QTest::addColumn<QString>("moves"); // "xRC": the token, its row, its column
        QTest::addColumn<int>("result");
        QTest::addColumn<bool>("playAgain");
        QTest::newRow("x on the falling diagonal, play again")
            << "x00 o01 x11 o02 x22" << int(Form2) << true;
        QTest::newRow("o down the left column, end game")
            << "o00 x01 o10 x11 o20" << int(Form3) << false;
    }
    void wholeGame()
    {
        QFETCH(QString, moves);
        QFETCH(int, result);
        QFETCH(bool, playAgain);
        const tk::WindowId resultWindow{result};
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        const QStringList list = moves.split(' ');
        for (int i = 0; i < list.size(); ++i) {
            const QString &move = list[i];
            const QString source = move[0] == 'x' ? "Image1" : "Image2";
            if (i == 0)
                QVERIFY(tabTo(source));
            QCOMPARE(focusName(), source);
            keyMove(
                move[1].digitValue(), move[2].digitValue(), i % 2 ? Qt::Key_Space : Qt::Key_Return);
            if (i + 1 == list.size())
                break;
            const std::string_view square
                = play::square(move[1].digitValue(), move[2].digitValue());
            QCOMPARE(board().image(square).tag(), move.left(1).toStdString());
            QCOMPARE(board().image(square).pictureHandle(),
                board().image(move[0] == 'x' ? "Image1" : "Image2").pictureHandle());
            QVERIFY(!driver::visible(*program, resultWindow));
        }
        // The last drop made the line; the focus leaving the squares ran the
        // check at once.
        QVERIFY(driver::visible(*program, resultWindow));
        QVERIFY(!driver::visible(*program, Form1));
        QCOMPARE(play::marks(*program), ".........");

        QVERIFY(QTest::qWaitForWindowActive(form(resultWindow)));
        const QString playAgainLabel = resultWindow == Form2 ? "Label3" : "Label2";
        QCOMPARE(focusName(), playAgainLabel);
        if (playAgain) {
            key(resultWindow, Qt::Key_Return);
            QVERIFY(driver::visible(*program, Form1));
            QVERIFY(!program->window(resultWindow));
            QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
            QCOMPARE(focusName(), "Image1");
        } else {
            key(resultWindow, Qt::Key_Tab);
            key(resultWindow, Qt::Key_Space);
            QVERIFY(program->ended());
        }
    }

    // A drop on a taken square is refused without a word and the token goes
    // back to its source; Escape puts a token back without a drop; a press
    // of the pointer ends a keyboard drag too.
    void refusedDropAndEscape()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        keyMove(1, 1); // X in the middle
        QCOMPARE(focusName(), "Image2");
        key(Form1, Qt::Key_Space);
        QCOMPARE(focusName(), "Image7");
        key(Form1, Qt::Key_Return); // O onto the X
        QCOMPARE(play::marks(*program), "....x....");
        QVERIFY(!keyboard()->dragging());
        QVERIFY(!board().image("Image1").enabled());
        QVERIFY(board().image("Image2").enabled());
        QCOMPARE(focusName(), "Image2");

        key(Form1, Qt::Key_Space);
        key(Form1, Qt::Key_Right);
        key(Form1, Qt::Key_Escape);
        QVERIFY(!keyboard()->dragging());
        QVERIFY(!form(Form1)->findChild<QLabel *>("keyboardDragIcon")->isVisible());
        QCOMPARE(focusName(), "Image2");
        key(Form1, Qt::Key_Return); // Return after Escape picks up anew
        QVERIFY(keyboard()->dragging());
        QTest::mousePress(form(Form1)->surface(), Qt::LeftButton, {}, QPoint(5, 320));
        QTest::mouseRelease(form(Form1)->surface(), Qt::LeftButton, {}, QPoint(5, 320));
        QVERIFY(!keyboard()->dragging());
        QCOMPARE(play::marks(*program), "....x....");
    }

    // Space, Enter and Escape with Ctrl, Alt, the logo key or AltGr held do
    // nothing on the board: a token in hand, on the keyboard or on the
    // pointer, stays in hand, and " End Game" is not clicked.
    void modifiedKeysDoNothing_data()
    {
        QTest::addColumn<Qt::KeyboardModifier>("modifier");
        QTest::newRow("Ctrl") << Qt::ControlModifier;
        QTest::newRow("Alt") << Qt::AltModifier;
        QTest::newRow("logo key") << Qt::MetaModifier;
        QTest::newRow("AltGr") << Qt::GroupSwitchModifier;
    }
    void modifiedKeysDoNothing()
    {
        QFETCH(Qt::KeyboardModifier, modifier);
        const Qt::Key keys[] = {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape};
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        key(Form1, Qt::Key_Space);
        key(Form1, Qt::Key_Left);
        for (Qt::Key pressed : keys)
            key(Form1, pressed, modifier);
        QVERIFY(keyboard()->dragging());
        QCOMPARE(focusName(), "Image6");
        QCOMPARE(play::marks(*program), ".........");
        key(Form1, Qt::Key_Escape);

        tk::Surface *surface = form(Form1)->surface();
        const QPoint square = driver::centreOf(driver::control(*program, Form1, "Image3"));
        QTest::mousePress(surface, Qt::LeftButton, {},
            driver::centreOf(driver::control(*program, Form1, "Image1")));
        QTest::mouseMove(surface, square);
        for (Qt::Key pressed : keys)
            key(Form1, pressed, modifier);
        QVERIFY(program->drag().active());
        QTest::mouseRelease(surface, Qt::LeftButton, {}, square);
        QCOMPARE(play::marks(*program), "x........");

        QVERIFY(tabTo("Label2"));
        for (Qt::Key pressed : keys)
            key(Form1, pressed, modifier);
        QVERIFY(!program->ended());
    }

    // The menu bar taking the keyboard, by a lone Alt press or by a menu's
    // Alt+letter, puts back a token carried from the keyboard, as a menu
    // opening does during a pointer drag, and the focus comes back to the
    // token when the menu bar lets the keyboard go, by Escape or by a
    // menu's command.
    void menuBarPutsBackKeyboardCarry_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Alt, Escape") << "escape";
        QTest::newRow("Alt, a menu's command") << "command";
        QTest::newRow("Alt+H, Escape twice") << "menu";
    }
    void menuBarPutsBackKeyboardCarry()
    {
        QFETCH(QString, how);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        key(Form1, Qt::Key_Space);
        key(Form1, Qt::Key_Left);
        QVERIFY(keyboard()->dragging());
        if (how == "menu") {
            key(Form1, Qt::Key_H, Qt::AltModifier);
            QVERIFY(QApplication::activePopupWidget());
        } else {
            key(Form1, Qt::Key_Alt);
            QCOMPARE(QApplication::focusWidget(), form(Form1)->menuBar());
        }
        QVERIFY(!keyboard()->dragging());
        QVERIFY(!form(Form1)->findChild<QLabel *>("keyboardDragIcon")->isVisible());
        if (how == "command") {
            // Help, then its first command: the instructions.
            key(Form1, Qt::Key_Right);
            key(Form1, Qt::Key_Return);
            QVERIFY(QApplication::activePopupWidget());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Return);
            QTRY_VERIFY(driver::visible(*program, Form4));
            key(Form4, Qt::Key_Escape);
            QTRY_VERIFY(!driver::visible(*program, Form4));
            QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        } else if (how == "menu") {
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            key(Form1, Qt::Key_Escape);
        } else {
            key(Form1, Qt::Key_Escape);
        }
        QTRY_COMPARE(focusName(), "Image1");
        QVERIFY(!program->ended());
        key(Form1, Qt::Key_Return);
        QVERIFY(keyboard()->dragging());
        key(Form1, Qt::Key_Return);
        QCOMPARE(play::marks(*program), "....x....");
    }

    // "New Game" from the keyboard rebuilds the board; the fresh board has
    // the focus on the X token.
    void newGame()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        keyMove(0, 2);
        const QPointer<tk::Form> old = form(Form1);
        QVERIFY(tabTo("Label3"));
        key(Form1, Qt::Key_Space);
        QVERIFY(form(Form1) != old);
        QVERIFY(driver::visible(*program, Form1));
        QCOMPARE(play::marks(*program), ".........");
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QCOMPARE(focusName(), "Image1");
        key(Form1, Qt::Key_Tab);
        QVERIFY(tabTo("Label2"));
        key(Form1, Qt::Key_Return);
        QVERIFY(program->ended());
    }

    // Under a screen reader, Space on "Play Again?" unloads the window that
    // would have had its release delivered again: the release never comes.
    // The server's next press is a fresh one and picks up X; the server's
    // repeat (released and pressed at the same time) is the key still held.
    void pressAfterLostRelease_data()
    {
        QTest::addColumn<bool>("pressedAgain");
        QTest::newRow("pressed again") << true;
        QTest::newRow("still held") << false;
    }
    void pressAfterLostRelease()
    {
#ifndef TARNWICK_HAVE_XCB
        QSKIP("X server key events need the xcb headers");
#else
        QFETCH(bool, pressedAgain);
        constexpr quint8 kSpace = 65;
        play::win(*program, "o");
        QVERIFY(QTest::qWaitForWindowActive(form(Form3)));
        QCOMPARE(focusName(), "Label2"); // Play Again?
        serverKey(true, kSpace, 1000);
        redeliveredPress(form(Form3)->windowHandle(), Qt::Key_Space, kSpace);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QCOMPARE(focusName(), "Image1");
        serverKey(false, kSpace, 1100);
        serverKey(true, kSpace, pressedAgain ? 1500 : 1100);
        redeliveredPress(form(Form1)->windowHandle(), Qt::Key_Space, kSpace);
        QCOMPARE(keyboard()->dragging(), pressedAgain);
#endif
    }

    // The focus rectangle shows once a key has moved or used the focus in
    // that window, and never for the mouse.
    void focusFrame()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        auto frame = [&](tk::WindowId id) { return form(id)->findChild<QWidget *>("focusFrame"); };
        QVERIFY(!frame(Form1)->isVisible());
        driver::drag(*program, Form1, "Image1", "Image3");
        driver::moveTo(*program, Form1, QPoint(5, 320));
        driver::click(*program, Form1, "Label4");
        QVERIFY(!frame(Form1)->isVisible());

        key(Form1, Qt::Key_Tab);
        QCOMPARE(focusName(), "Image3");
        QVERIFY(frame(Form1)->isVisible());
        QWidget *square = driver::control(*program, Form1, "Image3");
        const QRect framed(frame(Form1)->mapTo(form(Form1), QPoint()), frame(Form1)->size());
        QVERIFY(framed.contains(QRect(square->mapTo(form(Form1), QPoint()), square->size())));

        // Another window keeps its own count: none yet.
        QTest::keyClick(form(Form1), Qt::Key_H, Qt::AltModifier);
        QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_I);
        QVERIFY(QTest::qWaitForWindowActive(form(Form4)));
        QCOMPARE(focusName(), "Label4");
        QVERIFY(!frame(Form4)->isVisible());
        key(Form4, Qt::Key_Tab);
        QCOMPARE(focusName(), "Label5");
        QVERIFY(frame(Form4)->isVisible());
        key(Form4, Qt::Key_Enter); // To The Credits
        QVERIFY(!driver::visible(*program, Form4));
        QVERIFY(driver::visible(*program, Form5));
    }
};

QTEST_MAIN(KeyboardTest)
#include "tst_keyboard.moc"
