// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "keyboard.h"

#include "drag.h"
#include "form.h"
#include "image_control.h"
#include "label_control.h"
#include "runtime.h"
#include "surface.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>

#include <algorithm>
#include <limits>
#include <set>

namespace tk {

namespace {

// A dotted rectangle just outside the focused control. A sibling drawn
// over the controls, so that the controls paint as they always do.
class FocusFrame final : public QWidget {
public:
    explicit FocusFrame(QWidget *parent)
        : QWidget(parent)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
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
};

constexpr int kFrameMargin = 2; // pixels outside the control

struct Place {
    int top;
    int left;
};

Place placeOf(const QWidget *control)
{
    if (const auto *image = qobject_cast<const ImageControl *>(control))
        return {image->design().top, image->design().left};
    const auto &design = static_cast<const LabelControl *>(control)->design();
    return {design.top, design.left};
}

void sortByReading(std::vector<QWidget *> &controls)
{
    std::stable_sort(controls.begin(), controls.end(), [](QWidget *a, QWidget *b) {
        const Place pa = placeOf(a);
        const Place pb = placeOf(b);
        return pa.top != pb.top ? pa.top < pb.top : pa.left < pb.left;
    });
}

bool isActionKey(int key)
{
    return key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool isArrow(int key)
{
    return key == Qt::Key_Left || key == Qt::Key_Right || key == Qt::Key_Up || key == Qt::Key_Down;
}

bool isTab(int key)
{
    return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

bool isEnabledSource(QObject *object)
{
    auto *image = qobject_cast<ImageControl *>(object);
    return image && image->design().dragMode == DragMode::Automatic && image->isEnabled();
}

// See latchActionKeys. Keys reach a window before any of its widgets, so
// the latch watches windows alone and sees each key event once.
class ActionKeyLatch final : public QObject {
public:
    ActionKeyLatch() { qApp->installEventFilter(this); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            if (!watched->isWindowType() || !isActionKey(key->key()))
                return false;
            if (event->type() == QEvent::KeyRelease) {
                if (!key->isAutoRepeat())
                    m_held.erase(key->key());
                return false;
            }
            return !m_held.insert(key->key()).second || key->isAutoRepeat();
        }
        case QEvent::ApplicationStateChange:
            if (QGuiApplication::applicationState() != Qt::ApplicationActive)
                m_held.clear();
            return false;
        default:
            return false;
        }
    }

private:
    // A key's repeats and its release go to whichever window has the
    // keyboard by then, which need not be the one its press went to.
    std::set<int> m_held;
};

} // namespace

std::unique_ptr<QObject> latchActionKeys()
{
    return std::make_unique<ActionKeyLatch>();
}

bool isDragSource(const ImageControl &image)
{
    return image.design().dragMode == DragMode::Automatic;
}

bool isDropTarget(const ImageControl &image)
{
    return image.design().onDragDrop != nullptr;
}

bool acts(const LabelControl &label)
{
    return label.design().onClick != nullptr;
}

std::vector<QWidget *> readingOrder(const Surface &surface)
{
    std::vector<QWidget *> controls;
    for (QObject *child : surface.children()) {
        if (qobject_cast<ImageControl *>(child) || qobject_cast<LabelControl *>(child))
            controls.push_back(static_cast<QWidget *>(child));
    }
    sortByReading(controls);
    return controls;
}

std::vector<QWidget *> focusOrder(const Surface &surface)
{
    std::vector<QWidget *> sources;
    std::vector<QWidget *> targets;
    std::vector<QWidget *> labels;
    for (QWidget *control : readingOrder(surface)) {
        if (auto *image = qobject_cast<ImageControl *>(control)) {
            if (isDragSource(*image))
                sources.push_back(image);
            else if (isDropTarget(*image))
                targets.push_back(image);
        } else if (acts(*static_cast<LabelControl *>(control))) {
            labels.push_back(control);
        }
    }
    sources.insert(sources.end(), targets.begin(), targets.end());
    sources.insert(sources.end(), labels.begin(), labels.end());
    return sources;
}

Keyboard::Keyboard(Form &form)
    : QObject(&form)
    , m_form(form)
    , m_window(&form)
    , m_surface(form.surface())
    , m_runtime(form.runtime())
    , m_id(form.id())
    , m_order(focusOrder(*form.surface()))
{
    QWidget *previous = nullptr;
    for (QWidget *control : m_order) {
        // Tab only: a click never moves the focus, so the mouse sees no
        // change at all.
        control->setFocusPolicy(Qt::TabFocus);
        control->installEventFilter(this);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
    form.surface()->installEventFilter(this);
    form.installEventFilter(this);

    // Both lie over the client area but belong to the window, so that the
    // surface holds the design's controls alone.
    m_frame = new FocusFrame(&form);
    m_icon = new QLabel(&form);
    m_icon->setObjectName(QStringLiteral("keyboardDragIcon"));
    m_icon->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_icon->hide();
}

bool Keyboard::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (watched != m_window && watched != m_surface)
            return keyPress(static_cast<QWidget *>(watched), static_cast<QKeyEvent *>(event));
        // What no control took: Escape on a secondary window is its close
        // box.
        if (watched == m_window && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape
            && static_cast<QKeyEvent *>(event)->modifiers() == Qt::NoModifier
            && m_runtime.secondary(m_id)) {
            m_runtime.frameClose(m_form);
            return true;
        }
        break;
    case QEvent::FocusIn:
        if (watched != m_window && watched != m_surface)
            placeFrame(static_cast<QWidget *>(watched));
        break;
    case QEvent::FocusOut:
        if (watched != m_window && watched != m_surface)
            m_frame->hide();
        break;
    case QEvent::MouseButtonRelease:
        // A release may drop a token, which disables the token source that
        // may have the focus; Qt then moves the focus down the Tab chain,
        // to a square, with no event at all where the window is inactive.
        if (watched == m_surface) {
            m_focusBeforeDrop = m_window->focusWidget();
            m_focusPushedOff = false;
        }
        break;
    case QEvent::EnabledChange:
        // The token source whose turn it now is takes the focus that Qt
        // pushed off the one just disabled.
        if (auto *image = qobject_cast<ImageControl *>(watched); image && isDragSource(*image)) {
            if (!image->isEnabled() && image == m_focusBeforeDrop
                && !isEnabledSource(m_window->focusWidget())) {
                m_focusPushedOff = true;
            } else if (image->isEnabled() && m_focusPushedOff) {
                m_focusPushedOff = false;
                image->setFocus(Qt::OtherFocusReason);
            }
        }
        break;
    case QEvent::Resize:
    case QEvent::Move:
        // A square fits itself to the token it receives.
        if (watched == QApplication::focusWidget())
            placeFrame(static_cast<QWidget *>(watched));
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // The pointer takes over: a keyboard drag in the air ends unplaced,
        // at any press, the second of a double-click included.
        if (watched == m_surface)
            cancel();
        break;
    case QEvent::WindowStateChange:
        if (watched == m_window && m_window->isMinimized())
            cancel();
        break;
    case QEvent::Show:
        // Qt's own choice of a first focus follows the order the controls
        // were made in; the window starts at the head of its focus order.
        if (watched == m_window && !m_window->focusWidget()) {
            for (QWidget *control : m_order) {
                if (control->isEnabled()) {
                    control->setFocus(Qt::ActiveWindowFocusReason);
                    break;
                }
            }
        }
        break;
    case QEvent::Hide:
        // The window system hiding the window puts the token back, as
        // Escape does; the program's own Hide, which may come as Qt takes
        // the window down, only ends the drag.
        if (watched == m_window && event->spontaneous())
            cancel();
        else if (watched == m_window)
            endDrag();
        break;
    default:
        break;
    }
    return false;
}

bool Keyboard::keyPress(QWidget *control, QKeyEvent *event)
{
    const int key = event->key();
    if (!isActionKey(key) && !isArrow(key) && !isTab(key) && key != Qt::Key_Escape)
        return false;
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    Runtime &runtime = m_runtime;
    runtime.noteKeyboardUse(m_id);
    placeFrame(control);
    if (isTab(key))
        // During a keyboard drag the focus travels with the token.
        return dragging();
    // A pointer drag under way owns the board until its release.
    if (runtime.drag().active() || !runtime.canRun(m_form))
        return true;

    if (dragging()) {
        if (isArrow(key))
            step(key);
        else if (key == Qt::Key_Escape)
            cancel();
        else if (!event->isAutoRepeat())
            drop();
        return true;
    }
    if (!isActionKey(key) || event->isAutoRepeat())
        return false;
    if (auto *image = qobject_cast<ImageControl *>(control)) {
        if (image->draggable())
            pickUp(*image);
        return true;
    }
    if (auto *label = qobject_cast<LabelControl *>(control)) {
        runtime.dispatch(m_form, label->design().onClick);
        return true;
    }
    return false;
}

ImageControl *Keyboard::dragged() const
{
    return m_source.data();
}

void Keyboard::pickUp(ImageControl &source)
{
    Runtime &runtime = m_runtime;
    if (dragging() || runtime.drag().active() || !runtime.canRun(m_form) || !source.draggable())
        return;
    if (!runtime.drag().mayPickUp(source))
        return;
    // The square nearest the middle of all the squares.
    QRect all;
    for (QWidget *control : m_order) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (image && isDropTarget(*image))
            all |= image->geometry();
    }
    ImageControl *middle = nullptr;
    int best = std::numeric_limits<int>::max();
    for (QWidget *control : m_order) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (!image || !isDropTarget(*image))
            continue;
        const int distance = (image->geometry().center() - all.center()).manhattanLength();
        if (distance < best) {
            best = distance;
            middle = image;
        }
    }
    if (!middle)
        return;
    m_source = &source;
    const QPixmap icon = Picture::pixmap(source.design().dragIcon);
    m_icon->setPixmap(icon);
    m_icon->resize(icon.deviceIndependentSize().toSize());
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
    for (QWidget *control : m_order) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (!image || image == m_target || !isDropTarget(*image))
            continue;
        const QPoint delta = image->geometry().center() - from.center();
        const int along = sign * (across ? delta.x() : delta.y());
        const int aside = std::abs(across ? delta.y() : delta.x());
        const int band = (across ? from.height() : from.width()) / 2;
        if (along > 0 && aside <= band && along < best) {
            best = along;
            next = image;
        }
    }
    if (next)
        moveTo(next);
}

void Keyboard::moveTo(ImageControl *target)
{
    m_target = target;
    m_icon->move(onWindow(target->geometry()).center() - m_icon->rect().center());
    m_icon->show();
    m_icon->raise();
    target->setFocus(Qt::OtherFocusReason);
}

void Keyboard::drop()
{
    const QPointer<ImageControl> source = m_source;
    const QPointer<ImageControl> target = m_target;
    endDrag();
    Runtime &runtime = m_runtime;
    if (!source || !target || !runtime.canRun(m_form))
        return;
    // The very drop a pointer makes: the square's own handler decides.
    runtime.drag().deliver(m_form, target, *source);
    if (!runtime.canRun(m_form) || !source)
        return;

    // Back to the token sources: the one dragged if it may still move (the
    // square refused it), or else the one whose turn it now is.
    ImageControl *next = source->isEnabled() ? source.data() : nullptr;
    for (auto it = m_order.begin(); !next && it != m_order.end(); ++it) {
        auto *image = qobject_cast<ImageControl *>(*it);
        if (image && isDragSource(*image) && image->isEnabled())
            next = image;
    }
    if (next)
        next->setFocus(Qt::OtherFocusReason);
    // The focus leaving the squares is the keyboard's motion off them over
    // the bare surface, where the pointer's motion runs the window's check.
    runtime.dispatch(m_form, m_form.design().onMouseMove);
}

void Keyboard::cancel()
{
    const QPointer<ImageControl> source = m_source;
    endDrag();
    if (source && source->isEnabled())
        source->setFocus(Qt::OtherFocusReason);
}

void Keyboard::endDrag()
{
    m_source = nullptr;
    m_target = nullptr;
    m_icon->hide();
}

QRect Keyboard::onWindow(const QRect &onSurface) const
{
    return onSurface.translated(m_surface->pos());
}

void Keyboard::placeFrame(QWidget *control)
{
    if (!control->hasFocus() || !m_runtime.keyboardUsed(m_id)) {
        m_frame->hide();
        return;
    }
    const int margin = kFrameMargin;
    m_frame->setGeometry(onWindow(control->geometry()).adjusted(-margin, -margin, margin, margin));
    m_frame->show();
    m_frame->raise();
    if (m_icon->isVisible())
        m_icon->raise();
}

} // namespace tk
