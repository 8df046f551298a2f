// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "image_control.h"

#include "device_pixels.h"
#include "keyboard.h"
#include "part_host.h"

#include <QAccessible>
#include <QGuiApplication>
#include <QPainter>

namespace tk {

ImageControl::ImageControl(PartHost &host, const ImageDesign &design, QWidget *parent)
    : Control(host, QRect(design.left, design.top, design.width, design.height), parent)
    , m_design(design)
    , m_tag(design.tag)
{
    setPicture(Picture::load(design.picture));
}

Control::Kind ImageControl::kind() const
{
    if (m_design.dragMode == DragMode::Automatic)
        return Kind::DragSource;
    return m_design.onDragDrop ? Kind::DropTarget : Kind::Static;
}

void ImageControl::activate()
{
    if (draggable())
        host().keyboard().pickUp(*this);
}

int ImageControl::borderWidth() const
{
    return m_design.borderStyle == BorderStyle::FixedSingle ? 1 : 0;
}

void ImageControl::setPicture(PictureRef picture)
{
    m_picture = std::move(picture);
    if (m_picture && !m_design.stretch) {
        const int border = 2 * borderWidth();
        resize(m_picture->naturalSize() + QSize(border, border));
    }
    update();
}

void ImageControl::setTag(std::string_view tag)
{
    if (m_tag == tag)
        return;
    m_tag = tag;
    // A square's spoken name says what it holds. Cheap when no screen
    // reader listens: the platform drops it.
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

PictureHandle ImageControl::pictureHandle() const
{
    return m_picture ? m_picture->handle() : 0;
}

QCursor ImageControl::dragCursor() const
{
    const QPixmap icon = Picture::pixmap(m_design.dragIcon, qApp->devicePixelRatio());
    return icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon);
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Drawn in whole device pixels, the very pixels that take the pointer
    // (devicePixels). At a fractional scale (125 %, 150 %) the control's
    // edges fall between device pixels: a frame drawn there comes out one
    // pixel wide on one side, two on another, half grey, and a picture placed
    // there is resampled off the grid. Rounded first, the frame is as wide on
    // every side and the picture fills what it frames. At whole-number scales
    // the edges already lie on device pixels and nothing moves.
    const QTransform toDevice = painter.deviceTransform();
    // On screen the painter's device is the window, and this is the box
    // that takes the pointer (devicePixels of the control); in a grab of a
    // part of the window, the same box as that grab's pixels round it.
    const QRect outer = devicePixels(toDevice.mapRect(QRectF(rect())), 1.0);
    painter.setWorldTransform(toDevice.inverted());

    const int border = borderWidth() ? qMax(1, qRound(toDevice.m11())) : 0;
    const QRect inside = outer.adjusted(border, border, -border, -border);
    if (m_picture) {
        const QPixmap pixmap = m_picture->pixmap(devicePixelRatioF());
        // Unstretched, the box is the picture's natural size plus the frame,
        // so this differs from the natural size by rounding alone.
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawPixmap(inside, pixmap, pixmap.rect());
    }
    if (border) {
        painter.fillRect(QRect(outer.left(), outer.top(), outer.width(), border), Qt::black);
        painter.fillRect(
            QRect(outer.left(), outer.bottom() - border + 1, outer.width(), border), Qt::black);
        painter.fillRect(QRect(outer.left(), outer.top(), border, outer.height()), Qt::black);
        painter.fillRect(
            QRect(outer.right() - border + 1, outer.top(), border, outer.height()), Qt::black);
    }
}

} // namespace tk
