// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "runtime.h"

#include "accessibility.h"
#include "form.h"
#include "keyboard.h"
#include "label_control.h"

#include <QGuiApplication>

#include <algorithm>

namespace tk {

Runtime::Runtime()
{
    // The program ends through End alone, never because its last visible
    // window went away.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
    LabelControl::addShippedFaces();
    m_heldKeys = latchActionKeys();
}

Runtime::~Runtime()
{
    m_drag.cancel();
    // Windows unloaded during the last handlers may still wait for the event
    // loop that would have freed them.
    for (auto &[id, entry] : m_entries)
        delete entry.form;
    for (const QPointer<Form> &form : m_retired)
        delete form;
}

void Runtime::add(WindowId id, const WindowDesign &design)
{
    m_entries[id] = Entry{&design, nullptr};
}

void Runtime::start(WindowId startup)
{
    m_startup = startup;
    Load(startup);
    Show(startup);
}

Form *Runtime::form(WindowId id) const
{
    auto found = m_entries.find(id);
    Q_ASSERT_X(found != m_entries.end(), "tk::Runtime", "window not in the roster");
    return found == m_entries.end() ? nullptr : found->second.form.data();
}

Window *Runtime::window(WindowId id) const
{
    return form(id);
}

bool Runtime::canRun(const Form &form) const
{
    return !m_ended && !form.retired();
}

void Runtime::Load(WindowId id)
{
    if (m_ended || form(id))
        return;
    Entry &entry = m_entries.at(id);
    auto *fresh = new Form(*this, id, *entry.design);
    // Registered before its Load handler runs, so that the handler and
    // anything it loads find the window loaded.
    entry.form = fresh;
    new Keyboard(*fresh); // owned by the window
    fresh->startTimers();
    dispatch(*fresh, entry.design->onLoad);
}

void Runtime::Show(WindowId id)
{
    Load(id);
    if (Form *shown = m_ended ? nullptr : form(id))
        shown->showInFront();
}

void Runtime::Hide(WindowId id)
{
    if (Form *hidden = form(id))
        hidden->hide();
}

void Runtime::Unload(WindowId id)
{
    Form *gone = form(id);
    if (!gone)
        return;
    m_entries.at(id).form = nullptr;
    m_drag.forget(*gone);
    gone->retire();
    std::erase(m_retired, nullptr);
    m_retired.push_back(gone);
}

void Runtime::End()
{
    if (m_ended)
        return;
    m_ended = true;
    m_drag.cancel();
    for (auto &[id, entry] : m_entries) {
        if (entry.form) {
            entry.form->retire();
            m_retired.push_back(entry.form);
            entry.form = nullptr;
        }
    }
    QCoreApplication::exit(0);
}

void Runtime::dispatch(Form &form, Handler handler)
{
    if (handler && canRun(form))
        handler(form);
}

void Runtime::frameClose(Form &form)
{
    if (!canRun(form))
        return;
    if (Handler handler = form.design().onFrameClose)
        handler(form);
    else
        Unload(form.id());
}

} // namespace tk
