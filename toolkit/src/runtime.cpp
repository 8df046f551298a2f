// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "runtime.h"

#include "accessibility.h"
#include "announcements.h"
#include "form.h"
#include "image_control.h"
#include "label_control.h"
#include "surface.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenuBar>
#include <QProxyStyle>

#include <algorithm>
#include <deque>
#include <map>
#include <utility>

#ifdef Q_OS_WIN
#include <qt_windows.h>
#endif
#ifdef TARNWICK_XCB
#include <xcb/xcb.h>
#endif

namespace tk {

namespace {

// Space, Enter and Escape act once for each press, however long they are
// held: each may take away the window it acted in, and its repeats must not
// act again in the window that comes up instead.
bool actsOncePerPress(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter
        || key == Qt::Key_Escape;
}

} // namespace

// Sees a key's release wherever it goes: to the window that took the press,
// even where that window has been hidden since, or to another of ours.
// Presses that reach a control are counted by its window's keyboard. Sees
// too a touch that the system cancels, whichever window it was over.
class Runtime::InputWatch final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit InputWatch(Runtime &runtime)
        : m_runtime(runtime)
        , m_serverRepeats(QGuiApplication::platformName() == QLatin1String("xcb"))
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        std::set<int> &down = m_runtime.m_keysDown;
        if (event->type() == QEvent::KeyPress) {
            // Held, though no control counts this press: one that went to a
            // menu or to a window rather than one of its controls, whose
            // repeats a control it brought up must not take for fresh
            // presses; or a repeat, marked as one or not. A key held while
            // another program had the keyboard comes back as repeats alone,
            // its first press long forgotten (see below).
            const auto &press = *static_cast<QKeyEvent *>(event);
            if (!actsOncePerPress(press.key()))
                return false;
            if (watched->isWindowType() && !press.isAutoRepeat() && pressedAgain(press))
                down.erase(press.key());
            const bool uncounted = watched->isWidgetType() && !qobject_cast<Control *>(watched);
            // Asked once for each press, as it reaches its window first.
            const bool systemSaysHeld = watched->isWindowType() && systemRepeat(press);
            if (uncounted || press.isAutoRepeat() || systemSaysHeld)
                down.insert(press.key());
        } else if (event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!key->isAutoRepeat()) {
                down.erase(key->key());
                m_released = {key->key(), key->timestamp()};
            }
        } else if (event->type() == QEvent::ApplicationStateChange
            && QGuiApplication::applicationState() != Qt::ApplicationActive) {
            // A key released while another program has the keyboard never
            // reaches us.
            down.clear();
        } else if (event->type() == QEvent::TouchCancel) {
            m_runtime.touchCancelled();
        }
        return false;
    }

    // Windows says in each key-down message whether the key was down
    // already, but Qt marks a repeat only where it saw the key go down
    // itself: a key held while another program had the keyboard comes back
    // as fresh presses. Qt may take in several messages before it passes
    // their presses on, so each waits here, in order, for its press; a
    // key-down that Qt keeps to itself (Alt+Space opens the system menu)
    // brings none, and its key's release clears it.
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
#ifdef TARNWICK_XCB
        if (type == "xcb_generic_event_t") {
            noteServerKey(*static_cast<const xcb_generic_event_t *>(message));
            return false;
        }
#endif
#ifdef Q_OS_WIN
        const auto &msg = *static_cast<const MSG *>(message);
        if (type != "windows_generic_MSG"
            || (msg.wParam != VK_SPACE && msg.wParam != VK_RETURN && msg.wParam != VK_ESCAPE))
            return false;
        const auto key = quint32(msg.wParam);
        if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
            if (m_keyDowns.size() == 16)
                m_keyDowns.pop_front();
            m_keyDowns.emplace_back(key, (msg.lParam & (1 << 30)) != 0);
        } else if (msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) {
            std::erase_if(m_keyDowns, [key](const auto &down) { return down.first == key; });
        }
#endif
        Q_UNUSED(type);
        Q_UNUSED(message);
        return false;
    }

private:
    // A screen reader's bridge in Qt holds back every key to ask the
    // screen reader first, and delivers again later, to the window that
    // took it, only what the screen reader lets through: with no time, and
    // not at all once that window is gone (a press that unloads its own
    // window loses its release). The X server's own key events reach us
    // before that, in the order of the player's presses, so a press
    // delivered here is the how-manieth press of its key code, and a key
    // held down since an earlier press has come up in between when this
    // one is a later press.
#ifdef TARNWICK_XCB
    void noteServerKey(const xcb_generic_event_t &event)
    {
        const auto kind = event.response_type & ~0x80;
        if (kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE)
            return;
        const auto &key = reinterpret_cast<const xcb_key_press_event_t &>(event);
        ServerKey &server = m_serverKeys[key.detail];
        if (kind == XCB_KEY_RELEASE) {
            server.releasedAt = key.time;
        } else if (key.time != server.releasedAt) {
            ++server.presses; // not the server's repeat, released and pressed at once
        }
    }
#endif

    bool pressedAgain(const QKeyEvent &press)
    {
        const auto server = m_serverKeys.find(press.nativeScanCode());
        if (server == m_serverKeys.end())
            return false;
        ServerKey &key = server->second;
        key.delivered = std::min(key.delivered + 1, key.presses);
        const auto [held, inserted] = m_heldSince.try_emplace(press.key(), key.delivered);
        const bool again = !inserted && key.delivered > held->second;
        held->second = key.delivered;
        return again;
    }

    // Whether the system marks this press as a held key's repeat, where Qt
    // need not have. An X server repeats a held key as a release and a press
    // stamped with the same server time. Keys passed on by another program,
    // as a screen reader passes on the keys it does not take, come with no
    // time at all and no native key: those say nothing of how long a key
    // was held.
    bool systemRepeat(const QKeyEvent &press)
    {
        if (m_serverRepeats)
            return press.timestamp() != 0
                && m_released == std::pair{press.key(), press.timestamp()};
        const quint32 key = press.nativeVirtualKey();
        while (key != 0 && !m_keyDowns.empty()) {
            const auto [down, repeat] = m_keyDowns.front();
            m_keyDowns.pop_front();
            if (down == key)
                return repeat;
        }
        return false;
    }

    Runtime &m_runtime;
    // Elsewhere the system or Qt marks the repeats itself; synthetic events
    // may share a time.
    const bool m_serverRepeats;
    // The last release of a key and its time, as the system stamped it.
    std::pair<int, quint64> m_released{0, 0};
    // Windows: the key-down messages of keys that act once per press, with
    // whether each key was down already, until their presses arrive.
    std::deque<std::pair<quint32, bool>> m_keyDowns;
    // X: for each key code, its presses as the server sent them, how many
    // of those have reached a window here, and when it last came up.
    struct ServerKey {
        quint64 presses = 0;
        quint64 delivered = 0;
        quint32 releasedAt = 0;
    };
    std::map<quint32, ServerKey> m_serverKeys;
    // For each key that acts once per press: which of its presses came last.
    std::map<int, quint64> m_heldSince;
};

// Reads the X server's news of our windows through Qt's X11 connection:
// a DestroyNotify for a window of ours that Qt did not destroy itself.
class Runtime::LostWindows final : public QAbstractNativeEventFilter {
public:
    explicit LostWindows(Runtime &runtime)
        : m_runtime(runtime)
    {
    }

    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
#ifdef TARNWICK_XCB
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto *destroyed = static_cast<const xcb_destroy_notify_event_t *>(message);
        for (const auto &[id, entry] : m_runtime.m_entries) {
            Form *form = entry.form;
            // Only a window that has its native one already: asking any
            // other for its id would make one.
            if (form && form->windowHandle() && form->internalWinId() == destroyed->window) {
                // Qt is in the middle of reading the server's events.
                QMetaObject::invokeMethod(
                    qApp,
                    [runtime = &m_runtime, id = id, lost = QPointer<Form>(form)] {
                        runtime->windowLost(id, lost);
                    },
                    Qt::QueuedConnection);
            }
        }
#else
        Q_UNUSED(type);
        Q_UNUSED(message);
#endif
        return false;
    }

private:
    Runtime &m_runtime;
};

namespace {

// The application's own style, but without the icon of a menu bar's
// overflow button: every menu bar builds it at once, and reading it probes
// every picture format Qt knows, each a plugin to load, for a button that
// never shows, since every menu of the designs fits its fixed window.
class QuietStyle final : public QProxyStyle {
public:
    QIcon standardIcon(
        StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
    {
        if (which == SP_ToolBarHorizontalExtensionButton && qobject_cast<const QMenuBar *>(widget))
            return {};
        return QProxyStyle::standardIcon(which, option, widget);
    }
};

} // namespace

Runtime::Runtime()
{
    if (!dynamic_cast<QuietStyle *>(QApplication::style()))
        QApplication::setStyle(new QuietStyle); // the application owns it
    // The program ends through End alone, never because its last visible
    // window went away.
    QGuiApplication::setQuitOnLastWindowClosed(false);
    installAccessibility();
    LabelControl::addShippedFaces();
    m_inputWatch = std::make_unique<InputWatch>(*this);
    qApp->installEventFilter(m_inputWatch.get());
    qApp->installNativeEventFilter(m_inputWatch.get());
    m_lostWindows = std::make_unique<LostWindows>(*this);
    qApp->installNativeEventFilter(m_lostWindows.get());
}

Runtime::~Runtime()
{
    qApp->removeNativeEventFilter(m_lostWindows.get());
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

bool Runtime::canRun(const PartHost &window) const
{
    return !m_ended && !window.retired();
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
    fresh->startTimers();
    dispatch(*fresh, entry.design->onLoad);
}

void Runtime::Show(WindowId id)
{
    Load(id);
    Form *shown = m_ended ? nullptr : form(id);
    if (!shown)
        return;
    std::erase(m_hiding, shown);
    clearLead(*shown);
    m_lastShown = shown;
    shown->showInFront();
}

void Runtime::Hide(WindowId id)
{
    Form *hidden = form(id);
    if (!hidden)
        return;
    if (m_handlersRunning > 0) {
        if (std::find(m_hiding.begin(), m_hiding.end(), hidden) == m_hiding.end())
            m_hiding.emplace_back(hidden);
        return;
    }
    hidden->hide();
}

void Runtime::Unload(WindowId id)
{
    Form *gone = form(id);
    if (!gone)
        return;
    m_entries.at(id).form = nullptr;
    passOnNews(*gone);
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

template <typename Call> void Runtime::runHandler(Call &&call)
{
    ++m_handlersRunning;
    call();
    if (--m_handlersRunning > 0)
        return;
    const std::vector<QPointer<Form>> hiding = std::exchange(m_hiding, {});
    for (const QPointer<Form> &hidden : hiding) {
        if (hidden)
            hidden->hide();
    }
}

void Runtime::windowLost(WindowId id, const QPointer<Form> &lost)
{
    if (!lost || form(id) != lost || !canRun(*lost))
        return;
    // As its close box would: a result window brings back the board, the
    // board ends the game. A window its close only hides is unloaded too,
    // since it cannot be shown again.
    if (lost->isVisible())
        frameClose(*lost);
    if (form(id) == lost)
        Unload(id);
}

void Runtime::passOnNews(Form &gone)
{
    Form *shown = m_lastShown;
    if (shown && shown != &gone && shown->isVisible() && shown->design().tells)
        tk::passOnNews(gone, *shown);
}

void Runtime::touchCancelled()
{
    m_drag.cancel();
    for (auto &[id, entry] : m_entries) {
        if (entry.form)
            entry.form->surface()->forgetPress();
    }
}

bool Runtime::pressKey(int key)
{
    return !actsOncePerPress(key) || m_keysDown.insert(key).second;
}

void Runtime::dispatch(PartHost &window, Handler handler)
{
    if (handler && canRun(window))
        runHandler([&] { handler(window); });
}

void Runtime::drop(Control *target, ImageControl &dragged)
{
    if (!dragged.draggable() || !canRun(dragged.host()))
        return;
    auto *square = qobject_cast<ImageControl *>(target);
    if (!square || square->kind() != Control::Kind::DropTarget || !canRun(square->host()))
        return;
    PartHost &window = dragged.host();
    const QPointer<QWidget> focus = window.widget().focusWidget();
    noteDrop(square, dragged);
    runHandler([&] { square->design().onDragDrop(square->host(), *square, dragged); });
    // Qt moves the focus off a token source that is disabled down the Tab
    // chain, typically to a square; it goes to the one whose turn it is.
    auto *source = qobject_cast<ImageControl *>(focus.data());
    if (source && source->kind() == Control::Kind::DragSource && !source->isEnabled()
        && canRun(window))
        window.surface()->focusTokenSource();
}

void Runtime::frameClose(PartHost &window)
{
    if (!canRun(window))
        return;
    if (Handler handler = window.design().onFrameClose)
        dispatch(window, handler);
    else
        Unload(window.id());
}

} // namespace tk
