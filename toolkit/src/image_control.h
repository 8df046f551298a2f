// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "control.h"
#include "picture.h"

#include <QCursor>

namespace tk {

// An image control: a picture in a box, with an optional thin frame. With
// automatic drag mode it is a token source, picked up by a press or by
// Space; with a DragDrop handler it is a square that takes drops.
class ImageControl final : public Control, public Image {
    Q_OBJECT
public:
    ImageControl(PartHost &host, const ImageDesign &design, QWidget *parent);

    Kind kind() const override;

    std::string_view name() const override { return m_design.name; }
    PictureRef picture() const override { return m_picture; }
    void setPicture(PictureRef picture) override;
    PictureHandle pictureHandle() const override;
    std::string tag() const override { return m_tag; }
    void setTag(std::string_view tag) override;
    bool enabled() const override { return isEnabled(); }
    void setEnabled(bool enabled) override { QWidget::setEnabled(enabled); }

    const ImageDesign &design() const { return m_design; }
    bool draggable() const { return kind() == Kind::DragSource && isEnabled(); }
    QCursor dragCursor() const;

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    int borderWidth() const;

    const ImageDesign &m_design;
    PictureRef m_picture;
    std::string m_tag;
};

} // namespace tk
