// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QKeyEvent;
class QLabel;

namespace tk {

class Control;
class Form;
class ImageControl;

// A window's keyboard: Space and Enter on its controls, the keyboard drag
// of a token from its source to a square, the first focus, and the focus
// rectangle, shown only once a key has moved or used the focus in that
// window. Pointer input never goes through here.
class Keyboard final : public QObject {
    Q_OBJECT
public:
    explicit Keyboard(Form &form);

    // From the focused control. True where the key was used.
    bool keyPress(Control &control, const QKeyEvent &event);
    // Tab or Shift+Tab on `control`; true where it must not move the focus.
    bool tab(Control &control);
    void focusIn(Control &control);
    void focusOut();
    // The window was shown or hidden.
    void shown();
    void hidden();

    // Begins a keyboard drag of `source`: its drag icon stands on the
    // middle square, and the focus with it.
    void pickUp(ImageControl &source);
    // Ends a keyboard drag unplaced, the focus back on its token source.
    void cancel();
    // The token source of the keyboard drag under way; nullptr when none.
    ImageControl *dragged() const;
    bool dragging() const { return dragged() != nullptr; }

protected:
    // Minimised, or hidden by the window system: a token carried from the
    // keyboard goes back, as with Escape.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void step(int key);
    void moveTo(ImageControl *target);
    void drop();
    void endDrag();
    void showFrame(Control &control);

    Form &m_form;
    QFocusFrame *m_frame = nullptr;
    QLabel *m_icon = nullptr;
    QPointer<ImageControl> m_source;
    QPointer<ImageControl> m_target;
};

} // namespace tk
