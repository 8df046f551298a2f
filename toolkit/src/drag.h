// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "form_host.h"

#include <QPoint>
#include <QPointF>
#include <QPointer>

#include <memory>

class QEvent;
class QInputDevice;
class QObject;
class QWidget;

namespace tk {

class Control;
class ImageControl;

// The automatic drag of an image control: press, move and release, then the
// drop raised on the control under the pointer. The drag lives inside the
// program, so nothing dragged from elsewhere ever reaches a handler. A drag
// whose release cannot come any more (Escape, a menu opening, its window
// hidden, minimised or deactivated, the button found up, a fresh press)
// ends as a drop on nothing would.
class Drag {
public:
    // The program owns the drag, so the drag knows it only as its host.
    explicit Drag(FormHost &host);
    ~Drag();
    Drag(const Drag &) = delete;
    Drag &operator=(const Drag &) = delete;

    bool active() const { return m_active; }
    ImageControl *source() const;
    // A token source about to be picked up, by the pointer, a finger or the
    // keyboard: its window's motion check runs first, as if the pointer had
    // crossed the bare surface on its way there, which a pointer that jumps
    // never does. False when the source may not be dragged after all: the
    // check ended the game, or the source is no longer draggable.
    bool mayPickUp(ImageControl &source);
    // `surface` is the client area the source lies on, pressed to begin by
    // `device`, a mouse or a finger.
    void begin(ImageControl &source, QWidget &surface, const QInputDevice *device);
    // Ends the drag at a release that reached `surface` on device pixel
    // `pixel` of its window, with the pointer at `global` on the screen.
    // Only the device that began the drag ends it: a finger lifted while the
    // mouse carries a token (or the other way round) drops nothing.
    void drop(QWidget &surface, QPoint pixel, QPointF global, const QInputDevice *device);
    // Ends the drag without a drop.
    void cancel();
    // Cancels a drag that began in `window`, which is going away.
    void forget(const PartHost &window);

private:
    class Watch;
    // Sees every event of the application while a drag is under way, for
    // what takes its release away.
    bool watch(QObject *watched, QEvent *event);

    FormHost &m_host;
    // Whether the platform tells where windows lie on the screen and how
    // they stack; asked once.
    const bool m_windowsPlaced;
    bool m_active = false;
    QPointer<ImageControl> m_source;
    QPointer<QWidget> m_grabber;
    QPointer<const QInputDevice> m_device;
    std::unique_ptr<QObject> m_watch;
};

} // namespace tk
