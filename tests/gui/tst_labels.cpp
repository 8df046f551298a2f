// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Every label of the five windows, read right after start-up, against its
// design row: the exact text, runs of spaces and trailing spaces included,
// its box and its font, and, from what it draws, its colour and alignment.
// Rows are typed in from the design, not read from the code.

#include "driver.h"
#include "forms.h"
#include "programtest.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace {

constexpr bool kCentred = true;
constexpr bool kLeft = false;
constexpr int kBold = 700;
constexpr int kRegular = 400;

void addColumns()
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

void addRow(tk::WindowId window, const char *label, const QString &caption, QRect twips,
    QColor colour, bool centred, double points, int weight = kBold)
{
    QTest::addRow("Form%d %s", int(window), label)
        << int(window) << QString(label) << caption << twips << colour << centred << points
        << weight;
}

// The text as drawn: the label rendered on its own over a clear ground.
struct Drawn {
    QImage image;
    QColor ink; // the commonest colour of the ink
    QList<int> leftMargins, rightMargins; // a line's empty columns each side
    QString log;
};

Drawn draw(tk::LabelControl *control)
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
    drawn.image = image;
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
void verify(tk::Runtime &program)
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
    QCOMPARE(control->geometry(), driver::pixels(twips));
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

    // Drawn in the label's own face, size and weight: the caption drawn by
    // hand in that font gives the same pixels.
    QImage expected(control->size(), QImage::Format_ARGB32);
    expected.fill(Qt::transparent);
    QPainter painter(&expected);
    painter.setFont(control->labelFont());
    painter.setPen(drawn.ink);
    painter.drawText(expected.rect(),
        (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap, text);
    painter.end();
    QVERIFY2(drawn.image == expected, "the label is not drawn in its own font");
}

} // namespace

class LabelsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void labels_data()
    {
        addColumns();
        const QColor buttonText;
        const QColor white(255, 255, 255);
        const QColor red(255, 0, 0);
        const QColor blue(0, 0, 255);
        const QColor darkBlue(0, 0, 192);

        // The board's: " End     Game" keeps its five spaces and
        // "The Time Is :" its space before the colon; the clock starts blank.
        addRow(Form1, "Label5", "", {1680, 4680, 1335, 255}, blue, kLeft, 9.75);
        addRow(Form1, "Label4", "The Time Is :", {120, 4680, 1455, 255}, buttonText, kLeft, 9.75);
        addRow(Form1, "Label3", "New Game", {4440, 3240, 1455, 375}, red, kLeft, 12);
        addRow(Form1, "Label2", " End     Game", {4800, 4080, 855, 735}, QColor(128, 0, 128), kLeft,
            12);
        addRow(Form1, "Label1", "Tarnwick", {120, 0, 3975, 615}, blue, kCentred, 21.75);

        // The help windows'.
        addRow(Form4, "Label5", "To The Credits", {4200, 4800, 1335, 615}, white, kCentred, 9.75,
            kBold);
        addRow(Form4, "Label4", "Back to    the game.", {2880, 4800, 1095, 615}, darkBlue, kCentred,
            9.75, kBold);
        // Its text is checked piece by piece in tst_help_windows.
        addRow(
            Form4, "Label3", QString(), {240, 960, 5895, 3855}, buttonText, kLeft, 9.75, kRegular);
        addRow(Form4, "Label2", "How to play Tarnwick", {1920, 600, 2535, 255}, QColor(192, 0, 0),
            kCentred, 9.75, kRegular);
        addRow(Form4, "Label1", "Tarnwick Instructions", {1320, 120, 3855, 375}, QColor(0, 128, 0),
            kCentred, 14.25, kBold);

        addRow(
            Form5, "Label6", "Instructions", {3000, 2880, 1335, 375}, white, kLeft, 11.25, kBold);
        addRow(Form5, "Label5", "Back to the game", {1440, 2640, 1095, 735}, darkBlue, kLeft, 11.25,
            kBold);
        addRow(Form5, "Label4",
            "Please Email me if you have any suggestions about improving the game, ideas for "
            "another game, or whatever comments you may want to make. ",
            {120, 1680, 4575, 1215}, buttonText, kLeft, 9.75, kBold);
        addRow(Form5, "Label3", "Email: corvel@example.com", {240, 1080, 4095, 495}, buttonText,
            kLeft, 14.25, kBold);
        addRow(
            Form5, "Label2", "Made by Corvel. ", {1320, 600, 2295, 495}, blue, kLeft, 14.25, kBold);
        addRow(Form5, "Label1", "Tarnwick Credits", {240, 120, 4215, 495}, buttonText, kCentred,
            14.25, kBold);

        // The result windows': the winner texts are already in place in
        // the hidden windows, and the two differ in which label is which.
        addRow(Form2, "Label3", "Play Again?", {360, 2280, 1815, 495}, red, kLeft, 14.25);
        addRow(Form2, "Label2", "End Game?", {2520, 2280, 1815, 495}, buttonText, kLeft, 14.25);
        addRow(Form2, "Label1", " X WINS!", {1080, 600, 2535, 735}, blue, kLeft, 24);
        addRow(Form3, "Label3", "End Game?", {2520, 2280, 1815, 495}, Qt::black, kLeft, 14.25);
        addRow(Form3, "Label2", "Play Again?", {360, 2280, 1815, 495}, red, kCentred, 14.25);
        addRow(Form3, "Label1", "O WINS!", {1200, 480, 2535, 735}, blue, kLeft, 21.75);
    }
    void labels()
    {
        // Right after start-up only the board is shown.
        QFETCH(int, window);
        QCOMPARE(driver::visible(*program, tk::WindowId{window}), window == int(Form1));
        verify(*program);
    }
};

QTEST_MAIN(LabelsTest)
#include "tst_labels.moc"
