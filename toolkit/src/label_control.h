// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "control.h"
#include "tk/toolkit.h"

#include <QFont>

namespace tk {

// A label control: transparent, borderless text that wraps at spaces in its
// fixed box. One with a Click handler acts as a button: a click, or Space or
// Enter while it has the focus.
class LabelControl final : public Control, public Label {
    Q_OBJECT
public:
    LabelControl(
        PartHost &host, const LabelDesign &design, std::string_view family, QWidget *parent);

    Kind kind() const override { return m_design.onClick ? Kind::Acting : Kind::Static; }

    // Makes the program's own stand-in face known to Qt. Needs the
    // application object; call before any label is built.
    static void addShippedFaces();

    std::string_view name() const override { return m_design.name; }
    std::string caption() const override { return m_caption.toStdString(); }
    void setCaption(std::string_view caption) override;

    const LabelDesign &design() const { return m_design; }
    // The font it is drawn in.
    const QFont &labelFont() const { return font(); }
    // The caption exactly as shown, runs of spaces included.
    const QString &text() const { return m_caption; }

protected:
    void activate() override;
    void paintEvent(QPaintEvent *event) override;

private:
    const LabelDesign &m_design;
    QString m_caption;
};

} // namespace tk
