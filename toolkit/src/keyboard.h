// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "part_host.h"

#include <QObject>
#include <QPointer>

class QFocusFrame;
class QKeyEvent;
class QLabel;

namespace tk {

// Whether Ctrl, Alt, AltGr or the logo key is held with the key: Space,
// Enter and Escape then do nothing, neither on a control nor to a drag.
bool modifiedKey(const QKeyEvent &event);

// A window's keyboard: Space and Enter on its controls, the keyboard drag
// of a token from its source to a square, the first focus, and the focus
// rectangle, shown only once a key has moved or used the focus in that
// window. Pointer input never goes through here.
class Keyboard final : public QObject {
    Q_OBJECT
public:
    explicit Keyboard(PartHost &window);

    // From the focused control. True where the key was used.
    bool keyPress(Control &control, const QKeyEvent &event);
    // Tab or Shift+Tab on `control`; true where it must not move the focus.
    bool tab(Control &control);
    void focusIn(Control &control);
    void focusOut();
    // The window was shown or hidden.
    void shown();
    void hidden();
    // The window's scale changed: a token in the air stays where it is,
    // drawn in the picture that fits the new scale.
    void rescaled();

    // Begins a keyboard drag of `source`: its drag icon stands on the
    // middle square, and the focus with it.
    void pickUp(ImageControl &source);
    // Ends a keyboard drag unplaced, the focus back on its token source.
    void cancel();
    // The token source of the keyboard drag under way; nullptr when none.
    ImageControl *dragged() const;
    bool dragging() const { return dragged() != nullptr; }

protected:
    // Hidden by the window system, or minimised (windowStateChanged): a
    // token carried from the keyboard goes back, as with Escape. So it does
    // when the menu bar takes the keyboard (a lone Alt press), and the
    // focus comes back to the token when the menu bar lets it go.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void windowStateChanged(Qt::WindowState state);
    void step(int key);
    void moveTo(ImageControl *target);
    void drop();
    void endDrag();
    void showFrame(Control &control);

    PartHost &m_window;
    // The window's own widget. Its events come here until it goes itself,
    // after the rest of the window, so the filter asks it alone.
    QWidget &m_widget;
    QWidget *m_menuBar = nullptr;
    QFocusFrame *m_frame = nullptr;
    QLabel *m_icon = nullptr;
    QPointer<ImageControl> m_source;
    QPointer<ImageControl> m_target;
    // The token put back as the menu bar took the keyboard, until the
    // focus is back on it.
    QPointer<ImageControl> m_putBack;
};

} // namespace tk
