// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "control.h"

#include "convert.h"
#include "keyboard.h"
#include "part_host.h"

#include <QFocusEvent>
#include <QKeyEvent>

namespace tk {

Control::Control(PartHost &host, QRect designBox, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
    , m_designBox(designBox)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toPixels(designBox.left(), designBox.top(), designBox.width(), designBox.height()));
    // Tab only: a click never moves the focus, so the mouse sees no change
    // at all. A control that does nothing takes no focus.
    setFocusPolicy(Qt::NoFocus);
}

void Control::keyPressEvent(QKeyEvent *event)
{
    if (!m_host.keyboard().keyPress(*this, *event))
        QWidget::keyPressEvent(event);
}

bool Control::event(QEvent *event)
{
    // Tab moves the focus before any key handler sees it.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
            && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
            && m_host.keyboard().tab(*this))
            return true;
    }
    return QWidget::event(event);
}

void Control::focusInEvent(QFocusEvent *event)
{
    QWidget::focusInEvent(event);
    m_host.keyboard().focusIn(*this);
}

void Control::focusOutEvent(QFocusEvent *event)
{
    QWidget::focusOutEvent(event);
    m_host.keyboard().focusOut();
}

} // namespace tk
