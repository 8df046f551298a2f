// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/toolkit.h"

#include <QFont>
#include <QWidget>

namespace tk {

// A label control: transparent, borderless text that wraps at spaces in its
// fixed box. Like every control it takes no Qt mouse input of its own.
class LabelControl final : public QWidget, public Label {
    Q_OBJECT
public:
    LabelControl(const LabelDesign &design, std::string_view family, QWidget *parent);

    // Makes the program's own stand-in face known to Qt. Needs the
    // application object; call before any label is built.
    static void addShippedFaces();

    std::string_view name() const override { return m_design.name; }
    std::string caption() const override { return m_caption.toStdString(); }
    void setCaption(std::string_view caption) override;

    const LabelDesign &design() const { return m_design; }
    const QFont &labelFont() const { return m_font; }
    // The caption exactly as shown, runs of spaces included.
    const QString &text() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LabelDesign &m_design;
    QString m_caption;
    QFont m_font;
};

} // namespace tk
