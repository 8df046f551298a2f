// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "picture.h"

#include <QCursor>
#include <QWidget>

namespace tk {

class Form;

// An image control: a picture in a box, with an optional thin frame. It
// takes no Qt mouse input; the window's surface decides what the pointer is
// over.
class ImageControl final : public QWidget, public Image {
    Q_OBJECT
public:
    ImageControl(Form &form, const ImageDesign &design, QWidget *parent);

    std::string_view name() const override { return m_design.name; }
    PictureRef picture() const override { return m_picture; }
    void setPicture(PictureRef picture) override;
    PictureHandle pictureHandle() const override;
    std::string tag() const override { return m_tag; }
    void setTag(std::string_view tag) override;
    bool enabled() const override { return isEnabled(); }
    void setEnabled(bool enabled) override { QWidget::setEnabled(enabled); }

    Form &form() const { return m_form; }
    const ImageDesign &design() const { return m_design; }
    bool draggable() const { return m_design.dragMode == DragMode::Automatic && isEnabled(); }
    QCursor dragCursor() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int borderWidth() const;

    Form &m_form;
    const ImageDesign &m_design;
    PictureRef m_picture;
    std::string m_tag;
};

} // namespace tk
