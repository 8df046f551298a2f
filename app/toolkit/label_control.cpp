#include "label_control.h"

#include "convert.h"

#include <QPainter>

namespace tk {

namespace {

// Where the design's family is not installed, as on most systems, labels
// use Linux Biolinum: a flared sans of the same spirit, narrow enough to
// keep every caption of the designs in its box.
const QString kFallbackFamily = QStringLiteral("Linux Biolinum O");

} // namespace

LabelControl::LabelControl(const LabelDesign &design, std::string_view family, QWidget *parent)
    : QWidget(parent)
    , m_design(design)
    , m_caption(toQString(design.caption))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(toPixels(design.left, design.top, design.width, design.height));
    QStringList families{kFallbackFamily};
    if (!family.empty())
        families.prepend(toQString(family));
    m_font.setFamilies(families);
    m_font.setPixelSize(pointsToPixels(design.fontSize));
    m_font.setWeight(QFont::Weight(design.fontWeight));
    m_font.setItalic(false);
    m_font.setUnderline(false);
    m_font.setStrikeOut(false);
}

void LabelControl::setCaption(std::string_view caption)
{
    const QString text = toQString(caption);
    if (text == m_caption)
        return;
    m_caption = text;
    update();
}

void LabelControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setFont(m_font);
    painter.setPen(toQColor(m_design.foreColour));
    const int align = m_design.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // The box never grows: what does not fit is cut off at the bottom.
    painter.drawText(rect(), align | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

} // namespace tk
