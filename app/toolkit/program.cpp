// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "program.h"

#include "form.h"

#include <QApplication>
#include <QPointer>

#include <map>
#include <optional>
#include <vector>

namespace tk {

namespace {

struct Entry {
    const WindowDesign *design = nullptr;
    QPointer<Form> form; // null while the window is not loaded
};

struct Drag {
    QPointer<ImageControl> source;
    QPointer<Surface> grabber;
};

} // namespace

struct Program::State {
    std::map<WindowId, Entry> entries;
    std::vector<QPointer<Form>> retired; // unloaded, waiting to be freed
    std::optional<Drag> drag;
    bool ended = false;
};

Program::Program()
    : m_state(std::make_unique<State>())
{
    // The program ends through End alone, never because its last visible
    // window went away.
    QGuiApplication::setQuitOnLastWindowClosed(false);
}

Program::~Program()
{
    cancelDrag();
    // Windows unloaded during the last handlers may still wait for the event
    // loop that would have freed them.
    for (auto &[id, entry] : m_state->entries)
        delete entry.form;
    for (const QPointer<Form> &form : m_state->retired)
        delete form;
}

void Program::add(WindowId id, const WindowDesign &design)
{
    m_state->entries[id] = Entry{&design, nullptr};
}

void Program::start(WindowId startup)
{
    Load(startup);
    Show(startup);
}

Form *Program::form(WindowId id) const
{
    auto found = m_state->entries.find(id);
    Q_ASSERT_X(found != m_state->entries.end(), "tk::Program", "window not in the roster");
    return found == m_state->entries.end() ? nullptr : found->second.form.data();
}

Window *Program::window(WindowId id) const
{
    return form(id);
}

bool Program::ended() const
{
    return m_state->ended;
}

bool Program::canRun(const Form &form) const
{
    return !m_state->ended && !form.retired();
}

void Program::Load(WindowId id)
{
    if (ended() || form(id))
        return;
    Entry &entry = m_state->entries.at(id);
    auto *fresh = new Form(*this, id, *entry.design);
    // Registered before its Load handler runs, so that the handler and
    // anything it loads find the window loaded.
    entry.form = fresh;
    fresh->startTimers();
    raise(*fresh, entry.design->onLoad);
}

void Program::Show(WindowId id)
{
    Load(id);
    if (Form *shown = ended() ? nullptr : form(id))
        shown->showInFront();
}

void Program::Hide(WindowId id)
{
    if (Form *hidden = form(id))
        hidden->hide();
}

void Program::Unload(WindowId id)
{
    Form *gone = form(id);
    if (!gone)
        return;
    m_state->entries.at(id).form = nullptr;
    if (m_state->drag && m_state->drag->source && &m_state->drag->source->form() == gone)
        cancelDrag();
    gone->retire();
    auto &retired = m_state->retired;
    retired.erase(std::remove(retired.begin(), retired.end(), nullptr), retired.end());
    retired.push_back(gone);
}

void Program::End()
{
    if (ended())
        return;
    m_state->ended = true;
    cancelDrag();
    for (auto &[id, entry] : m_state->entries) {
        if (entry.form) {
            entry.form->retire();
            m_state->retired.push_back(entry.form);
            entry.form = nullptr;
        }
    }
    QCoreApplication::exit(0);
}

void Program::raise(Form &form, Handler handler)
{
    if (handler && canRun(form))
        handler(form);
}

void Program::frameClose(Form &form)
{
    if (!canRun(form))
        return;
    if (Handler handler = form.design().onFrameClose)
        handler(form);
    else
        Unload(form.id());
}

void Program::beginDrag(ImageControl &source)
{
    if (ended() || dragging())
        return;
    m_state->drag = Drag{&source, source.form().surface()};
    // Press, move and release under a pointer grab: the drag lives inside the
    // program, so nothing dragged from elsewhere ever reaches a handler.
    source.form().surface()->grabMouse();
    QGuiApplication::setOverrideCursor(source.dragCursor());
}

bool Program::dragging() const
{
    return m_state->drag.has_value();
}

void Program::cancelDrag()
{
    if (!dragging())
        return;
    const Drag drag = *std::exchange(m_state->drag, std::nullopt);
    if (drag.grabber)
        drag.grabber->releaseMouse();
    QGuiApplication::restoreOverrideCursor();
}

void Program::endDrag(int globalX, int globalY)
{
    if (!dragging())
        return;
    const QPointer<ImageControl> dragged = m_state->drag->source;
    cancelDrag();
    if (!dragged || ended())
        return;

    // The drop goes to the control under the pointer, in whichever window
    // lies there; anywhere else it raises nothing.
    const QPoint global(globalX, globalY);
    Surface *surface = nullptr;
    for (QWidget *widget = QApplication::widgetAt(global); widget && !surface;
         widget = widget->parentWidget())
        surface = qobject_cast<Surface *>(widget);
    if (!surface || !canRun(surface->form()) || !canRun(dragged->form()))
        return;
    auto *target = qobject_cast<ImageControl *>(surface->controlAt(surface->mapFromGlobal(global)));
    if (target && target->design().onDragDrop)
        target->design().onDragDrop(surface->form(), *target, *dragged);
}

} // namespace tk
