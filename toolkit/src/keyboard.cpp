// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "keyboard.h"

#include "announcements.h"
#include "drag.h"
#include "image_control.h"
#include "surface.h"

#include <QFocusFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QMenuBar>
#include <QPainter>
#include <QProxyStyle>
#include <QWindow>

#include <limits>
#include <utility>

namespace tk {

namespace {

constexpr int kFrameMargin = 2; // pixels outside the control

// Qt's focus frame follows its control as it moves and resizes (a square
// fits itself to the token it receives); this one lies above the controls,
// as far outside as on every style, and draws a dotted rectangle.
class FrameStyle final : public QProxyStyle {
public:
    int pixelMetric(
        PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        if (metric == PM_FocusFrameHMargin || metric == PM_FocusFrameVMargin)
            return kFrameMargin;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
        QStyleHintReturn *returned) const override
    {
        if (hint == SH_FocusFrame_AboveWidget)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returned);
    }
};

class FocusFrame final : public QFocusFrame {
public:
    explicit FocusFrame(QWidget *parent)
        : QFocusFrame(parent)
        , m_style(new FrameStyle)
    {
        m_style->setParent(this);
        setStyle(m_style);
        setObjectName(QStringLiteral("focusFrame"));
        hide();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
    }

private:
    FrameStyle *m_style;
};

bool isActionKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

} // namespace

bool modifiedKey(const QKeyEvent &event)
{
    // AltGr, which some layouts have where others have the right Alt, is
    // taken as Alt.
    return event.modifiers()
        & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier | Qt::GroupSwitchModifier);
}

Keyboard::Keyboard(PartHost &window)
    : QObject(&window.widget())
    , m_window(window)
    , m_widget(window.widget())
{
    Surface *surface = window.surface();
    surface->arrangeFocus();
    m_frame = new FocusFrame(surface);
    // On the surface with the controls, above them; the surface lists for
    // screen readers its controls alone.
    m_icon = new QLabel(surface);
    m_icon->setObjectName(QStringLiteral("keyboardDragIcon"));
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->hide();
    m_widget.installEventFilter(this);
    m_menuBar = m_widget.findChild<QMenuBar *>(QString(), Qt::FindDirectChildrenOnly);
    if (m_menuBar)
        m_menuBar->installEventFilter(this);
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event)
{
    // The program's own Hide, which may come as Qt takes the window down,
    // only ends the drag (hidden()).
    const bool hiddenBySystem = event->type() == QEvent::Hide && event->spontaneous();
    if (watched == &m_widget && hiddenBySystem)
        cancel();
    if (watched != m_menuBar)
        return false;
    const auto reason = [event] { return static_cast<QFocusEvent *>(event)->reason(); };
    if (event->type() == QEvent::FocusIn && reason() == Qt::MenuBarFocusReason && dragging()) {
        // The menu bar now has the arrows and Enter; the token goes back,
        // and the focus with it once the menu bar gives the keyboard back.
        m_putBack = m_source;
        endDrag();
        notePutBack(*m_putBack);
    } else if (event->type() == QEvent::FocusOut && reason() != Qt::PopupFocusReason && m_putBack) {
        // The menu bar hands the focus back to the square it came from
        // right after this.
        QMetaObject::invokeMethod(
            this,
            [this] {
                const QPointer<ImageControl> token = std::exchange(m_putBack, nullptr);
                if (token && token->isEnabled() && !dragging()
                    && m_window.program().canRun(m_window))
                    token->setFocus(Qt::OtherFocusReason);
            },
            Qt::QueuedConnection);
    }
    return false;
}

void Keyboard::windowStateChanged(Qt::WindowState state)
{
    if (state == Qt::WindowMinimized)
        cancel();
}

bool Keyboard::keyPress(Control &control, const QKeyEvent &event)
{
    const int key = event.key();
    if (!isActionKey(key) && !isArrow(key) && key != Qt::Key_Escape)
        return false;
    if (modifiedKey(event))
        return false;
    FormHost &program = m_window.program();
    // Space, Enter and Escape act once for each press: what Qt takes for a
    // fresh press while the key is still held down is only its repeat. A
    // press that acts on nothing here holds the key down as well.
    const bool fresh = program.pressKey(key);
    program.noteKeyboardUse(m_window.id());
    showFrame(control);
    // A pointer drag under way owns the board until it ends.
    if (program.drag().active() || !program.canRun(m_window) || !fresh)
        return true;

    if (dragging()) {
        if (isArrow(key))
            step(key);
        else if (key == Qt::Key_Escape)
            cancel();
        else
            drop();
        return true;
    }
    // Escape on a secondary window is its close box, as on a dialog.
    if (key == Qt::Key_Escape && program.secondary(m_window.id())) {
        program.frameClose(m_window);
        return true;
    }
    if (!isActionKey(key))
        return false;
    control.activate();
    return true;
}

bool Keyboard::tab(Control &control)
{
    m_window.program().noteKeyboardUse(m_window.id());
    showFrame(control);
    // While a token is carried, the focus travels with it alone.
    return dragging();
}

void Keyboard::focusIn(Control &control)
{
    showFrame(control);
}

void Keyboard::focusOut()
{
    m_frame->setWidget(nullptr);
    m_frame->hide();
}

void Keyboard::shown()
{
    // Minimising is told by the window's own state: on Wayland the widget
    // never hears of it, as the compositor tells nothing back.
    if (QWindow *window = m_widget.windowHandle())
        connect(window, &QWindow::windowStateChanged, this, &Keyboard::windowStateChanged,
            Qt::UniqueConnection);
    // Qt's own choice of a first focus follows the order the controls were
    // made in; the window starts at the head of its focus order.
    if (m_widget.focusWidget())
        return;
    for (Control *control : m_window.surface()->focusOrder()) {
        if (control->isEnabled()) {
            control->setFocus(Qt::ActiveWindowFocusReason);
            break;
        }
    }
}

void Keyboard::hidden()
{
    endDrag();
}

ImageControl *Keyboard::dragged() const
{
    return m_source.data();
}

void Keyboard::pickUp(ImageControl &source)
{
    FormHost &program = m_window.program();
    if (dragging() || program.drag().active() || !program.canRun(m_window) || !source.draggable())
        return;
    if (!program.drag().mayPickUp(source))
        return;
    // The square nearest the middle of all the squares.
    const std::vector<ImageControl *> squares = m_window.surface()->dropTargets();
    QRect all;
    for (ImageControl *square : squares)
        all |= square->geometry();
    ImageControl *middle = nullptr;
    int best = std::numeric_limits<int>::max();
    for (ImageControl *square : squares) {
        const int distance = (square->geometry().center() - all.center()).manhattanLength();
        if (distance < best) {
            best = distance;
            middle = square;
        }
    }
    if (!middle)
        return;
    m_source = &source;
    const QPixmap icon = Picture::pixmap(source.design().dragIcon, m_widget.devicePixelRatioF());
    m_icon->setPixmap(icon);
    m_icon->resize(icon.deviceIndependentSize().toSize());
    notePickUp(*middle);
    moveTo(middle);
}

// The next square in the arrow's direction, among those that share the
// current square's row (or column); none at the edge.
void Keyboard::step(int key)
{
    if (!m_target)
        return;
    const QRect from = m_target->geometry();
    const bool across = key == Qt::Key_Left || key == Qt::Key_Right;
    const int sign = (key == Qt::Key_Right || key == Qt::Key_Down) ? 1 : -1;
    ImageControl *next = nullptr;
    int best = std::numeric_limits<int>::max();
    for (ImageControl *square : m_window.surface()->dropTargets()) {
        if (square == m_target)
            continue;
        const QPoint delta = square->geometry().center() - from.center();
        const int along = sign * (across ? delta.x() : delta.y());
        const int aside = std::abs(across ? delta.y() : delta.x());
        const int band = (across ? from.height() : from.width()) / 2;
        if (along > 0 && aside <= band && along < best) {
            best = along;
            next = square;
        }
    }
    if (next)
        moveTo(next);
    else
        noteEdge(*m_target);
}

void Keyboard::moveTo(ImageControl *target)
{
    m_target = target;
    m_icon->move(target->geometry().center() - m_icon->rect().center());
    m_icon->show();
    m_icon->raise();
    target->setFocus(Qt::OtherFocusReason);
}

void Keyboard::drop()
{
    const QPointer<ImageControl> source = m_source;
    const QPointer<ImageControl> target = m_target;
    endDrag();
    FormHost &program = m_window.program();
    if (!source)
        return;
    // The very drop a pointer makes.
    program.drop(target, *source);
    if (!program.canRun(m_window) || !source)
        return;

    // Back to the token sources: the one dragged if it may still move (the
    // square refused it), or else the one whose turn it now is.
    m_window.surface()->focusTokenSource(source);
    // The focus leaving the squares is the keyboard's motion off them over
    // the bare surface, where the pointer's motion runs the window's check.
    program.dispatch(m_window, m_window.design().onMouseMove);
}

void Keyboard::rescaled()
{
    if (m_source && m_icon->isVisible())
        m_icon->setPixmap(
            Picture::pixmap(m_source->design().dragIcon, m_widget.devicePixelRatioF()));
}

void Keyboard::cancel()
{
    const QPointer<ImageControl> source = m_source;
    endDrag();
    if (source)
        notePutBack(*source);
    if (source && source->isEnabled())
        source->setFocus(Qt::OtherFocusReason);
}

void Keyboard::endDrag()
{
    const bool carried = m_source != nullptr;
    m_source = nullptr;
    m_target = nullptr;
    m_icon->hide();
    if (carried)
        noteCarryEnded(m_window);
}

void Keyboard::showFrame(Control &control)
{
    if (!control.hasFocus() || !m_window.program().keyboardUsed(m_window.id())) {
        m_frame->hide();
        return;
    }
    m_frame->setWidget(&control);
    m_frame->show();
    if (m_icon->isVisible())
        m_icon->raise();
}

} // namespace tk
