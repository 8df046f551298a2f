// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "line_control.h"

#include "convert.h"

#include <QPainter>

namespace tk {

LineControl::LineControl(const LineDesign &design, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
{
    // Pointer presses pass through the line to whatever control lies beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QPoint from(twipsToPixels(design.x1), twipsToPixels(design.y1));
    const QPoint to(twipsToPixels(design.x2), twipsToPixels(design.y2));
    const int margin = design.width;
    // The box spanning both ends, widened on every side by the pen width so that the square caps
    // stay inside it. For example, ends at (10,10) and (10,50) with width 3 give a box from (7,7)
    // to (13,53).
    setGeometry(QRect(from, to).normalized().adjusted(-margin, -margin, margin, margin));
}

void LineControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(QPen(toQColor(m_design.colour), m_design.width, Qt::SolidLine, Qt::SquareCap));
    const QPoint from(twipsToPixels(m_design.x1), twipsToPixels(m_design.y1));
    const QPoint to(twipsToPixels(m_design.x2), twipsToPixels(m_design.y2));
    // The ends are in the parent's coordinates; subtracting this widget's position gives the
    // painter's own coordinates.
    painter.drawLine(from - pos(), to - pos());
}

} // namespace tk
