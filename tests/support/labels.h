#pragma once

// Checks a label against its design row: the exact text, its box and its
// font, and, from what it draws, its colour and alignment. Rows are typed
// in from the design, not read from the code.

#include "driver.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QTest>

namespace labelcheck {

constexpr bool kCentred = true;
constexpr bool kLeft = false;
constexpr int kBold = 700;
constexpr int kRegular = 400;

inline void addColumns()
{
    QTest::addColumn<int>("window");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("caption"); // null: checked elsewhere
    QTest::addColumn<QRect>("twips"); // left, top, width, height
    QTest::addColumn<QColor>("colour"); // invalid: the system's button text
    QTest::addColumn<bool>("centred");
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("weight");
}

inline void addRow(tk::WindowId window, const char *label, const QString &caption, QRect twips,
    QColor colour, bool centred, double points, int weight = kBold)
{
    QTest::addRow("Form%d %s", int(window), label)
        << int(window) << QString(label) << caption << twips << colour << centred << points
        << weight;
}

// The text as drawn: the label rendered on its own over a clear ground.
struct Drawn {
    QColor ink; // the commonest colour of the ink
    QList<int> leftMargins, rightMargins; // a line's empty columns each side
    QString log;
};

inline Drawn draw(tk::LabelControl *control)
{
    QImage image(control->size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    control->render(&image, {}, {}, QWidget::DrawChildren);
    // Edges blend into the ground; the glyphs' cores are the pen's colour.
    QHash<QRgb, int> opaque;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            opaque[image.pixel(x, y)] += qAlpha(image.pixel(x, y)) == 255;
    QRgb ink = 0;
    for (auto it = opaque.cbegin(); it != opaque.cend(); ++it)
        if (it.value() > opaque.value(ink))
            ink = it.key();

    Drawn drawn;
    drawn.ink = QColor::fromRgba(ink);
    // Each line's ink is read between its baseline and its capitals' tops,
    // where no other line's descenders reach.
    const QFontMetrics metrics(control->labelFont());
    for (int top = 0; top < image.height(); top += metrics.height()) {
        int left = image.width(), right = -1;
        const int baseline = top + metrics.ascent();
        for (int y = baseline - metrics.capHeight(); y < qMin(baseline, image.height()); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) != 0) {
                    left = qMin(left, x);
                    right = qMax(right, x);
                }
            }
        }
        if (right < 0)
            continue;
        drawn.leftMargins << left;
        drawn.rightMargins << image.width() - 1 - right;
        drawn.log += QStringLiteral(" [%1 | %2]").arg(left).arg(image.width() - 1 - right);
    }
    return drawn;
}

// Compares the current row's label in `program` with the row.
inline void verify(tk::Program &program)
{
    QFETCH(int, window);
    QFETCH(QString, label);
    QFETCH(QString, caption);
    QFETCH(QRect, twips);
    QFETCH(QColor, colour);
    QFETCH(bool, centred);
    QFETCH(double, points);
    QFETCH(int, weight);

    tk::LabelControl *control = driver::labelOf(program, tk::WindowId{window}, label);
    QVERIFY(control);
    if (!caption.isNull()) {
        QCOMPARE(control->text(), caption);
        QCOMPARE(QString::fromStdString(control->caption()), caption);
    }
    QCOMPARE(control->geometry(),
        QRect(twips.x() / 15, twips.y() / 15, twips.width() / 15, twips.height() / 15));
    QCOMPARE(control->labelFont().pixelSize(), qRound(points * 96 / 72));
    QCOMPARE(int(control->labelFont().weight()), weight);

    // A blank label, the clock before its first tick, is shown a time.
    if (control->text().isEmpty())
        control->setCaption("12:00:00");
    const Drawn drawn = draw(control);
    QVERIFY2(!drawn.leftMargins.isEmpty(), "the label draws nothing");
    QCOMPARE(
        drawn.ink, colour.isValid() ? colour : QApplication::palette().color(QPalette::ButtonText));
    // Centred lines have as much room on either side, give or take the
    // glyphs' side bearings; left-aligned ones start at the left edge, or
    // after the caption's leading spaces.
    const QFontMetrics metrics(control->labelFont());
    const QString text = control->text();
    qsizetype spaces = 0;
    while (spaces < text.size() && text[spaces] == QLatin1Char(' '))
        ++spaces;
    const int leading = metrics.horizontalAdvance(text.left(spaces));
    for (qsizetype line = 0; line < drawn.leftMargins.size(); ++line) {
        const int left = drawn.leftMargins[line], right = drawn.rightMargins[line];
        if (centred)
            QVERIFY2(qAbs(left - right) <= 3, qPrintable(drawn.log));
        else
            QVERIFY2(left <= (line == 0 ? leading : 0) + 3, qPrintable(drawn.log));
    }
}

} // namespace labelcheck
