// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Moves of the whole program, for tests that play it through its windows.

#include "driver.h"
#include "forms.h"
#include "roster.h"

#include <QAction>

namespace play {

// Starts the whole program as a player finds it: the board on the screen.
inline bool start(std::unique_ptr<tk::Runtime> &program)
{
    program = std::make_unique<tk::Runtime>();
    roster::start(*program);
    return QTest::qWaitForWindowExposed(driver::form(*program, Form1));
}

inline void stop(std::unique_ptr<tk::Runtime> &program)
{
    program.reset();
    driver::settle();
}

// The nine squares in reading order: rows from the top, the bottom row
// running 11, 10, 9 from the left.
inline constexpr const char *kSquares[9]
    = {"Image3", "Image4", "Image5", "Image6", "Image7", "Image8", "Image11", "Image10", "Image9"};

// The square in `row` and `column`, both from 0 at the top left.
inline const char *square(int row, int column)
{
    return kSquares[3 * row + column];
}

// The nine squares' marks (their tags) in reading order, "." for an empty
// one.
inline QString marks(tk::Runtime &program)
{
    QString result;
    for (const char *name : kSquares) {
        const std::string tag = program.window(Form1)->image(name).tag();
        result += tag.empty() ? QStringLiteral(".") : QString::fromStdString(tag);
    }
    return result;
}

// Left of "The Time Is :", covered by nothing.
inline const QPoint kBoardBare = driver::at("Tarnwick", "bare");

// Five alternating drops that give `mark` ("x" or "o") the top row; the
// other player takes two squares of the middle row. No check has run yet.
inline void fillTopRow(tk::Runtime &program, const QString &mark = QStringLiteral("x"))
{
    const char *first = mark == "x" ? "Image1" : "Image2";
    const char *second = mark == "x" ? "Image2" : "Image1";
    const char *const moves[][2] = {{first, "Image3"}, {second, "Image6"}, {first, "Image4"},
        {second, "Image7"}, {first, "Image5"}};
    for (const auto &move : moves)
        driver::drag(program, Form1, move[0], move[1]);
}

// The top row for `mark`, then the pointer over the bare surface.
inline void win(tk::Runtime &program, const QString &mark)
{
    fillTopRow(program, mark);
    driver::moveTo(program, Form1, kBoardBare);
}

// Chooses a menu item of the board window by its name.
inline void choose(tk::Runtime &program, const char *item)
{
    QAction *action = driver::form(program, Form1)->findChild<QAction *>(item);
    if (!action)
        qFatal("no menu item %s", item);
    action->trigger();
}

} // namespace play
