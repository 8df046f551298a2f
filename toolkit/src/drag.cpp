// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "drag.h"

#include "device_pixels.h"
#include "image_control.h"
#include "keyboard.h"
#include "part_host.h"
#include "surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace tk {

namespace {

// Wayland keeps from its clients where their windows are and how they
// stack, so there a point on the screen names no window, and only popups may
// grab the pointer. X11, Windows, macOS and the offscreen platform tell both.
bool platformPlacesWindows()
{
    return !QGuiApplication::platformName().startsWith(QLatin1String("wayland"));
}

} // namespace

class Drag::Watch final : public QObject {
public:
    explicit Watch(Drag &drag)
        : m_drag(drag)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        return m_drag.watch(watched, event);
    }

private:
    Drag &m_drag;
};

Drag::Drag(FormHost &host)
    : m_host(host)
    , m_windowsPlaced(platformPlacesWindows())
    , m_watch(std::make_unique<Watch>(*this))
{
}

ImageControl *Drag::source() const
{
    return m_source.data();
}

bool Drag::mayPickUp(ImageControl &source)
{
    if (m_host.ended() || m_active)
        return false;
    const QPointer<ImageControl> guard = &source;
    PartHost &window = source.host();
    m_host.dispatch(window, window.design().onMouseMove);
    return guard && m_host.canRun(guard->host()) && guard->draggable()
        && guard->host().widget().isVisible();
}

Drag::~Drag()
{
    cancel();
}

void Drag::begin(ImageControl &source, QWidget &surface, const QInputDevice *device)
{
    if (m_host.ended() || m_active)
        return;
    m_active = true;
    m_source = &source;
    m_grabber = &surface;
    m_device = device;
    // Without a grab, the press's own implicit grab of the pressed surface
    // carries the drag: its motion and release come to that surface.
    if (m_windowsPlaced)
        m_grabber->grabMouse();
    QGuiApplication::setOverrideCursor(source.dragCursor());
    qApp->installEventFilter(m_watch.get());
}

void Drag::cancel()
{
    if (!m_active)
        return;
    m_active = false;
    m_source = nullptr;
    m_device = nullptr;
    qApp->removeEventFilter(m_watch.get());
    if (m_grabber && m_windowsPlaced)
        m_grabber->releaseMouse();
    m_grabber = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void Drag::forget(const PartHost &window)
{
    if (m_active && m_source && &m_source->host() == &window)
        cancel();
}

void Drag::drop(QWidget &surface, QPoint pixel, QPointF global, const QInputDevice *device)
{
    if (!m_active || device != m_device)
        return;
    const QPointer<ImageControl> dragged = m_source;
    cancel();
    if (!dragged || m_host.ended())
        return;

    // The drop goes to the control under the pointer, in whichever window
    // lies there in front; anywhere else it raises nothing. Where the
    // platform cannot tell which window that is, the surface that the
    // release reached decides by its own pixels: the implicit grab brings
    // the release to the window in which the drag began.
    QWidget *target = &surface;
    if (m_windowsPlaced) {
        // Which window is in front goes by the pointer's logical position;
        // in the release's own window, the release's device pixel decides
        // which control it is over, exactly as that window draws them. A
        // window's corner need not lie on a whole logical pixel (at 150 %,
        // a window at device pixel 224 starts at 149.33), so the two can
        // differ by a pixel.
        QWidget *front = QApplication::widgetAt(global.toPoint());
        if (front && front->window() == surface.window())
            front = &surface;
        else if (front)
            pixel = devicePixel(front->window()->mapFromGlobal(global), front->devicePixelRatioF());
        target = front;
        while (target && !qobject_cast<Surface *>(target))
            target = target->parentWidget();
    }
    // A drag ends only on a window's client area.
    if (const auto *site = qobject_cast<const Surface *>(target))
        m_host.drop(site->controlAtPixel(pixel), *dragged);
}

bool Drag::watch(QObject *watched, QEvent *event)
{
    const QWidget *window = m_source ? &m_source->host().widget() : nullptr;
    switch (event->type()) {
    case QEvent::KeyPress:
        // Escape is every drag's cancel key, wherever the keyboard is; with
        // a modifier held it does nothing, as on a control.
        if (static_cast<QKeyEvent *>(event)->key() != Qt::Key_Escape
            || modifiedKey(*static_cast<QKeyEvent *>(event)))
            return false;
        cancel();
        return true;
    case QEvent::Show:
        // A menu opening takes the pointer; the release goes to it.
        if (watched->isWidgetType() && static_cast<QWidget *>(watched)->windowType() == Qt::Popup)
            cancel();
        return false;
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
        if (watched == window)
            cancel();
        return false;
    case QEvent::WindowStateChange:
        if (watched == window && window->isMinimized())
            cancel();
        return false;
    case QEvent::ApplicationDeactivate:
        cancel();
        return false;
    case QEvent::MouseMove:
        // The button went up where the release could not reach the game.
        if (watched->isWidgetType()
            && !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
            cancel();
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // A left press with a drag under way: its release was lost. The
        // press then acts as any press does. Another button pressed while
        // the left one is still down says nothing of it: the drag goes on.
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() == Qt::LeftButton || !(press->buttons() & Qt::LeftButton))
            cancel();
        return false;
    }
    default:
        return false;
    }
}

} // namespace tk
