// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Input off the smooth path of one mouse or the keyboard alone: a
// double-click's second press during a keyboard drag, a pointer drag whose
// release never comes or whose touch the system takes away, a held key
// (also one pressed while the pointer or a menu had it), a pointer or a
// finger that jumps from a square to a token source, the focus when its
// token source is disabled, and Escape. Whatever comes, no token lands but
// by an accepted drop, and the first line made is the one announced.

#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "programtest.h"

#include <QApplication>
#include <QMenu>
#include <QPointingDevice>
#include <QTest>

#include <memory>

namespace {

QString focusName()
{
    QWidget *focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

// X takes the bottom row, O two squares of the top one; every move jumps
// from the token source to its square, as a touch screen or a tablet does.
// No pointer motion crosses the bare surface.
const char *const kXBottomRow[][2] = {{"Image1", "Image11"}, {"Image2", "Image3"},
    {"Image1", "Image10"}, {"Image2", "Image4"}, {"Image1", "Image9"}};

} // namespace

class InputTest : public ProgramTest {
    Q_OBJECT

    tk::Form *form(tk::WindowId id) { return driver::form(*program, id); }
    tk::Window &board() { return *program->window(Form1); }
    tk::Surface *surface() { return form(Form1)->surface(); }
    tk::Keyboard *keyboard() { return form(Form1)->findChild<tk::Keyboard *>(); }
    QPoint centre(const char *name)
    {
        return driver::centreOf(driver::control(*program, Form1, name));
    }

    void key(tk::WindowId id, Qt::Key key) { driver::key(form(id)->windowHandle(), key); }

    QString tags()
    {
        QString result;
        for (const windows::Square &square : play::kSquares) {
            const std::string tag = board().image(square.name).tag();
            result += tag.empty() ? QStringLiteral(".") : QString::fromStdString(tag);
        }
        return result;
    }

    // A finger on `from`, slid to `to` and lifted, on the board.
    // The window may go while the finger is down (a win announced): the rest
    // of the touch goes nowhere.
    void touchDrag(QPointingDevice *finger, QPoint from, QPoint to)
    {
        QPointer<QWidget> window = form(Form1);
        const QPoint offset = surface()->mapTo(window, QPoint());
        QTest::touchEvent(window, finger).press(0, from + offset, window);
        if (window)
            QTest::touchEvent(window, finger).move(0, to + offset, window);
        if (window)
            QTest::touchEvent(window, finger).release(0, to + offset, window);
    }

    // One event of a finger that stays on the board, over `control`.
    void touchAt(QPointingDevice *finger, QEventPoint::State state, const char *control)
    {
        QWidget *window = form(Form1);
        const QPoint at = surface()->mapTo(window, centre(control));
        auto touch = QTest::touchEvent(window, finger);
        if (state == QEventPoint::Pressed)
            touch.press(0, at, window);
        else if (state == QEventPoint::Released)
            touch.release(0, at, window);
        else
            touch.move(0, at, window);
    }

    // A finger presses on X and carries it over the middle square.
    void fingerCarriesX(QPointingDevice *finger)
    {
        touchAt(finger, QEventPoint::Pressed, "Image1");
        touchAt(finger, QEventPoint::Updated, "Image5");
    }

private slots:
    // The second press of a double-click on the X token during a keyboard
    // drag of X ends that drag like any press: the pointer then carries X
    // to a square, and the Space that would have dropped the keyboard's X
    // picks up nothing that has already moved.
    void doubleClickDuringKeyboardDrag()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QCOMPARE(focusName(), "Image1");
        QTest::mouseClick(surface(), Qt::LeftButton, {}, centre("Image1"));
        key(Form1, Qt::Key_Space);
        QVERIFY(keyboard()->dragging());
        // Qt gives a widget the second press of a double-click as a
        // double-click event, not as a press.
        QTest::mouseDClick(surface(), Qt::LeftButton, {}, centre("Image1"));
        QVERIFY(!keyboard()->dragging());
        QTest::mouseMove(surface(), centre("Image3"));
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, centre("Image3"));
        QCOMPARE(tags(), "x........");
        key(Form1, Qt::Key_Space);
        QCOMPARE(tags(), "x........");
        QVERIFY(!board().image("Image1").enabled());
        QVERIFY(board().image("Image2").enabled());
    }

    // A pointer drag whose release is lost ends unplaced, as a drop on
    // nothing: the next plain click on a square places nothing, the cursor
    // is the usual one, and the win check runs again.
    void lostReleaseEndsDrag_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("a menu opens (Alt+F)") << "menu";
        QTest::newRow("the window is minimised") << "minimise";
        QTest::newRow("the window is hidden") << "hide";
        QTest::newRow("another window becomes active") << "deactivate";
        QTest::newRow("motion without the button") << "button";
    }
    void lostReleaseEndsDrag()
    {
        QFETCH(QString, how);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QTest::mousePress(surface(), Qt::LeftButton, {}, centre("Image1"));
        QTest::mouseMove(surface(), centre("Image3"));
        QVERIFY(program->drag().active());
        QVERIFY(QGuiApplication::overrideCursor());

        if (how == "escape") {
            key(Form1, Qt::Key_Escape);
        } else if (how == "menu") {
            QTest::keyClick(form(Form1), Qt::Key_F, Qt::AltModifier);
            QVERIFY(qobject_cast<QMenu *>(QApplication::activePopupWidget()));
            QVERIFY(!program->drag().active());
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
            QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
        } else if (how == "minimise") {
            form(Form1)->showMinimized();
            QVERIFY(!program->drag().active());
            program->Show(Form1);
        } else if (how == "hide") {
            program->Hide(Form1);
            QVERIFY(!program->drag().active());
            program->Show(Form1);
        } else if (how == "deactivate") {
            program->Show(Form4);
            QVERIFY(QTest::qWaitForWindowActive(form(Form4)));
            QVERIFY(!program->drag().active());
            program->Hide(Form4);
            program->Show(Form1);
        } else {
            QMouseEvent move(QEvent::MouseMove, QPointF(centre("Image4")),
                QPointF(surface()->mapToGlobal(centre("Image4"))), Qt::NoButton, Qt::NoButton, {});
            QApplication::sendEvent(surface(), &move);
        }
        QVERIFY(!program->drag().active());
        QVERIFY(!QGuiApplication::overrideCursor());
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));

        driver::click(*program, Form1, "Image3");
        QCOMPARE(tags(), ".........");
        // The board plays on: X, then a line of it announced at the motion.
        play::win(*program, "x");
        QVERIFY(driver::visible(*program, Form2));
    }

    // Another button pressed while the left one carries a token is no lost
    // release: the drag goes on, and the left release drops the token,
    // also where the other button is still down then.
    void otherButtonDuringDrag_data()
    {
        QTest::addColumn<Qt::MouseButton>("other");
        QTest::addColumn<bool>("heldAcrossRelease");
        QTest::newRow("right, clicked") << Qt::RightButton << false;
        QTest::newRow("middle, clicked") << Qt::MiddleButton << false;
        QTest::newRow("back, clicked") << Qt::BackButton << false;
        QTest::newRow("right, held across the release") << Qt::RightButton << true;
    }
    void otherButtonDuringDrag()
    {
        QFETCH(Qt::MouseButton, other);
        QFETCH(bool, heldAcrossRelease);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QTest::mousePress(surface(), Qt::LeftButton, {}, centre("Image1"));
        QTest::mouseMove(surface(), centre("Image3"));
        QTest::mousePress(surface(), other, {}, centre("Image3"));
        if (!heldAcrossRelease)
            QTest::mouseRelease(surface(), other, {}, centre("Image3"));
        QVERIFY(program->drag().active());
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, centre("Image3"));
        if (heldAcrossRelease)
            QTest::mouseRelease(surface(), other, {}, centre("Image3"));
        QVERIFY(!program->drag().active());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(tags(), "x........");
    }

    // A held Space or Enter acts once, whatever the repeats claim: the
    // token picked up stays in the air until the key is released and
    // pressed again.
    void heldKeyActsOnce_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void heldKeyActsOnce()
    {
        QFETCH(int, key);
        QWindow *window = form(Form1)->windowHandle();
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        for (int press = 0; press < 5; ++press)
            QTest::keyPress(window, Qt::Key(key));
        QVERIFY(keyboard()->dragging());
        QCOMPARE(tags(), ".........");
        QTest::keyRelease(window, Qt::Key(key));
        QTest::keyPress(window, Qt::Key(key));
        QCOMPARE(tags(), "....x....");
        QCOMPARE(focusName(), "Image2");
        // Still held: the focus is back on O, which the repeats leave alone.
        QTest::keyPress(window, Qt::Key(key));
        QVERIFY(!keyboard()->dragging());
        QTest::keyRelease(window, Qt::Key(key));
    }

    // A Space or Enter whose press did nothing here, because a pointer drag
    // had the board, or went to a menu, is held all the same: its repeats
    // act on nothing, wherever the focus has gone meanwhile, until the key
    // comes up. The next press acts.
    void heldKeyPressedElsewhere_data()
    {
        QTest::addColumn<QString>("where");
        QTest::addColumn<int>("key");
        QTest::newRow("Space during a pointer drag") << "drag" << int(Qt::Key_Space);
        QTest::newRow("Enter during a pointer drag") << "drag" << int(Qt::Key_Return);
        QTest::newRow("Enter on Help > Instructions") << "menu" << int(Qt::Key_Return);
    }
    void heldKeyPressedElsewhere()
    {
        QFETCH(QString, where);
        QFETCH(int, key);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        if (where == "drag") {
            // X goes onto a square by the pointer, the key held meanwhile;
            // the focus moves on to O.
            QTest::mousePress(surface(), Qt::LeftButton, {}, centre("Image1"));
            QTest::mouseMove(surface(), centre("Image5"));
            QTest::keyPress(form(Form1)->windowHandle(), Qt::Key(key));
            QTest::mouseRelease(surface(), Qt::LeftButton, {}, centre("Image5"));
            QCOMPARE(tags(), "..x......");
            QCOMPARE(focusName(), "Image2");
        } else {
            QTest::keyClick(form(Form1), Qt::Key_H, Qt::AltModifier);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QCOMPARE(menu->activeAction()->objectName(), "mnuinstructions");
            QTest::keyPress(menu, Qt::Key(key));
            QVERIFY(QTest::qWaitForWindowActive(form(Form4)));
            QCOMPARE(focusName(), "Label4"); // Back to the game.
        }
        const tk::WindowId id = where == "drag" ? Form1 : Form4;
        QWindow *window = form(id)->windowHandle();
        for (int repeat = 0; repeat < 2; ++repeat)
            QTest::keyPress(window, Qt::Key(key));
        QVERIFY(!keyboard()->dragging());
        QVERIFY(driver::visible(*program, id));
        QTest::keyRelease(window, Qt::Key(key));
        QTest::keyPress(window, Qt::Key(key));
        if (where == "drag")
            QVERIFY(keyboard()->dragging());
        else
            QVERIFY(!driver::visible(*program, Form4));
    }

    // Enter held on "Play Again?" brings back the board once; its repeats
    // reach the board's X token and pick up nothing.
    void heldKeyAcrossWindows()
    {
        play::win(*program, "o");
        QVERIFY(QTest::qWaitForWindowActive(form(Form3)));
        QCOMPARE(focusName(), "Label2"); // Play Again?
        QTest::keyPress(form(Form3)->windowHandle(), Qt::Key_Return);
        QVERIFY(driver::visible(*program, Form1));
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        QCOMPARE(focusName(), "Image1");
        for (int repeat = 0; repeat < 2; ++repeat) {
            QTest::keyPress(form(Form1)->windowHandle(), Qt::Key_Return);
            QVERIFY(!keyboard()->dragging());
            QCOMPARE(tags(), ".........");
        }
        QTest::keyRelease(form(Form1)->windowHandle(), Qt::Key_Return);
        key(Form1, Qt::Key_Return);
        QVERIFY(keyboard()->dragging());
    }

    // X completes the bottom row with jumps alone; the next drag about to
    // begin, by pointer or by keyboard, runs the check first: "X Has Won!"
    // comes up, no drag begins, and O never gets the top row.
    void lineAnnouncedBeforeNextDrag_data()
    {
        QTest::addColumn<bool>("byKeyboard");
        QTest::newRow("pointer press on O") << false;
        QTest::newRow("Space on O") << true;
    }
    void lineAnnouncedBeforeNextDrag()
    {
        QFETCH(bool, byKeyboard);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        for (const auto &move : kXBottomRow)
            driver::drag(*program, Form1, move[0], move[1]);
        QCOMPARE(tags(), "oo....xxx");
        QVERIFY(driver::visible(*program, Form1));

        const QPointer<tk::Form> old = form(Form1);
        if (byKeyboard) {
            for (int i = 0; i < 16 && focusName() != "Image2"; ++i)
                key(Form1, Qt::Key_Tab);
            QCOMPARE(focusName(), "Image2");
            key(Form1, Qt::Key_Space);
        } else {
            QTest::mousePress(surface(), Qt::LeftButton, {}, centre("Image2"));
        }
        QVERIFY(driver::visible(*program, Form2));
        QVERIFY(!driver::visible(*program, Form3));
        QVERIFY(!driver::visible(*program, Form1));
        QVERIFY(!program->drag().active());
        QVERIFY(!old || !old->findChild<tk::Keyboard *>()->dragging());
        QVERIFY(!QGuiApplication::overrideCursor());
        if (!byKeyboard) // the rest of the gesture, on the window it began in
            QTest::mouseRelease(old, Qt::LeftButton, {}, centre("Image5"));
        driver::settle();
        QCOMPARE(tags(), ".........");
        QVERIFY(driver::visible(*program, Form2));
    }

    // A whole game with a finger: every move a touch on a token source slid
    // to a square, the win announced as the next touch lands on a token
    // source, "Play Again?" tapped, and the fresh board takes a touch move.
    void wholeGameByTouch()
    {
        // Ours to delete, which also takes it off Qt's list of devices.
        const std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice()};
        QPointingDevice *finger = device.get();
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        for (const auto &move : kXBottomRow)
            touchDrag(finger, centre(move[0]), centre(move[1]));
        QCOMPARE(tags(), "oo....xxx");
        QVERIFY(!board().image("Image1").enabled());

        touchDrag(finger, centre("Image2"), centre("Image5"));
        QVERIFY(driver::visible(*program, Form2));
        QVERIFY(!driver::visible(*program, Form3));
        QVERIFY(!driver::visible(*program, Form1));
        QVERIFY(!program->drag().active());

        tk::Form *result = form(Form2);
        QWidget *playAgain = driver::control(*program, Form2, "Label3");
        const QPoint tap = playAgain->mapTo(result, playAgain->rect().center());
        QTest::touchEvent(result, finger).press(0, tap, result);
        QTest::touchEvent(result, finger).release(0, tap, result);
        QVERIFY(driver::visible(*program, Form1));
        QVERIFY(!program->window(Form2));
        QCOMPARE(tags(), ".........");
        touchDrag(finger, centre("Image2"), centre("Image7"));
        QCOMPARE(tags(), "....o....");
    }

    // The system may take a touch away mid-gesture (a compositor's own
    // gesture, a palm): the window hears TouchCancel, and Qt then makes up
    // the finger's release where it last lay. The token goes back, placed
    // nowhere, as at any drag cut short, and the board plays on.
    void touchCancelEndsDrag()
    {
        const std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice()};
        QPointingDevice *finger = device.get();
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        fingerCarriesX(finger);
        QVERIFY(program->drag().active());
        QTouchEvent cancel(QEvent::TouchCancel, finger);
        QApplication::sendEvent(form(Form1)->windowHandle(), &cancel);
        touchAt(finger, QEventPoint::Released, "Image5");
        QVERIFY(!program->drag().active());
        QVERIFY(!QGuiApplication::overrideCursor());
        QCOMPARE(tags(), ".........");
        touchDrag(finger, centre("Image1"), centre("Image5"));
        QCOMPARE(tags(), "..x......");
    }

    // Two devices at once: a finger carries X, the mouse presses on O and
    // so takes over with O, and the finger then lifts over a square. Only
    // the mouse, which never left O, may end O's drag: the finger's lift
    // places nothing, nor does the mouse's release on O itself.
    void fingerLiftsWhileMouseCarries()
    {
        const std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice()};
        QPointingDevice *finger = device.get();
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        fingerCarriesX(finger);
        QVERIFY(program->drag().active());
        QTest::mousePress(surface(), Qt::LeftButton, {}, centre("Image2"));
        QCOMPARE(program->drag().source(), &board().image("Image2"));
        touchAt(finger, QEventPoint::Updated, "Image3");
        touchAt(finger, QEventPoint::Released, "Image3");
        QCOMPARE(tags(), ".........");
        QVERIFY(program->drag().active());
        QTest::mouseRelease(surface(), Qt::LeftButton, {}, centre("Image2"));
        QVERIFY(!program->drag().active());
        QCOMPARE(tags(), ".........");
        // The next move by either lands.
        touchDrag(finger, centre("Image1"), centre("Image5"));
        QCOMPARE(tags(), "..x......");
    }

    // A tap the system cancels is no click either: Qt's made-up release on
    // "New Game" or " End     Game" clears nothing and ends nothing, and the
    // next click there acts.
    void cancelledTapIsNoClick_data()
    {
        QTest::addColumn<QString>("label");
        QTest::newRow("New Game") << "Label3";
        QTest::newRow("End Game") << "Label2";
    }
    void cancelledTapIsNoClick()
    {
        QFETCH(QString, label);
        const std::unique_ptr<QPointingDevice> device{QTest::createTouchDevice()};
        QPointingDevice *finger = device.get();
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        driver::drag(*program, Form1, "Image1", "Image3");
        QWidget *window = form(Form1);
        const QPoint at = centre(label.toLatin1().constData()) + surface()->mapTo(window, QPoint());
        QTest::touchEvent(window, finger).press(0, at, window);
        QTouchEvent cancel(QEvent::TouchCancel, finger);
        QApplication::sendEvent(window->windowHandle(), &cancel);
        QTest::touchEvent(window, finger).release(0, at, window);
        QVERIFY(!program->ended());
        QCOMPARE(tags(), "x........");
        driver::click(*program, Form1, label.toLatin1().constData());
        if (label == "Label3")
            QCOMPARE(tags(), ".........");
        else
            QVERIFY(program->ended());
    }

    // When a drop disables the token source that has the focus, the focus
    // goes to the token source now enabled, not down the Tab chain to a
    // square, so Space picks it up at once.
    void focusFollowsTheTurn()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        driver::drag(*program, Form1, "Image1", "Image3");
        QCOMPARE(focusName(), "Image2");
        driver::drag(*program, Form1, "Image2", "Image4");
        QCOMPARE(focusName(), "Image1");
        key(Form1, Qt::Key_Space);
        QVERIFY(keyboard()->dragging());
    }

    // Minimising the board during a keyboard drag puts the token back, the
    // focus on it, as Escape does.
    void minimiseCancelsKeyboardDrag()
    {
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        key(Form1, Qt::Key_Space);
        key(Form1, Qt::Key_Up);
        QCOMPARE(focusName(), "Image4");
        form(Form1)->showMinimized();
        QVERIFY(!keyboard()->dragging());
        QCOMPARE(form(Form1)->focusWidget()->objectName(), "Image1");
        program->Show(Form1);
        QVERIFY(QTest::qWaitForWindowActive(form(Form1)));
        driver::settle(); // the platform's word of the restore, before the next key
        key(Form1, Qt::Key_Space);
        QVERIFY(keyboard()->dragging());
        key(Form1, Qt::Key_Space);
        QCOMPARE(tags(), "....x....");
    }

    // Escape on the instructions, credits and result windows does what
    // their close box does; on the board it does nothing.
    void escape_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<bool>("unloaded");
        QTest::addColumn<bool>("boardShown");
        QTest::newRow("instructions") << int(Form4) << true << true;
        QTest::newRow("credits") << int(Form5) << true << true;
        QTest::newRow(qPrintable(play::title(Form2))) << int(Form2) << true << true;
        QTest::newRow(qPrintable(play::title(Form3))) << int(Form3) << true << true;
        QTest::newRow("the board") << int(Form1) << false << true;
    }
    void escape()
    {
        QFETCH(int, window);
        QFETCH(bool, unloaded);
        QFETCH(bool, boardShown);
        const tk::WindowId id{window};
        if (id == Form2 || id == Form3)
            play::win(*program, id == Form2 ? "x" : "o");
        else
            program->Show(id);
        QVERIFY(QTest::qWaitForWindowActive(form(id)));
        key(id, Qt::Key_Escape);
        driver::settle();
        QCOMPARE(!program->window(id), unloaded);
        QCOMPARE(driver::visible(*program, Form1), boardShown);
        QVERIFY(!program->ended());
    }

    // A held Escape closes the window it was pressed in and no other: its
    // repeats, which reach the credits once the instructions in front of
    // them have gone, close nothing until the key comes up.
    void heldEscapeClosesOneWindow()
    {
        program->Show(Form5);
        program->Show(Form4);
        QVERIFY(QTest::qWaitForWindowActive(form(Form4)));
        QTest::keyPress(form(Form4)->windowHandle(), Qt::Key_Escape);
        driver::settle();
        QVERIFY(!program->window(Form4));
        QVERIFY(driver::visible(*program, Form5));
        for (int repeat = 0; repeat < 2; ++repeat) {
            QTest::keyPress(form(Form5)->windowHandle(), Qt::Key_Escape);
            driver::settle();
            QVERIFY(driver::visible(*program, Form5));
        }
        QTest::keyRelease(form(Form5)->windowHandle(), Qt::Key_Escape);
        key(Form5, Qt::Key_Escape);
        driver::settle();
        QVERIFY(!program->window(Form5));
        QVERIFY(driver::visible(*program, Form1));
    }
};

QTEST_MAIN(InputTest)
#include "tst_input.moc"
