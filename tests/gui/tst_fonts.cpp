// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// The captions must sit in their boxes as designed on any system, whatever
// fonts it has: the labels ask for "Papyrus" and fall back to the face the
// program ships, never to one of the system's. Run under a font
// configuration of the test's own (FONTCONFIG_FILE): one with DejaVu alone,
// one where another face poses as the shipped family, and one where a face
// poses as "Papyrus" itself.

#include "programtest.h"

#include "clock_text.h"

#include <QFontDatabase>
#include <QLocale>
#include <QScopeGuard>
#include <QTextLayout>
#include <QTime>

namespace {

// The lines a label's text breaks into in its box, as the label wraps it,
// each without its surrounding spaces.
QStringList linesOf(const tk::LabelControl &label)
{
    QTextLayout layout(label.text(), label.labelFont());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(label.width());
        lines << label.text().mid(line.textStart(), line.textLength()).trimmed();
        if (line.naturalTextWidth() > label.width())
            lines.last() += QStringLiteral(" (too wide)");
    }
    layout.endLayout();
    return lines;
}

} // namespace

class FontsTest : public ProgramTest {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        driver::quietPlatform();
        const QString config = qEnvironmentVariable("FONTCONFIG_FILE");
        if (config.isEmpty())
            return; // the system's own fonts
        // The test's own configuration is in force, and where another face
        // poses as the shipped family, the system offers it (as "Book").
        if (config.endsWith(QLatin1String("papyrus.conf"))) {
            QVERIFY(QFontDatabase::families().contains(QStringLiteral("Papyrus")));
            return;
        }
        QVERIFY(QFontDatabase::families().contains(QStringLiteral("DejaVu Sans")));
        if (config.endsWith(QLatin1String("other-biolinum.conf")))
            QVERIFY(QFontDatabase::styles(QStringLiteral("Linux Biolinum O")).contains("Book"));
    }

    // Every label of the five windows is drawn in the design's own family
    // where the system has it, and in the shipped face where it does not.
    void labelsUseTheDesignsFamilyWhereInstalled()
    {
        const QString expected = QFontDatabase::hasFamily(QStringLiteral("Papyrus"))
            ? QStringLiteral("Papyrus")
            : QStringLiteral("Linux Biolinum O");
        int labels = 0;
        for (tk::WindowId window : {Form1, Form2, Form3, Form4, Form5}) {
            program->Load(window);
            for (const tk::LabelControl *label :
                driver::form(*program, window)->findChildren<tk::LabelControl *>()) {
                ++labels;
                QCOMPARE(QFontInfo(label->labelFont()).family(), expected);
            }
        }
        QCOMPARE(labels, 22);
    }

    // Every caption of the five windows, broken into the lines the shipped
    // face gives it; nothing wider than its box, nothing cut off below.
    void captionsBreakAsWithTheShippedFace_data()
    {
        QTest::addColumn<int>("window");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QStringList>("lines");
        const auto row = [](tk::WindowId window, const char *label, const QStringList &lines) {
            QTest::addRow("Form%d %s", int(window), label) << int(window) << label << lines;
        };
        row(Form1, "Label4", {"The Time Is :"});
        row(Form1, "Label3", {"New Game"});
        row(Form1, "Label2", {"End", "Game"});
        row(Form1, "Label1", {"Tarnwick"});
        row(Form2, "Label3", {"Play Again?"});
        row(Form2, "Label2", {"End Game?"});
        row(Form2, "Label1", {"X WINS!"});
        row(Form3, "Label3", {"End Game?"});
        row(Form3, "Label2", {"Play Again?"});
        row(Form3, "Label1", {"O WINS!"});
        row(Form4, "Label5", {"To The Credits"});
        row(Form4, "Label4", {"Back to", "the game."});
        row(Form4, "Label3",
            {"This is a two player game. The first person to start, picks which letter he",
                "will use and drags his or her letter of choice to one of the boxes inside the",
                "red square. Then the next player, who's letter is the opposite from the",
                "first player's, drags his or her letter into a box." + QString(12, ' ')
                    + "The object of the",
                "game is to get three same letters in a row, which can be arranged",
                "horizontally, vertically, and diagonally. When the object of the game is",
                "reached, a window will pop up, tell you who has won, and gives you an",
                "option to play again or end the game." + QString(23, ' ')
                    + "If the squares in the",
                "red box have all filled up and there isn't a winner, then the game is over",
                "and a stalemate is reached. When a this happens, click the \"new game\"",
                "button and the squares in the red box will be ready to continue a new", "game."});
        row(Form4, "Label2", {"How to play Tarnwick"});
        row(Form4, "Label1", {"Tarnwick Instructions"});
        row(Form5, "Label6", {"Instructions"});
        row(Form5, "Label5", {"Back to", "the game"});
        row(Form5, "Label4",
            {"Please Email me if you have any suggestions about",
                "improving the game, ideas for another game, or",
                "whatever comments you may want to make."});
        row(Form5, "Label3", {"Email: corvel@example.com"});
        row(Form5, "Label2", {"Made by Corvel."});
        row(Form5, "Label1", {"Tarnwick Credits"});
    }
    void captionsBreakAsWithTheShippedFace()
    {
        QFETCH(int, window);
        QFETCH(QString, label);
        QFETCH(QStringList, lines);
        tk::LabelControl *control = driver::labelOf(*program, tk::WindowId{window}, label);
        QVERIFY(control);
        QCOMPARE(linesOf(*control), lines);
        const QRect used
            = QFontMetrics(control->labelFont())
                  .boundingRect(control->rect(), Qt::AlignTop | Qt::TextWordWrap, control->text());
        QVERIFY2(used.height() <= control->height(),
            qPrintable(QStringLiteral("%1 pixels of text in a box %2 high")
                           .arg(used.height())
                           .arg(control->height())));
    }

    // The clock's widest time of day fits its box, in either habit.
    void widestClockFits_data()
    {
        QTest::addColumn<QString>("format");
        QTest::newRow("12-hour") << "h:mm:ss AP";
        QTest::newRow("24-hour") << "HH:mm:ss";
    }
    void widestClockFits()
    {
        QFETCH(QString, format);
        tk::LabelControl *clock = driver::labelOf(*program, Form1, "Label5");
        QVERIFY(clock);
        const QFontMetrics metrics(clock->labelFont());
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        QString widest;
        for (int second = 0; second < 24 * 60 * 60; ++second) {
            const QString text = english.toString(QTime(0, 0).addSecs(second), format);
            if (metrics.horizontalAdvance(text) > metrics.horizontalAdvance(widest))
                widest = text;
        }
        QVERIFY2(metrics.horizontalAdvance(widest) <= clock->width(),
            qPrintable(QStringLiteral("\"%1\" is %2 pixels wide, its box %3")
                           .arg(widest)
                           .arg(metrics.horizontalAdvance(widest))
                           .arg(clock->width())));
    }

    // The locale's own time format, its zone taken out, wherever it stands.
    void ownTimeFormat_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("format");
        QTest::newRow("zone after") << "en_US"
                                    << "h:mm:ss AP";
        QTest::newRow("zone first") << "zh_CN"
                                    << "HH:mm:ss";
        QTest::newRow("zone in brackets, quoted text") << "nds_NL"
                                                       << "'Klock' H.mm:ss";
        QTest::newRow("zone after a comma") << "sq_AL"
                                            << "h:mm:ss AP";
        QTest::newRow("day period first") << "ko_KR"
                                          << "AP h시 m분 s초";
        QTest::newRow("newer day period") << "zh_TW"
                                          << "APh:mm:ss";
    }
    void ownTimeFormat()
    {
        QFETCH(QString, locale);
        QFETCH(QString, format);
        QCOMPARE(tk::ownTimeFormat(QLocale(locale)), format);
    }

    // The widest time of day found without trying all 86400 is the widest.
    void widestTimeOfDay_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"en_US", "ko_KR", "ta_IN", "fr_CA", "th_TH"})
            QTest::newRow(name) << name;
    }
    void widestTimeOfDay()
    {
        QFETCH(QString, locale);
        const QLocale here(locale);
        const QString format = tk::ownTimeFormat(here);
        const QFontMetrics metrics(clock()->labelFont());
        int widest = 0;
        for (int second = 0; second < 24 * 60 * 60; ++second) {
            widest = std::max(widest,
                metrics.horizontalAdvance(here.toString(QTime(0, 0).addSecs(second), format)));
        }
        const QTime found = tk::widestTimeOfDay(here, format, metrics);
        QCOMPARE(metrics.horizontalAdvance(here.toString(found, format)), widest);
    }

    // In every locale Qt knows, the clock's text at its widest stays on one
    // line in its box, without a time zone: the locale's own form where it
    // fits, 24-hour time where it does not.
    void clockFitsInEveryLocale()
    {
        const tk::LabelControl *label = clock();
        const QFontMetrics metrics(label->labelFont());
        QStringList failures;
        int own = 0;
        const QList<QLocale> locales = QLocale::matchingLocales(
            QLocale::AnyLanguage, QLocale::AnyScript, QLocale::AnyTerritory);
        for (const QLocale &locale : locales) {
            const tk::ClockForm form = tk::clockForm(locale, label->labelFont(), label->width());
            own += form.format == tk::ownTimeFormat(locale) && form.locale == locale;
            const QString widest
                = form.text(tk::widestTimeOfDay(form.locale, form.format, metrics));
            const QString zone = locale.toString(QTime(12, 0), QStringLiteral("t"));
            if (metrics.horizontalAdvance(widest) > label->width())
                failures << QStringLiteral("%1: \"%2\" %3 pixels")
                                .arg(locale.name(), widest)
                                .arg(metrics.horizontalAdvance(widest));
            if (!zone.isEmpty() && widest.contains(zone))
                failures << QStringLiteral("%1: \"%2\" names the zone").arg(locale.name(), widest);
        }
        qInfo("%d of %d locales show their own form", own, int(locales.size()));
        QVERIFY2(failures.isEmpty(), qPrintable(failures.join(QLatin1String("; "))));
        // The fallback is for the few that need it, not for all.
        QVERIFY(own > int(locales.size()) / 2);
    }

    // The locale's own form only where the faces at hand, fallbacks
    // included, draw every character of it: with no face for its script, a
    // clock in Korean or Japanese would show boxes, and writes 24-hour time
    // instead. The scripts DejaVu and the shipped face cover
    // keep their own forms.
    void clockDrawsNoMissingGlyphs_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QFontDatabase::WritingSystem>("script");
        QTest::addColumn<QString>("format");
        QTest::newRow("ko_KR") << "ko_KR" << QFontDatabase::Korean << "HH:mm:ss";
        QTest::newRow("ja_JP") << "ja_JP" << QFontDatabase::Japanese << "HH:mm:ss";
        QTest::newRow("en_US") << "en_US" << QFontDatabase::Latin << "h:mm:ss AP";
        QTest::newRow("de_DE") << "de_DE" << QFontDatabase::Latin << "HH:mm:ss";
        QTest::newRow("nds_NL") << "nds_NL" << QFontDatabase::Latin << "'Klock' H.mm:ss";
        QTest::newRow("el_GR") << "el_GR" << QFontDatabase::Greek << "h:mm:ss AP";
    }
    void clockDrawsNoMissingGlyphs()
    {
        QFETCH(QString, locale);
        QFETCH(QFontDatabase::WritingSystem, script);
        QFETCH(QString, format);
        const bool scriptCovered = !QFontDatabase::families(script).isEmpty();
        const bool latin = script == QFontDatabase::Latin || script == QFontDatabase::Greek;
        if (scriptCovered != latin)
            QSKIP("this system's fonts are not the ones the row expects");
        const tk::LabelControl *label = clock();
        const tk::ClockForm form
            = tk::clockForm(QLocale(locale), label->labelFont(), label->width());
        QCOMPARE(form.format, format);
    }

    // The board's clock writes the time in the form chosen for the locale
    // in force, as each tick comes.
    void clockTicksInTheLocalesForm_data()
    {
        QTest::addColumn<QString>("locale");
        for (const char *name : {"ko_KR", "zh_TW", "fr_CA", "en_US"})
            QTest::newRow(name) << name;
    }
    void clockTicksInTheLocalesForm()
    {
        QFETCH(QString, locale);
        const QLocale before;
        QLocale::setDefault(QLocale(locale));
        const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
        tk::LabelControl *label = clock();
        QTRY_VERIFY_WITH_TIMEOUT(!label->text().isEmpty(), 2500);
        const QTime now = QTime::currentTime();
        const tk::ClockForm form
            = tk::clockForm(QLocale(locale), label->labelFont(), label->width());
        const QStringList expected{form.text(now.addSecs(-1)), form.text(now)};
        QVERIFY2(expected.contains(label->text()),
            qPrintable(QStringLiteral("\"%1\", not \"%2\"").arg(label->text(), expected.last())));
    }

private:
    tk::LabelControl *clock() const { return driver::labelOf(*program, Form1, "Label5"); }
};

QTEST_MAIN(FontsTest)
#include "tst_fonts.moc"
