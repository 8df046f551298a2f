// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "toolkit.h"

#include <memory>

namespace tk {

class Form;
class ImageControl;

// The running program: the roster of windows and the window operations.
// Each window exists at most once; handlers reach it by its id.
class Program {
public:
    // Needs the application object of the windowing library to exist.
    Program();
    ~Program();
    Program(const Program &) = delete;
    Program &operator=(const Program &) = delete;

    void add(WindowId id, const WindowDesign &design);

    // Loads `startup` and shows it.
    void start(WindowId startup);

    // Builds the window hidden at its design values and runs its Load
    // handler; a loaded window is left as it is.
    void Load(WindowId id);
    // Loads first when needed, then makes the window visible, active and in
    // front. Always modeless.
    void Show(WindowId id);
    void Hide(WindowId id);
    // Drops the window and every value set at run time. The window object
    // itself is freed only once the running handler has returned, so a
    // handler may unload its own window and go on to its end.
    void Unload(WindowId id);
    // Ends the program at once: every window vanishes, and no handler or
    // timer tick runs after it.
    void End();

    Window *window(WindowId id) const; // nullptr when not loaded
    bool ended() const;

    // The toolkit's own event plumbing.
    void raise(Form &form, Handler handler);
    void frameClose(Form &form);
    void beginDrag(ImageControl &source);
    bool dragging() const;
    void endDrag(int globalX, int globalY);

private:
    struct State;
    Form *form(WindowId id) const;
    bool canRun(const Form &form) const;
    void cancelDrag();

    std::unique_ptr<State> m_state;
};

} // namespace tk
