// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Under a dark desktop theme the texts in the system's button-text colour
// must stay dark: every window paints the same light sky behind them, where
// a dark theme's near-white text could hardly be read.

#include "programtest.h"

#include <QPalette>
#include <QTest>

class DarkThemeTest : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        driver::quietPlatform();
        // A dark scheme as desktops have them: light text on dark grey.
        QPalette dark(QColor(240, 240, 240), QColor(50, 50, 50));
        dark.setColor(QPalette::ButtonText, QColor(240, 240, 240));
        dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
        dark.setColor(QPalette::Base, QColor(36, 36, 36));
        QApplication::setPalette(dark);
    }

    // Every label in the button-text colour, on the board, a result window
    // and both help windows, is drawn dark.
    void buttonTextStaysDark_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("label");
        QTest::newRow("The Time Is :") << int(Form1) << "Label4";
        QTest::newRow("End Game?") << int(Form2) << "Label2";
        QTest::newRow("instructions text") << int(Form4) << "Label3";
        QTest::newRow("Tarnwick Credits") << int(Form5) << "Label1";
        QTest::newRow("Email") << int(Form5) << "Label3";
        QTest::newRow("Please Email me") << int(Form5) << "Label4";
    }
    void buttonTextStaysDark()
    {
        QFETCH(int, window);
        QFETCH(QString, label);
        const tk::WindowId id{window};
        program->Show(id);
        tk::LabelControl *control = driver::labelOf(*program, id, label);
        QVERIFY(control);
        // The dark scheme did reach the window, so light text was possible.
        QVERIFY(control->palette().color(QPalette::ButtonText).lightness() > 200);

        // The label drawn alone, over nothing: its opaque pixels are text.
        QImage shown(control->size(), QImage::Format_ARGB32);
        shown.fill(Qt::transparent);
        control->render(&shown, {}, {}, QWidget::RenderFlags());
        int text = 0;
        long long grey = 0;
        for (int y = 0; y < shown.height(); ++y) {
            for (int x = 0; x < shown.width(); ++x) {
                const QRgb pixel = shown.pixel(x, y);
                if (qAlpha(pixel) > 200) {
                    ++text;
                    grey += qGray(pixel);
                }
            }
        }
        QVERIFY(text > 0);
        // Black in the usual scheme; the dark scheme's would be near white.
        QVERIFY2(
            grey / text < 60, qPrintable(QStringLiteral("text of mean grey %1").arg(grey / text)));
    }
};

QTEST_MAIN(DarkThemeTest)
#include "tst_dark_theme.moc"
