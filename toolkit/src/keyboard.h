// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/design.h"

#include <QObject>
#include <QPointer>
#include <QRect>

#include <memory>
#include <vector>

class QKeyEvent;
class QLabel;
class QWidget;

namespace tk {

class Form;
class ImageControl;
class LabelControl;
class Runtime;
class Surface;

// What a control does, read from its design: the keyboard and screen
// readers reach exactly the controls that act.
bool isDragSource(const ImageControl &image);
bool isDropTarget(const ImageControl &image);
bool acts(const LabelControl &label);

// Space and Enter act once per physical press: from here on, a further press
// of one while it is held is dropped before any window sees it, whether or
// not Qt flags it as a repeat (on X11 it cannot always tell). Forgotten when
// the application loses the keyboard, whose releases then go elsewhere.
std::unique_ptr<QObject> latchActionKeys();

// The window's images and labels in reading order: by top, then by left.
std::vector<QWidget *> readingOrder(const Surface &surface);
// The order Tab walks: what can be picked up, then where it can go, then
// the labels that act; each group in reading order.
std::vector<QWidget *> focusOrder(const Surface &surface);

// A window's keyboard: the focus order, Space and Enter as the click of an
// acting label, the keyboard drag of a token from its source to a square,
// and the focus rectangle, shown only once a key has moved or used the
// focus in that window. Pointer input never goes through here.
class Keyboard final : public QObject {
    Q_OBJECT
public:
    explicit Keyboard(Form &form);

    // The token source of the keyboard drag under way; nullptr when none.
    ImageControl *dragged() const;
    bool dragging() const { return dragged() != nullptr; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool keyPress(QWidget *control, QKeyEvent *event);
    // Begins a keyboard drag of `source`: its drag icon stands on the
    // middle square, and the focus with it.
    void pickUp(ImageControl &source);
    void step(int key);
    void moveTo(ImageControl *target);
    void drop();
    void cancel();
    void endDrag();
    void placeFrame(QWidget *control);
    QRect onWindow(const QRect &onSurface) const;

    // The window's own events keep coming while Qt takes it down, after the
    // Form part is gone: what they need is kept here as plain widgets.
    Form &m_form; // for the handlers only
    QWidget *const m_window;
    QWidget *const m_surface;
    Runtime &m_runtime;
    const WindowId m_id;
    std::vector<QWidget *> m_order;
    QWidget *m_frame = nullptr;
    QLabel *m_icon = nullptr;
    QPointer<ImageControl> m_source;
    QPointer<ImageControl> m_target;
    // Where the focus was as the pointer's last release reached the window,
    // and whether Qt has since moved it off a token source that the drop
    // disabled.
    QPointer<QWidget> m_focusBeforeDrop;
    bool m_focusPushedOff = false;
};

} // namespace tk
