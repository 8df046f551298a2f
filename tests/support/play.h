// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Moves of the whole program, for tests that play it through its windows.

#include "driver.h"
#include "forms.h"
#include "roster.h"

#include <QAction>

#include <charconv>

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

// The five windows with the titles on their frames. Typed here from the
// designs, never read from the program, so a caption gone wrong shows.
struct Titled {
    tk::WindowId id;
    const char *title;
};
inline constexpr Titled kWindows[] = {
    {Form1, "Tarnwick"},
    {Form2, "X Has Won!"},
    {Form3, "O Has Won!"},
    {Form4, "Form4"},
    {Form5, "Credits"},
};

inline QString title(tk::WindowId id)
{
    for (const Titled &window : kWindows) {
        if (window.id == id)
            return QString::fromLatin1(window.title);
    }
    qFatal("no window %d", int(id));
}

// The nine squares in reading order, the board's own table: rows from the
// top, the bottom row running 11, 10, 9 from the left.
using windows::kSquares;

// The square in `row` and `column`, both from 0 at the top left.
inline std::string_view square(int row, int column)
{
    return kSquares[3 * row + column].name;
}

// The number in a control's name: 11 for "Image11".
inline int number(std::string_view name)
{
    int n = 0;
    const auto digits = name.find_first_of("0123456789");
    std::from_chars(name.data() + digits, name.data() + name.size(), n);
    return n;
}

// The nine squares' marks (their tags) in reading order, "." for an empty
// one.
inline QString marks(tk::Runtime &program)
{
    QString result;
    for (const windows::Square &square : kSquares) {
        const std::string tag = program.window(Form1)->image(square.name).tag();
        result += tag.empty() ? QStringLiteral(".") : QString::fromStdString(tag);
    }
    return result;
}

// Left of "The Time Is :", covered by nothing.
inline const QPoint kBoardBare = driver::at(kWindows[0].title, "bare");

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
