// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QPoint>
#include <QPointer>

namespace tk {

class Form;
class ImageControl;
class Runtime;
class Surface;

// The automatic drag of an image control: press, move and release, then the
// drop raised on the control under the pointer. The drag lives inside the
// program, so nothing dragged from elsewhere ever reaches a handler.
class Drag {
public:
    explicit Drag(Runtime &runtime);
    ~Drag();
    Drag(const Drag &) = delete;
    Drag &operator=(const Drag &) = delete;

    bool active() const { return m_active; }
    void begin(ImageControl &source);
    // Ends the drag at a release that reached `surface` at `pos`, in the
    // surface's own coordinates, with the pointer at `global` on the screen.
    void drop(Surface &surface, QPoint pos, QPoint global);
    // Ends the drag without a drop.
    void cancel();
    // Cancels a drag that began in `form`, which is going away.
    void forget(const Form &form);

private:
    Runtime &m_runtime;
    // Whether the platform tells where windows lie on the screen and how
    // they stack; asked once.
    const bool m_windowsPlaced;
    bool m_active = false;
    QPointer<ImageControl> m_source;
    QPointer<Surface> m_grabber;
};

} // namespace tk
