// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include "tk/design.h"

#include <QWidget>

namespace tk {

// A line control: a drawing only, transparent to the pointer.
class LineControl final : public QWidget {
    Q_OBJECT
public:
    LineControl(const LineDesign &design, QWidget *parent);
    const LineDesign &design() const { return m_design; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const LineDesign &m_design;
};

} // namespace tk
