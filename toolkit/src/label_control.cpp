// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "label_control.h"

#include "clock_text.h"
#include "convert.h"
#include "part_host.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QHash>
#include <QLocale>
#include <QPainter>
#include <QPointer>
#include <QResource>
#include <QTime>

namespace tk {

namespace {

// Where the design's family is not installed, as on most systems, labels
// use Linux Biolinum: a flared sans of the same spirit, narrow enough to
// keep every caption of the designs in its box. The program ships it.
const QString kFallbackFamily = QStringLiteral("Linux Biolinum O");

// The faces the labels use, regular and bold, built into the program.
constexpr const char *kShippedFaces[] = {":/fonts/LinBiolinum_R.otf", ":/fonts/LinBiolinum_RB.otf"};

// Whether the design's own family is on the system, asked once a family:
// the font database reads the system's fonts once a run.
bool installed(const QString &family)
{
    static QHash<QString, bool> known;
    const auto found = known.constFind(family);
    if (found != known.cend())
        return *found;
    const bool answer = QFontDatabase::hasFamily(family);
    known.insert(family, answer);
    return answer;
}

} // namespace

void LabelControl::addShippedFaces()
{
    // Once for the process: the font database keeps them for good.
    static const bool added = [] {
        for (const char *path : kShippedFaces) {
            const QResource face{QString::fromLatin1(path)};
            if (!face.isValid())
                continue; // a toolkit test built without the program's assets
            // Stored uncompressed, so the font database reads the bytes
            // where they lie in the program. Added after the system's fonts,
            // a face of the same family and style replaces the system's own,
            // which may be another version with other widths: the captions
            // break the same way on every system.
            const QByteArray bytes = face.compressionAlgorithm() == QResource::NoCompression
                ? QByteArray::fromRawData(reinterpret_cast<const char *>(face.data()), face.size())
                : face.uncompressedData();
            QFontDatabase::addApplicationFontFromData(bytes);
        }
        return true;
    }();
    Q_UNUSED(added);
}

LabelControl::LabelControl(
    PartHost &host, const LabelDesign &design, std::string_view family, QWidget *parent)
    : Control(host, QRect(design.left, design.top, design.width, design.height), parent)
    , m_design(design)
    , m_caption(toQString(design.caption))
{
    // A family the system lacks is not asked for at all: Qt would sort every
    // font on the system twice, once for the missing family and once for the
    // glyphs the face it falls back on might lack, before drawing the first
    // caption in the same shipped face.
    QStringList families{kFallbackFamily};
    if (!family.empty() && installed(toQString(family)))
        families.prepend(toQString(family));
    QFont font;
    font.setFamilies(families);
    font.setPixelSize(pointsToPixels(design.fontSize));
    font.setWeight(QFont::Weight(design.fontWeight));
    // Matched by the shipped face's own style names first: a face of the same
    // family on the system that names its styles otherwise ("Book") cannot
    // win a tie on weight alone.
    font.setStyleName(
        design.fontWeight >= kBold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
    font.setItalic(false);
    font.setUnderline(false);
    font.setStrikeOut(false);
    // Widths as the face designs them: full hinting, some systems' default,
    // rounds every advance to a whole pixel and can push a word out of a
    // tight box. This is what Debian's default light hinting gives anyway.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // The widget's own font, so that a paint finds its font engine already
    // resolved: a font set on each painter is looked up again every time,
    // every second for the clock.
    setFont(font);
}

void LabelControl::setCaption(std::string_view caption)
{
    const QString text = toQString(caption);
    if (text == m_caption)
        return;
    m_caption = text;
    update();
    // A screen reader keeps the name it last heard; told of the change, its
    // review reads the caption as it is now (the clock's time).
    QAccessibleEvent event(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&event);
}

void LabelControl::activate()
{
    host().program().dispatch(host(), m_design.onClick);
}

void LabelControl::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(toQColor(m_design.foreColour));
    const int align = m_design.alignment == Alignment::Centre ? Qt::AlignHCenter : Qt::AlignLeft;
    // The box never grows: what does not fit is cut off at the bottom.
    painter.drawText(rect(), align | Qt::AlignTop | Qt::TextWordWrap, m_caption);
}

// The window units' clock text (tk/toolkit.h), measured in the label's own
// font and box.
std::string timeOfDay(const Label &clock)
{
    // The local clock in the user's own form, with seconds, since the clock
    // is renewed every second. Measured once for each locale and box: the
    // widest time of the day fits or not whatever the hour.
    const auto &control = dynamic_cast<const LabelControl &>(clock);
    // A label's font is fixed when it is built, so the label itself stands
    // for its font: asking the font for its key every second cost more than
    // the text.
    const QLocale locale;
    struct Measured {
        QPointer<const LabelControl> label;
        QLocale locale;
        int width = -1;
        ClockForm form;
    };
    static Measured measured;
    if (measured.label != &control || measured.locale != locale
        || measured.width != control.width()) {
        measured = {&control, locale, control.width(),
            clockForm(locale, control.labelFont(), control.width())};
    }
    return measured.form.text(QTime::currentTime()).toStdString();
}

} // namespace tk
