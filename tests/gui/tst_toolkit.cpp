// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The toolkit's promises to the window units, checked on a small design of
// its own: what a drop, a click and pointer motion reach, what loading and
// unloading do, and when timers tick.

#include "driver.h"

#include <QApplication>
#include <QTest>

#include <string>
#include <vector>

namespace {

std::vector<std::string> events;

void log(std::string event)
{
    events.push_back(std::move(event));
}

constexpr tk::WindowId A{1};
constexpr tk::WindowId B{2};

void A_Load(tk::Window &self)
{
    log("load A");
    self.image("Disabled").setEnabled(false);
}
void A_MouseMove(tk::Window &)
{
    log("move");
}
void A_Timer(tk::Window &)
{
    log("tick");
}
void Target_DragDrop(tk::Window &, tk::Image &target, tk::Image &dragged)
{
    log("drop " + std::string(dragged.name()) + " (" + dragged.tag() + ") on "
        + std::string(target.name()));
}
void Front_Click(tk::Window &)
{
    log("click Front");
}

// Unloads its own window, then goes on using it.
void B_Label_Click(tk::Window &self)
{
    self.program().Unload(B);
    self.label("Label1").setCaption("still here");
    log("after unload: " + self.label("Label1").caption());
}
void B_Load(tk::Window &)
{
    log("load B");
}

constexpr tk::ControlDesign kAControls[] = {
    tk::TimerDesign{"Timer1", 10, &A_Timer},
    tk::LabelDesign{.name = "Front",
        .caption = "Front",
        .left = 3000,
        .top = 300,
        .width = 1500,
        .height = 600,
        .onClick = &Front_Click},
    tk::ImageDesign{.name = "Target",
        .left = 3000,
        .top = 300,
        .width = 1500,
        .height = 1500,
        .borderStyle = tk::BorderStyle::FixedSingle,
        .onDragDrop = &Target_DragDrop},
    tk::ImageDesign{.name = "Source",
        .left = 300,
        .top = 300,
        .width = 900,
        .height = 900,
        .stretch = true,
        .dragMode = tk::DragMode::Automatic,
        .tag = "s"},
    tk::ImageDesign{.name = "Disabled",
        .left = 300,
        .top = 1800,
        .width = 900,
        .height = 900,
        .dragMode = tk::DragMode::Automatic,
        .tag = "d"},
    tk::LineDesign{"Line1", tk::Colour::rgb(255, 0, 0), 0, 3750, 6000, 3750, 3},
};

constexpr tk::WindowDesign kA{.caption = "A",
    .clientWidth = 6000,
    .clientHeight = 4500,
    .left = 1500,
    .top = 1500,
    .controls = kAControls,
    .onLoad = &A_Load,
    .onMouseMove = &A_MouseMove};

constexpr tk::ControlDesign kBControls[] = {
    tk::LabelDesign{.name = "Label1",
        .caption = "Unload me",
        .left = 0,
        .top = 0,
        .width = 1500,
        .height = 600,
        .onClick = &B_Label_Click},
};

constexpr tk::WindowDesign kB{.caption = "B",
    .clientWidth = 3000,
    .clientHeight = 1500,
    .left = 9000,
    .top = 1500,
    .controls = kBControls,
    .onLoad = &B_Load};

const QPoint kBare(150, 200);
const QPoint kOnLine(150, 250);

int count(const std::string &event)
{
    return int(std::count(events.begin(), events.end(), event));
}

} // namespace

class ToolkitTest : public QObject {
    Q_OBJECT

    std::unique_ptr<tk::Runtime> program;

private slots:
    void initTestCase() { driver::quietPlatform(); }
    void init()
    {
        events.clear();
        program = std::make_unique<tk::Runtime>();
        program->add(A, kA);
        program->add(B, kB);
        program->start(A);
        QVERIFY(QTest::qWaitForWindowExposed(driver::form(*program, A)));
        events.clear();
    }

    void cleanup()
    {
        program.reset();
        driver::settle();
    }

    // A drop goes to the control under the pointer, with the dragged control.
    // The window's motion event comes first, as the drag is about to begin.
    void dropReachesTargetWithDraggedControl()
    {
        driver::drag(*program, A, "Source", "Target");
        QCOMPARE(events, (std::vector<std::string>{"move", "drop Source (s) on Target"}));
        QVERIFY(!program->window(A)->image("Source").pictureHandle());
    }

    // Where controls overlap, the one listed first takes the drop and the
    // click: the label lying over the target's top strip.
    void frontControlTakesDropAndClick()
    {
        const QPoint overlap(250, 30);
        driver::dragTo(*program, A, "Source", overlap);
        QCOMPARE(events, std::vector<std::string>{"move"});
        driver::clickAt(*program, A, overlap);
        QCOMPARE(events, (std::vector<std::string>{"move", "click Front"}));
    }

    // Releasing over nothing, or over a control without a drop handler,
    // raises nothing; a disabled image starts no drag at all.
    void dropsThatRaiseNothing_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QPoint>("to");
        QTest::newRow("bare surface") << "Source" << kBare;
        QTest::newRow("on a line") << "Source" << kOnLine;
        QTest::newRow("on itself") << "Source" << QPoint(50, 50);
        QTest::newRow("outside the window") << "Source" << QPoint(-40, -40);
        QTest::newRow("disabled source") << "Disabled" << QPoint(250, 100);
    }
    void dropsThatRaiseNothing()
    {
        QFETCH(QString, source);
        QFETCH(QPoint, to);
        driver::dragTo(*program, A, source.toStdString(), to);
        QCOMPARE(count("drop Source (s) on Target") + count("drop Disabled (d) on Target"), 0);
        QVERIFY(!program->drag().active());
    }

    // The window's motion event fires over its bare surface only: lines and
    // disabled images count as bare surface, enabled images and labels not.
    void motionOverBareSurfaceOnly_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<bool>("moves");
        QTest::newRow("bare surface") << kBare << true;
        QTest::newRow("line") << kOnLine << true;
        QTest::newRow("disabled image") << QPoint(50, 150) << true;
        QTest::newRow("image") << QPoint(50, 50) << false;
        QTest::newRow("image under no label") << QPoint(250, 100) << false;
        QTest::newRow("label") << QPoint(250, 30) << false;
    }
    void motionOverBareSurfaceOnly()
    {
        QFETCH(QPoint, at);
        QFETCH(bool, moves);
        driver::moveTo(*program, A, at);
        QCOMPARE(count("move") > 0, moves);
    }

    // During a drag the toolkit reports no pointer motion at all; the one
    // motion event of the press comes just before the drag begins, as if
    // the pointer had crossed the bare surface on its way to the source.
    void noMotionDuringDrag()
    {
        tk::Surface *surface = driver::form(*program, A)->surface();
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(50, 50));
        QVERIFY(program->drag().active());
        QCOMPARE(count("move"), 1);
        QTest::mouseMove(surface, kBare);
        QTest::mouseMove(surface, kOnLine);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, kBare);
        QCOMPARE(count("move"), 1);
        driver::moveTo(*program, A, kOnLine);
        QVERIFY(count("move") > 0);
    }

    // A click is a press and a release on the same label.
    void clickNeedsPressAndReleaseOnLabel()
    {
        tk::Surface *surface = driver::form(*program, A)->surface();
        QTest::mousePress(surface, Qt::LeftButton, {}, QPoint(250, 30));
        QTest::mouseRelease(surface, Qt::LeftButton, {}, kBare);
        QTest::mousePress(surface, Qt::RightButton, {}, QPoint(250, 30));
        QTest::mouseRelease(surface, Qt::RightButton, {}, QPoint(250, 30));
        QCOMPARE(count("click Front"), 0);
    }

    // The second press of a double-click is no second click, so a
    // double-click on a label clicks it once; on a token source it still
    // starts a drag.
    void doubleClickIsOneClick()
    {
        tk::Surface *surface = driver::form(*program, A)->surface();
        const QPoint label(250, 30);
        QTest::mouseClick(surface, Qt::LeftButton, {}, label);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, label);
        QTest::mouseRelease(surface, Qt::LeftButton, {}, label);
        QCOMPARE(count("click Front"), 1);

        const QPoint source(50, 50);
        QTest::mouseClick(surface, Qt::LeftButton, {}, source);
        QTest::mouseDClick(surface, Qt::LeftButton, {}, source);
        QVERIFY(program->drag().active());
        QTest::mouseRelease(surface, Qt::LeftButton, {}, QPoint(250, 100));
        QCOMPARE(count("drop Source (s) on Target"), 1);
    }

    // Loading a loaded window changes nothing and runs no handler; showing a
    // visible one opens no second copy.
    void eachWindowExistsOnce()
    {
        program->window(A)->image("Source").setTag("changed");
        program->Load(A);
        program->Show(A);
        QCOMPARE(count("load A"), 0);
        QCOMPARE(program->window(A)->image("Source").tag(), "changed");
        QCOMPARE(driver::formsTitled("A"), 1);

        program->Show(B);
        program->Show(B);
        QCOMPARE(count("load B"), 1);
        QCOMPARE(driver::formsTitled("B"), 1);
    }

    // Unload drops every run-time value: the next load is the design again.
    void unloadAndLoadRebuildsFromDesign()
    {
        program->window(A)->image("Source").setTag("changed");
        program->Unload(A);
        QVERIFY(!program->window(A));
        program->Load(A);
        QCOMPARE(program->window(A)->image("Source").tag(), "s");
        QVERIFY(!driver::form(*program, A)->isVisible());
        QCOMPARE(count("load A"), 1);
    }

    // A handler that unloads its own window still runs to its end.
    void handlerOutlivesItsOwnUnload()
    {
        program->Show(B);
        QPointer<tk::Form> b = driver::form(*program, B);
        driver::click(*program, B, "Label1");
        QCOMPARE(events.back(), "after unload: still here");
        QVERIFY(!program->window(B));
        QVERIFY(!b->isVisible());
        driver::settle();
        QVERIFY(b.isNull());
    }

    // Timers tick while their window is hidden, and never after it is
    // unloaded or the program has ended.
    void timerLifetime()
    {
        program->Hide(A);
        QTRY_VERIFY(count("tick") >= 2);
        program->Unload(A);
        events.clear();
        QTest::qWait(60);
        QCOMPARE(count("tick"), 0);

        program->Load(A);
        QTRY_VERIFY(count("tick") >= 1);
        program->End();
        events.clear();
        QTest::qWait(60);
        QCOMPARE(count("tick"), 0);
    }

    // End hides every window, hidden or shown, and no handler runs after it.
    void endStopsEverything()
    {
        program->Show(B);
        events.clear();
        program->End();
        QVERIFY(program->ended());
        QVERIFY(!program->window(A) && !program->window(B));
        for (QWidget *w : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<tk::Form *>(w) || !w->isVisible());
        program->Show(A);
        QVERIFY(!program->window(A));
        QVERIFY(events.empty());
    }

    // A close from the frame unloads the window unless the roster says
    // otherwise.
    void frameCloseUnloads()
    {
        program->Show(B);
        QVERIFY(!driver::form(*program, B)->close());
        QVERIFY(!program->window(B));
        QVERIFY(program->window(A));
    }
};

QTEST_MAIN(ToolkitTest)
#include "tst_toolkit.moc"
