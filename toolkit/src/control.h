// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include <QWidget>

namespace tk {

class PartHost;

// What every image and label has in common: where the design puts it, what
// it is to the keyboard and screen readers, and what Space or Enter does to
// it. Controls take no Qt mouse input of their own; the window's surface
// decides what the pointer is over.
class Control : public QWidget {
    Q_OBJECT
public:
    // What a control does, read from its design. The keyboard and screen
    // readers reach exactly the controls that do something.
    enum class Kind {
        Static, // shown or read, no more
        DragSource, // picked up and carried to a drop target
        DropTarget, // takes what is dropped on it
        Acting, // a click does something
    };

    Control(PartHost &host, QRect designBox, QWidget *parent);

    // The window the control lies in.
    PartHost &host() const { return m_host; }
    // The design's box in twips: the reading order goes by its top, then
    // its left.
    QRect designBox() const { return m_designBox; }
    virtual Kind kind() const = 0;
    bool takesFocus() const { return kind() != Kind::Static; }

protected:
    friend class Keyboard;

    // Space or Enter on the focused control, as a click on a button: once
    // for each press, however long the key is held.
    virtual void activate() { }

    // The keys go to the window's keyboard, which knows whether a token is
    // being carried.
    bool event(QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    PartHost &m_host;
    const QRect m_designBox;
};

} // namespace tk
