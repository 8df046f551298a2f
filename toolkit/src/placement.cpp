// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "placement.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace tk {

namespace {

// The frame the window system last drew around one of our windows: the
// best guess for the next window before its own frame is known.
QMargins g_lastFrame;

QRect availableAround(const QRect &design)
{
    const QScreen *screen = QGuiApplication::screenAt(design.topLeft());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

// The window's client geometry moved so that the frame around it lies
// inside the available area.
QRect placed(const QRect &client, const QMargins &frame, const QRect &available)
{
    if (available.isEmpty())
        return client;
    const QRect outer = client.marginsAdded(frame);
    return client.translated(placeInside(outer, available) - outer.topLeft());
}

// Checks the place once the frame is known: on X11 the window manager adds
// it when the window is first mapped.
class FramePlacer final : public QObject {
public:
    FramePlacer(QWidget &window, QRect design, QPoint put)
        : QObject(&window)
        , m_window(&window)
        , m_design(design)
        , m_put(put)
    {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Show && m_window->windowHandle())
            m_window->windowHandle()->installEventFilter(this);
        else if (watched == m_window->windowHandle() && event->type() == QEvent::Expose
            && m_window->windowHandle()->isExposed())
            check();
        return false;
    }

private:
    void check()
    {
        const QMargins frame = m_window->windowHandle()->frameMargins();
        if (!frame.isNull())
            g_lastFrame = frame;
        const QRect client = m_window->geometry();
        // Only where the window still stands where it was put: a window the
        // user or the window system has moved is theirs.
        if (client.topLeft() == m_put) {
            const QRect better = placed(client, frame, availableAround(m_design));
            if (better != client)
                m_window->setGeometry(better);
        }
        deleteLater();
    }

    QPointer<QWidget> m_window;
    QRect m_design;
    QPoint m_put;
};

} // namespace

QPoint placeInside(const QRect &frame, const QRect &available)
{
    // Right and bottom first, then left and top, which win where the frame
    // is larger than the area.
    const int x
        = std::max(available.left(), std::min(frame.left(), available.right() - frame.width() + 1));
    const int y
        = std::max(available.top(), std::min(frame.top(), available.bottom() - frame.height() + 1));
    return {x, y};
}

QRect keptOnScreen(const QWidget &window, const QRect &client)
{
    const QWindow *handle = window.windowHandle();
    const QMargins frame
        = handle && !handle->frameMargins().isNull() ? handle->frameMargins() : g_lastFrame;
    // The screen Qt says the window is on, which the window system told it.
    const QScreen *screen = window.screen();
    if (!screen)
        screen = QGuiApplication::screenAt(client.center());
    return placed(client, frame, screen ? screen->availableGeometry() : QRect());
}

void placeOnScreen(QWidget &window, const QRect &design)
{
    const QRect client = placed(design, g_lastFrame, availableAround(design));
    window.setGeometry(client);
    new FramePlacer(window, design, client.topLeft());
}

} // namespace tk
