// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// Checks a label against its design row: the exact text, its box, its font
// and its colour. Rows are typed in from the design, not read from the code.

#include "driver.h"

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
    QCOMPARE(control->design().alignment == tk::Alignment::Centre, centred);
    const tk::Colour fore = control->design().foreColour;
    if (colour.isValid()) {
        QCOMPARE(fore.role, tk::Colour::Role::None);
        QCOMPARE(QColor(fore.red, fore.green, fore.blue), colour);
    } else {
        QCOMPARE(fore.role, tk::Colour::Role::ButtonText);
    }
}

} // namespace labelcheck
