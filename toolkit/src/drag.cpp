// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "drag.h"

#include "announcements.h"
#include "form.h"
#include "image_control.h"
#include "runtime.h"
#include "surface.h"

#include <QApplication>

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

Drag::Drag(Runtime &runtime)
    : m_runtime(runtime)
    , m_windowsPlaced(platformPlacesWindows())
{
}

Drag::~Drag()
{
    cancel();
}

void Drag::begin(ImageControl &source)
{
    if (m_runtime.ended() || m_active)
        return;
    m_active = true;
    m_source = &source;
    m_grabber = source.form().surface();
    // Without a grab, the press's own implicit grab of the pressed surface
    // carries the drag: its motion and release come to that surface.
    if (m_windowsPlaced)
        m_grabber->grabMouse();
    QGuiApplication::setOverrideCursor(source.dragCursor());
}

void Drag::cancel()
{
    if (!m_active)
        return;
    m_active = false;
    m_source = nullptr;
    if (m_grabber && m_windowsPlaced)
        m_grabber->releaseMouse();
    m_grabber = nullptr;
    QGuiApplication::restoreOverrideCursor();
}

void Drag::forget(const Form &form)
{
    if (m_active && m_source && &m_source->form() == &form)
        cancel();
}

void Drag::drop(Surface &surface, QPoint pos, QPoint global)
{
    if (!m_active)
        return;
    const QPointer<ImageControl> dragged = m_source;
    cancel();
    if (!dragged || m_runtime.ended())
        return;

    // The drop goes to the control under the pointer, in whichever window
    // lies there in front; anywhere else it raises nothing. Where the
    // platform cannot tell which window that is, the surface that the
    // release reached decides by its own coordinates: the implicit grab
    // brings the release to the window in which the drag began.
    Surface *target = &surface;
    if (m_windowsPlaced) {
        target = nullptr;
        for (QWidget *widget = QApplication::widgetAt(global); widget && !target;
             widget = widget->parentWidget())
            target = qobject_cast<Surface *>(widget);
        if (target)
            pos = target->mapFromGlobal(global);
    }
    if (!target || !m_runtime.canRun(target->form()) || !m_runtime.canRun(dragged->form()))
        return;
    auto *image = qobject_cast<ImageControl *>(target->controlAt(pos));
    noteDrop(image, *dragged);
    if (image && image->design().onDragDrop)
        image->design().onDragDrop(target->form(), *image, *dragged);
}

} // namespace tk
