// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "drag.h"

#include "form.h"
#include "image_control.h"
#include "runtime.h"
#include "surface.h"

#include <QApplication>

namespace tk {

Drag::Drag(Runtime &runtime)
    : m_runtime(runtime)
{
}

Drag::~Drag()
{
    cancel();
}

void Drag::begin(ImageControl &source)
{
    // A begin while a drag already runs, or after the runtime has ended, is ignored, so at most
    // one drag is ever active.
    if (m_runtime.ended() || m_active)
        return;
    m_active = true;
    m_source = &source;
    m_grabber = source.form().surface();
    // The source window's surface grabs the mouse, so the release reaches that surface wherever
    // the pointer is.
    m_grabber->grabMouse();
    QGuiApplication::setOverrideCursor(source.dragCursor());
}

void Drag::cancel()
{
    if (!m_active)
        return;
    m_active = false;
    m_source = nullptr;
    if (m_grabber)
        m_grabber->releaseMouse();
    m_grabber = nullptr;
    // Each begin sets one override cursor and each cancel of an active drag restores one, so the
    // cursor stack stays balanced.
    QGuiApplication::restoreOverrideCursor();
}

void Drag::forget(const Form &form)
{
    if (m_active && m_source && &m_source->form() == &form)
        cancel();
}

void Drag::drop(QPoint global)
{
    if (!m_active)
        return;
    // Copied into a QPointer before cancel clears m_source, so an image deleted during the drag
    // reads as null here.
    const QPointer<ImageControl> dragged = m_source;
    cancel();
    if (!dragged || m_runtime.ended())
        return;

    // The drop goes to the control under the pointer, in whichever window
    // lies there; anywhere else it raises nothing.
    Surface *surface = nullptr;
    // Climbs from the widget under the pointer to its nearest Surface ancestor.
    for (QWidget *widget = QApplication::widgetAt(global); widget && !surface;
         widget = widget->parentWidget())
        surface = qobject_cast<Surface *>(widget);
    if (!surface || !m_runtime.canRun(surface->form()) || !m_runtime.canRun(dragged->form()))
        return;
    auto *target = qobject_cast<ImageControl *>(surface->controlAt(surface->mapFromGlobal(global)));
    if (target && target->design().onDragDrop)
        target->design().onDragDrop(surface->form(), *target, *dragged);
}

} // namespace tk
