// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "surface.h"

#include "convert.h"
#include "device_pixels.h"
#include "image_control.h"
#include "keyboard.h"
#include "label_control.h"
#include "part_host.h"

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace tk {

Surface::Surface(PartHost &host, QWidget *parent)
    : QWidget(parent)
    , m_host(host)
{
    setMouseTracking(true);
    // Every pixel is painted here, sky or window colour, so nothing of the
    // window needs filling underneath first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

Control *Surface::controlAtPixel(QPoint pixel) const
{
    for (Control *control : m_frontFirst) {
        if (control->isEnabled() && devicePixels(*control).contains(pixel))
            return control;
    }
    return nullptr;
}

Control *Surface::controlAt(QPointF pos) const
{
    return controlAtPixel(devicePixel(mapTo(window(), pos), devicePixelRatioF()));
}

bool Surface::bareAt(QPoint pixel) const
{
    return devicePixels(*this).contains(pixel) && !controlAtPixel(pixel);
}

std::vector<Control *> Surface::readingOrder() const
{
    std::vector<Control *> controls = m_frontFirst;
    std::stable_sort(controls.begin(), controls.end(), [](Control *a, Control *b) {
        const QRect pa = a->designBox();
        const QRect pb = b->designBox();
        return pa.top() != pb.top() ? pa.top() < pb.top() : pa.left() < pb.left();
    });
    return controls;
}

std::vector<Control *> Surface::focusOrder() const
{
    std::vector<Control *> order;
    for (Control::Kind kind :
        {Control::Kind::DragSource, Control::Kind::DropTarget, Control::Kind::Acting}) {
        for (Control *control : readingOrder()) {
            if (control->kind() == kind)
                order.push_back(control);
        }
    }
    return order;
}

std::vector<ImageControl *> Surface::dropTargets() const
{
    std::vector<ImageControl *> squares;
    for (Control *control : readingOrder()) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (image && image->kind() == Control::Kind::DropTarget)
            squares.push_back(image);
    }
    return squares;
}

void Surface::arrangeFocus()
{
    Control *previous = nullptr;
    for (Control *control : focusOrder()) {
        control->setFocusPolicy(Qt::TabFocus);
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}

void Surface::focusTokenSource(ImageControl *preferred)
{
    ImageControl *next = preferred && preferred->draggable() ? preferred : nullptr;
    for (Control *control : focusOrder()) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (!next && image && image->draggable())
            next = image;
    }
    if (next)
        next->setFocus(Qt::OtherFocusReason);
}

void Surface::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // Decoded at the first paint: windows loaded hidden at start-up cost
    // nothing until they are shown. Natural size from the top-left corner,
    // never scaled. Decoded again, and the patch dropped, when the window's
    // scale has changed since: the sharper or the lighter variant then fits.
    if (m_background.isNull() || m_backgroundScale != devicePixelRatioF()) {
        m_backgroundScale = devicePixelRatioF();
        m_background = Picture::pixmap(m_host.design().picture, m_backgroundScale, size());
        m_patch = QPixmap();
        m_patchPlace = m_lastPart = QRect();
    }
    // The window's colour shows only beside a sky smaller than the client
    // area, or through one that is see-through.
    if (m_background.isNull() || m_background.hasAlphaChannel()
        || !QRectF(QPointF(0, 0), m_background.deviceIndependentSize()).contains(QRectF(rect())))
        painter.fillRect(rect(), toQColor(Colour::system(Colour::Role::WindowBackground)));
    const QRect part = event->rect();
    const bool alone = event->region().rectCount() == 1;
    if (alone && part == m_patchPlace && !m_patch.isNull()) {
        painter.drawPixmap(part.topLeft(), m_patch);
    } else {
        drawSky(painter, part);
        if (alone)
            keepPatch(part);
    }
}

bool Surface::paletteSkyUnscaled() const
{
    return m_background.depth() == 8 && devicePixelRatioF() == 1.0
        && m_background.devicePixelRatio() == 1.0;
}

void Surface::drawSky(QPainter &painter, QRect part) const
{
    // At any scale but 1 the sky is resampled, and band edges could fall
    // between device pixels; a 32-bit sky is copied, not converted.
    if (!paletteSkyUnscaled()) {
        painter.drawPixmap(0, 0, m_background);
        return;
    }
    const QRect sky = part & QRect(QPoint(0, 0), m_background.size());
    for (int top = sky.top(); top <= sky.bottom(); top += kSkyBand) {
        const QRect band(sky.left(), top, sky.width(), std::min(kSkyBand, sky.bottom() + 1 - top));
        painter.drawPixmap(band.topLeft(), m_background, band);
    }
}

void Surface::keepPatch(QRect part)
{
    // A sky kept at one byte a pixel is looked up in its palette wherever it
    // is drawn, and a clock renews the same small box every second: the
    // second time a box is painted alone, the sky behind it is kept in 32
    // bits and copied from then on. A palette with transparent entries
    // would blend rather than copy, and any scale other than 1 resamples,
    // so those keep the palette picture.
    if (part == m_patchPlace || !paletteSkyUnscaled() || m_background.hasAlphaChannel()
        || !QRect(QPoint(0, 0), m_background.size()).contains(part)
        || qint64(part.width()) * part.height() > qint64(width()) * height() / kPatchShare) {
        return;
    }
    if (part != m_lastPart) {
        m_lastPart = part;
        return;
    }
    m_patch = QPixmap::fromImage(
        m_background.toImage().copy(part).convertToFormat(QImage::Format_RGB32));
    m_patchPlace = part;
}

void Surface::mousePressEvent(QMouseEvent *event)
{
    press(*event, true);
}

// The second press of a double-click is no second click: a label takes
// clicks only, so one double-click acts on one label at most, even where its
// first click took a window away and left another label under the pointer.
void Surface::mouseDoubleClickEvent(QMouseEvent *event)
{
    press(*event, false);
}

void Surface::press(const QMouseEvent &event, bool mayClick)
{
    // The pointer takes over: a keyboard drag in the air ends unplaced.
    m_host.keyboard().cancel();
    Drag &drag = m_host.program().drag();
    if (event.button() != Qt::LeftButton || drag.active())
        return;
    m_pressedLabel = nullptr;
    Control *control = controlAtPixel(devicePixel(event, *this));
    if (auto *image = qobject_cast<ImageControl *>(control)) {
        if (image->draggable() && drag.mayPickUp(*image))
            drag.begin(*image, *this, event.pointingDevice());
    } else if (auto *label = qobject_cast<LabelControl *>(control); label && mayClick) {
        m_pressedLabel = label;
    }
}

void Surface::forgetPress()
{
    m_pressedLabel = nullptr;
}

void Surface::mouseMoveEvent(QMouseEvent *event)
{
    if (m_host.program().drag().active())
        return;
    if (bareAt(devicePixel(*event, *this)))
        m_host.program().dispatch(m_host, m_host.design().onMouseMove);
}

void Surface::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    Drag &drag = m_host.program().drag();
    if (drag.active()) {
        drag.drop(
            *this, devicePixel(*event, *this), event->globalPosition(), event->pointingDevice());
        return;
    }
    // A click is a press and a release on the same label.
    LabelControl *pressed = m_pressedLabel;
    m_pressedLabel = nullptr;
    if (pressed && controlAtPixel(devicePixel(*event, *this)) == pressed)
        m_host.program().dispatch(m_host, pressed->design().onClick);
}

} // namespace tk
