// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "image_control.h"

#include "accessibility.h"
#include "convert.h"

#include <QPainter>

namespace tk {

ImageControl::ImageControl(Form &form, const ImageDesign &design, QWidget *parent)
    : QWidget(parent)
    , m_form(form)
    , m_design(design)
    , m_tag(design.tag)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toPixels(design.left, design.top, design.width, design.height));
    setPicture(Picture::load(design.picture));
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
    // A square's spoken name says what it holds.
    announceNameChange(this);
}

PictureHandle ImageControl::pictureHandle() const
{
    return m_picture ? m_picture->handle() : 0;
}

QCursor ImageControl::dragCursor() const
{
    const QPixmap icon = Picture::pixmap(m_design.dragIcon);
    return icon.isNull() ? QCursor(Qt::DragMoveCursor) : QCursor(icon);
}

void ImageControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int border = borderWidth();
    const QRect inside = rect().adjusted(border, border, -border, -border);
    if (m_picture) {
        if (m_design.stretch) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawPixmap(inside, m_picture->pixmap());
        } else {
            painter.drawPixmap(inside.topLeft(), m_picture->pixmap());
        }
    }
    if (border) {
        // The pen runs along the middle of the outermost logical pixel, so at
        // any scale the frame covers exactly that pixel and none of the
        // picture inside it.
        painter.setPen(QPen(Qt::black, border, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        painter.drawRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5));
    }
}

} // namespace tk
