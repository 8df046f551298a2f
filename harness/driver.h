// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Drives the running program the way a player does: real Qt mouse events
// on the windows' client areas, aimed at controls by their design names or
// at the places of places.tsv. Shared by the tests and the bench.

#include "places.h"
#include "qt_widgets.h"

#include <QApplication>
#include <QPointer>
#include <QTest>

namespace driver {

// The offscreen platform warns at every raise and pointer grab it cannot do;
// those lines would bury the warnings that matter. Call from initTestCase.
inline void quietPlatform()
{
    static QtMessageHandler next = nullptr;
    next = qInstallMessageHandler(
        [](QtMsgType type, const QMessageLogContext &context, const QString &message) {
            if (type == QtWarningMsg
                && message.startsWith(QLatin1String("This plugin does not support")))
                return;
            if (next)
                next(type, context, message);
        });
}

// A key pressed and released as a keyboard does it: the press goes to
// `window`, the release to whichever window has the keyboard by then (a
// press may hide its window, or show another in front).
inline void key(QWindow *window, Qt::Key key, Qt::KeyboardModifiers modifiers = {})
{
    const QPointer<QWindow> pressed = window;
    QTest::keyPress(window, key, modifiers);
    const QPointer<QWindow> focused = QGuiApplication::focusWindow();
    QWindow *released = focused && focused->isVisible() ? focused.data() : pressed.data();
    if (released)
        QTest::keyRelease(released, key, modifiers);
}

inline tk::Form *form(tk::Runtime &program, tk::WindowId id)
{
    return tk::qt::widget(program.window(id));
}

inline bool visible(tk::Runtime &program, tk::WindowId id)
{
    tk::Form *f = form(program, id);
    return f && f->isVisible();
}

inline QWidget *control(tk::Runtime &program, tk::WindowId id, std::string_view name)
{
    QWidget *c = tk::qt::control(program.window(id), name);
    if (!c)
        qFatal("no control %.*s", int(name.size()), name.data());
    return c;
}

// A point, or the centre of a box, named in places.tsv for the window
// titled `title`.
inline QPoint at(std::string_view title, std::string_view place)
{
    const places::Pixel p = places::centre(title, place);
    return {p.x, p.y};
}

// A box in twips, in pixels.
inline QRect pixels(QRect twips)
{
    return {places::pixels(twips.x()), places::pixels(twips.y()), places::pixels(twips.width()),
        places::pixels(twips.height())};
}

// A box named in places.tsv, in pixels.
inline QRect boxAt(std::string_view title, std::string_view place)
{
    const places::Box b = places::pixels(title, place);
    return {b.left, b.top, b.width, b.height};
}

inline QPoint centreOf(QWidget *control)
{
    return control->geometry().center();
}

// Presses on `source` and releases over `target` (both of window `id`).
inline void drag(
    tk::Runtime &program, tk::WindowId id, std::string_view source, std::string_view target)
{
    tk::Surface *surface = form(program, id)->surface();
    QTest::mousePress(surface, Qt::LeftButton, {}, centreOf(control(program, id, source)));
    QTest::mouseMove(surface, centreOf(control(program, id, target)));
    QTest::mouseRelease(surface, Qt::LeftButton, {}, centreOf(control(program, id, target)));
}

// Presses on `source` and releases at `to` in the window's client area.
inline void dragTo(tk::Runtime &program, tk::WindowId id, std::string_view source, QPoint to)
{
    tk::Surface *surface = form(program, id)->surface();
    QTest::mousePress(surface, Qt::LeftButton, {}, centreOf(control(program, id, source)));
    QTest::mouseMove(surface, to);
    QTest::mouseRelease(surface, Qt::LeftButton, {}, to);
}

inline void clickAt(tk::Runtime &program, tk::WindowId id, QPoint at)
{
    QTest::mouseClick(form(program, id)->surface(), Qt::LeftButton, {}, at);
}

inline void click(tk::Runtime &program, tk::WindowId id, std::string_view name)
{
    clickAt(program, id, centreOf(control(program, id, name)));
}

// Qt drops motion to the position the pointer already has, so the pointer
// arrives from one pixel away, as a real one would.
inline void moveTo(tk::Runtime &program, tk::WindowId id, QPoint at)
{
    QTest::mouseMove(form(program, id)->surface(), at + QPoint(1, 1));
    QTest::mouseMove(form(program, id)->surface(), at);
}

inline tk::LabelControl *labelOf(tk::Runtime &program, tk::WindowId id, const QString &name)
{
    return qobject_cast<tk::LabelControl *>(control(program, id, name.toStdString()));
}

// Live top-level windows with this title, hidden ones included.
inline int formsTitled(const QString &title)
{
    int n = 0;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        auto *f = qobject_cast<tk::Form *>(w);
        n += f && !f->retired() && f->windowTitle() == title;
    }
    return n;
}

// Frees the windows that earlier handlers unloaded.
inline void settle()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

} // namespace driver
