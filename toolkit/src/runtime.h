// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// The toolkit's side of the running program: the roster of windows, the
// window operations, and how events reach handlers. Only the toolkit, the
// roster and the tests see this header; window units see program.h.

#include "drag.h"
#include "form_host.h"

#include <QPointer>

#include <map>
#include <memory>
#include <set>
#include <vector>

namespace tk {

class Form;

class Runtime final : public FormHost {
public:
    // Needs the application object of the windowing library to exist.
    Runtime();
    ~Runtime();
    Runtime(const Runtime &) = delete;
    Runtime &operator=(const Runtime &) = delete;

    void add(WindowId id, const WindowDesign &design);
    // Loads `startup` and shows it.
    void start(WindowId startup);

    void Load(WindowId id) override;
    void Show(WindowId id) override;
    // A hide asked for by a running handler is done as the handler returns,
    // after any show it asked for: a window shown in place of another takes
    // the focus straight from it, and a screen reader, told at once of the
    // one going and the other coming, reads the new one out. Hidden first,
    // the window manager hands the focus to a third window meanwhile, and
    // Orca takes the new window, once it gets there, for one already heard.
    void Hide(WindowId id) override;
    // The window object itself is freed only once the running handler has
    // returned, so a handler may unload its own window and go on to its end.
    void Unload(WindowId id) override;
    void End() override;

    Window *window(WindowId id) const; // nullptr when not loaded
    bool ended() const override { return m_ended; }

    bool canRun(const PartHost &window) const override;
    void dispatch(PartHost &window, Handler handler) override;
    void frameClose(PartHost &window) override;
    // Escape on a secondary window does what its close box does.
    bool secondary(WindowId id) const override { return id != m_startup; }
    Drag &drag() override { return m_drag; }
    // The end of every drag, by pointer or keyboard: the target's DragDrop
    // runs with the dragged control, but only where that control may still
    // be dragged (enabled, its window loaded) and the target takes drops in
    // a loaded window. Anywhere else a drop raises nothing.
    void drop(Control *target, ImageControl &dragged) override;

    // Space, Enter and Escape act once for each press. False for a press of
    // one of them that is already down; it counts as down until its release
    // reaches any of the program's windows, or until the program loses the
    // keyboard to another.
    bool pressKey(int key) override;

    // Once a key has moved or used the focus in a window, that window shows
    // where the focus is, also after a reload; a mouse player never sees it.
    void noteKeyboardUse(WindowId id) override { m_keyboardUsed.insert(id); }
    bool keyboardUsed(WindowId id) const override { return m_keyboardUsed.count(id) != 0; }

private:
    // Watches every event of the application for keys and cancelled touches.
    class InputWatch;
    // The system took a touch away: Qt's made-up release where the finger
    // last lay is no player's, so it neither drops nor clicks.
    void touchCancelled();
    // On X11, another program may destroy a window of ours (xdotool
    // windowclose); Qt goes on taking the widget for shown, and would never
    // show it again.
    class LostWindows;
    // The native window of `lost` went: the window is closed as by its
    // close box, and unloaded if it is loaded still, so that the next Show
    // builds it afresh.
    void windowLost(WindowId id, const QPointer<Form> &lost);
    // Hands what `gone` had not yet told of its last move to the window
    // shown last, where that one is read out as it opens.
    void passOnNews(Form &gone);

    struct Entry {
        const WindowDesign *design = nullptr;
        QPointer<Form> form; // null while the window is not loaded
    };

    Form *form(WindowId id) const;
    // Every handler runs through here, so that the hides it asks for are
    // done as it returns.
    template <typename Call> void runHandler(Call &&call);

    std::map<WindowId, Entry> m_entries;
    std::vector<QPointer<Form>> m_retired; // unloaded, waiting to be freed
    Drag m_drag{*this};
    std::set<WindowId> m_keyboardUsed;
    std::set<int> m_keysDown;
    std::unique_ptr<InputWatch> m_inputWatch;
    std::unique_ptr<LostWindows> m_lostWindows;
    int m_handlersRunning = 0;
    std::vector<QPointer<Form>> m_hiding; // hides held until the handler returns
    QPointer<Form> m_lastShown;
    WindowId m_startup{};
    bool m_ended = false;
};

} // namespace tk
