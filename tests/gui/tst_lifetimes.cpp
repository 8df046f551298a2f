// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Which windows are loaded and visible across the program's life: what
// start-up leaves and how each window is framed, that the help windows
// live through every reload of the board, and that every way to end closes
// every window at once.

#include "driver.h"
#include "forms.h"
#include "programtest.h"

#include <QAction>
#include <QApplication>
#include <QTest>

#include <memory>

namespace {

int formCount(bool visibleOnly)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets())
        n += qobject_cast<tk::Form *>(w) && (!visibleOnly || w->isVisible());
    return n;
}

} // namespace

class LifetimesTest : public ProgramTest {
    Q_OBJECT

private slots:
    // Start-up loads all five windows once and shows the board alone; each
    // has its title, its client area and a fixed frame, where only the
    // board has a minimise box and none a maximise box.
    void startUp_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("minimise");
        for (const auto &[id, title] : play::kWindows)
            QTest::newRow(title) << int(id) << QString::fromLatin1(title) << (id == Form1)
                                 << (id == Form1);
    }
    void startUp()
    {
        QFETCH(int, window);
        QFETCH(QString, title);
        QFETCH(bool, shown);
        QFETCH(bool, minimise);
        QCOMPARE(formCount(false), 5);
        QCOMPARE(formCount(true), 1);

        tk::Form *form = driver::form(*program, tk::WindowId{window});
        QVERIFY(form);
        QCOMPARE(form->isVisible(), shown);
        QCOMPARE(form->windowTitle(), title);
        QCOMPARE(driver::formsTitled(title), 1);
        QCOMPARE(form->surface()->size(), driver::boxAt(title.toStdString(), "client area").size());
        QCOMPARE(form->minimumSize(), form->maximumSize());
        QCOMPARE(bool(form->windowFlags() & Qt::WindowMinimizeButtonHint), minimise);
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowCloseButtonHint);
    }

    // The help windows are no part of the game: "New Game", a win and
    // "Play Again?" leave each one as it was, open or hidden, never rebuilt.
    void helpWindowsOutliveTheBoard_data()
    {
        QTest::addColumn<bool>("instructions");
        QTest::addColumn<bool>("credits");
        QTest::newRow("instructions open") << true << false;
        QTest::newRow("credits open") << false << true;
        QTest::newRow("both open") << true << true;
    }
    void helpWindowsOutliveTheBoard()
    {
        QFETCH(bool, instructions);
        QFETCH(bool, credits);
        const QPointer<tk::Form> form4 = driver::form(*program, Form4);
        const QPointer<tk::Form> form5 = driver::form(*program, Form5);
        if (instructions)
            play::choose(*program, "mnuinstructions");
        if (credits)
            play::choose(*program, "mnucredits");
        // Moved aside by the players, so that the board can be played.
        form4->move(600, 0);
        form5->move(600, 400);

        auto unchanged = [&] {
            driver::settle();
            return driver::form(*program, Form4) == form4.data()
                && driver::form(*program, Form5) == form5.data()
                && driver::visible(*program, Form4) == instructions
                && driver::visible(*program, Form5) == credits;
        };

        driver::click(*program, Form1, "Label3"); // New Game
        QVERIFY(unchanged());

        play::fillTopRow(*program, "x");
        QCOMPARE(program->window(Form1)->image("Image5").tag(), "x");
        driver::moveTo(*program, Form1, play::kBoardBare);
        QVERIFY(driver::visible(*program, Form2));
        QVERIFY(unchanged());

        driver::click(*program, Form2, "Label3"); // Play Again?
        QVERIFY(driver::visible(*program, Form1));
        QVERIFY(unchanged());
    }

    // Every way to end, with a help window open and others loaded but
    // hidden, closes every window at once and leaves no window behind.
    void endSites_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("winner"); // "x", "o", or no win first
        QTest::addColumn<int>("help"); // the help window open at the end
        const int form1 = int(Form1);
        const int form4 = int(Form4);
        const int form5 = int(Form5);
        const QString noWin;
        QTest::newRow("Exit") << form1 << "mnuexit" << noWin << form4;
        QTest::newRow("End Game on the board") << form1 << "Label2" << noWin << form5;
        QTest::newRow("End Game? of x") << int(Form2) << "Label2"
                                        << "x" << form4;
        QTest::newRow("End Game? of o") << int(Form3) << "Label3"
                                        << "o" << form5;
        QTest::newRow("board closed from its frame") << form1 << QString() << noWin << form4;
    }
    void endSites()
    {
        QFETCH(int, window);
        QFETCH(QString, site);
        QFETCH(QString, winner);
        QFETCH(int, help);
        const tk::WindowId id{window};

        // The tokens go down before the help window opens over the board.
        if (!winner.isEmpty())
            play::fillTopRow(*program, winner);
        play::choose(*program, tk::WindowId{help} == Form4 ? "mnuinstructions" : "mnucredits");
        QVERIFY(driver::visible(*program, tk::WindowId{help}));
        if (!winner.isEmpty()) {
            driver::moveTo(*program, Form1, play::kBoardBare);
            QVERIFY(driver::visible(*program, id));
        }
        QCOMPARE(formCount(false), 5);

        if (site == "mnuexit")
            play::choose(*program, "mnuexit");
        else if (site.isEmpty())
            QVERIFY(!driver::form(*program, id)->close());
        else
            driver::click(*program, id, site.toStdString());

        QVERIFY(program->ended());
        for (tk::WindowId each : {Form1, Form2, Form3, Form4, Form5})
            QVERIFY(!program->window(each));
        QCOMPARE(formCount(true), 0);
        driver::settle();
        QCOMPARE(formCount(false), 0);
    }
};

QTEST_MAIN(LifetimesTest)
#include "tst_lifetimes.moc"
