// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "board.h"

#include <QStringList>
#include <QTest>

#include <array>
#include <string>

namespace {

using game::PictureId;

// The X and O handles differ only above the low 16 bits, so a comparison that
// narrowed them would mistake one for the other.
constexpr PictureId kXPicture = 0x0001'0040;
constexpr PictureId kOPicture = 0x0002'0040;
// A picture that is neither token's, shown by a square or by a stray control.
constexpr PictureId kOtherPicture = 0x0003'0040;
constexpr PictureId kStrayPicture = 0x0004'0040;

QString pictureName(PictureId picture)
{
    switch (picture) {
    case 0:
        return QStringLiteral("none");
    case kXPicture:
        return QStringLiteral("X");
    case kOPicture:
        return QStringLiteral("O");
    case kOtherPicture:
        return QStringLiteral("other");
    case kStrayPicture:
        return QStringLiteral("stray");
    }
    return QString::number(picture, 16);
}

// An image control reduced to what the rules touch. Pictures are shared by
// handing over the handle; every write through the rules is logged, setup
// through set()/enable() is not.
class FakeImage final : public game::Piece {
public:
    PictureId pictureId() const override { return m_picture; }
    void sharePictureOf(const game::Piece &source) override
    {
        m_picture = source.pictureId();
        m_log->append(m_name + ".Picture=" + pictureName(m_picture));
    }
    game::Mark tag() const override { return m_tag; }
    void setTag(std::string_view tag) override
    {
        m_tag = std::string(tag);
        m_log->append(m_name + ".Tag=" + QString::fromStdString(m_tag));
    }
    void setEnabled(bool enabled) override
    {
        m_enabled = enabled;
        m_log->append(m_name + ".Enabled=" + (enabled ? "true" : "false"));
    }

    void attach(const QString &name, QStringList *log)
    {
        m_name = name;
        m_log = log;
    }
    void set(PictureId picture, const QString &tag)
    {
        m_picture = picture;
        m_tag = tag.toStdString();
    }
    void enable(bool enabled) { m_enabled = enabled; }
    bool enabled() const { return m_enabled; }
    QString state() const
    {
        return QStringLiteral("%1 %2 \"%3\" %4")
            .arg(m_name, pictureName(m_picture), QString::fromStdString(m_tag),
                m_enabled ? "on" : "off");
    }

private:
    QString m_name;
    QStringList *m_log = nullptr;
    PictureId m_picture = 0;
    std::string m_tag;
    bool m_enabled = true;
};

// Squares in reading order; the bottom row runs 11, 10, 9 from left to right.
constexpr std::array<int, 9> kReadingOrder{3, 4, 5, 6, 7, 8, 11, 10, 9};

// The board window's eleven images at Start, plus one stray control that is
// not part of the board, for drops of something other than a token source.
class Table {
public:
    Table()
        : m_board(pointers(m_images))
    {
        for (int n = game::Board::kFirstImage; n <= game::Board::kLastImage; ++n)
            image(n).attach(QStringLiteral("Image%1").arg(n), &log);
        stray.attach(QStringLiteral("Stray"), &log);
        image(1).set(kXPicture, "x");
        image(2).set(kOPicture, "o");
        stray.set(kStrayPicture, "");
    }
    Table(const Table &) = delete;
    Table &operator=(const Table &) = delete;

    FakeImage &image(int number) { return m_images[static_cast<std::size_t>(number - 1)]; }
    // 1 and 2 are the token sources; 0 stands for the stray control.
    FakeImage &control(int number) { return number == 0 ? stray : image(number); }

    void drop(int square, FakeImage &dragged) { game::PlaceToken(m_board, image(square), dragged); }
    QString winner() const { return QString::fromStdString(game::FindWinner(m_board)); }
    int line() const { return game::WinningLine(m_board); }
    bool full() const { return game::Full(m_board); }

    // Nine characters in reading order: '.' empty, 'x'/'o' a filled square,
    // 'X'/'O' a token's picture under a tag that differs only in case.
    void lay(const QString &nine)
    {
        Q_ASSERT(nine.size() == 9);
        for (int i = 0; i < 9; ++i) {
            FakeImage &square = image(kReadingOrder[static_cast<std::size_t>(i)]);
            const QChar c = nine[i];
            if (c == '.')
                square.set(0, "");
            else
                square.set(c.toLower() == 'x' ? kXPicture : kOPicture, QString(c));
        }
    }

    QStringList snapshot() const
    {
        QStringList states;
        for (const FakeImage &image : m_images)
            states << image.state();
        states << stray.state();
        return states;
    }

    QStringList log;
    FakeImage stray;

private:
    static game::Board::Pieces pointers(std::array<FakeImage, 11> &images)
    {
        game::Board::Pieces result{};
        for (std::size_t i = 0; i < images.size(); ++i)
            result[i] = &images[i];
        return result;
    }

    std::array<FakeImage, 11> m_images;
    game::Board m_board;
};

} // namespace

class RulesTest : public QObject {
    Q_OBJECT

private slots:
    void acceptedDrop_data();
    void acceptedDrop();
    void refusedDrop_data();
    void refusedDrop();
    void turns_data();
    void turns();
    void fullBoard_data();
    void fullBoard();
    void findWinner_data();
    void findWinner();
    void winningLineAndFull_data();
    void winningLineAndFull();
};

void RulesTest::acceptedDrop_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<quint32>("picture");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QString>("strayTag");
    QTest::addColumn<QStringList>("writes");

    QTest::newRow("x on the centre") << 7 << 0u << "" << 1 << ""
                                     << QStringList{"Image7.Picture=X", "Image7.Tag=x",
                                            "Image1.Enabled=false", "Image2.Enabled=true"};
    QTest::newRow("o on bottom left") << 11 << 0u << "" << 2 << ""
                                      << QStringList{"Image11.Picture=O", "Image11.Tag=o",
                                             "Image2.Enabled=false", "Image1.Enabled=true"};
    QTest::newRow("x on bottom right") << 9 << 0u << "" << 1 << ""
                                       << QStringList{"Image9.Picture=X", "Image9.Tag=x",
                                              "Image1.Enabled=false", "Image2.Enabled=true"};
    // Occupancy goes by picture: a leftover tag does not make a square taken.
    QTest::newRow("no picture but tag x, o dropped")
        << 3 << 0u << "x" << 2 << ""
        << QStringList{
               "Image3.Picture=O", "Image3.Tag=o", "Image2.Enabled=false", "Image1.Enabled=true"};
    // Only the two token pictures make a square taken, not any picture.
    QTest::newRow("foreign picture, x dropped")
        << 5 << kOtherPicture << "" << 1 << ""
        << QStringList{
               "Image5.Picture=X", "Image5.Tag=x", "Image1.Enabled=false", "Image2.Enabled=true"};
    // The source to enable follows the mark, not the identity of the dragged
    // control; the square takes the dragged control's own picture.
    QTest::newRow("stray control tagged x") << 4 << 0u << "" << 0 << "x"
                                            << QStringList{"Image4.Picture=stray", "Image4.Tag=x",
                                                   "Stray.Enabled=false", "Image2.Enabled=true"};
    QTest::newRow("stray control tagged o") << 10 << 0u << "" << 0 << "o"
                                            << QStringList{"Image10.Picture=stray", "Image10.Tag=o",
                                                   "Stray.Enabled=false", "Image1.Enabled=true"};
    // Occupancy compares against the token sources by name, so a square that
    // already shows the stray's own picture is still free.
    QTest::newRow("square shows the stray's picture")
        << 8 << kStrayPicture << "" << 0 << "x"
        << QStringList{"Image8.Picture=stray", "Image8.Tag=x", "Stray.Enabled=false",
               "Image2.Enabled=true"};
}

void RulesTest::acceptedDrop()
{
    // An accepted drop makes exactly the four writes, in order, and the square
    // ends up sharing the dragged control's picture under the literal mark.
    QFETCH(int, square);
    QFETCH(quint32, picture);
    QFETCH(QString, tag);
    QFETCH(int, dragged);
    QFETCH(QString, strayTag);
    QFETCH(QStringList, writes);

    Table table;
    table.image(square).set(picture, tag);
    table.stray.set(kStrayPicture, strayTag);
    FakeImage &source = table.control(dragged);

    table.drop(square, source);

    QCOMPARE(table.log, writes);
    QCOMPARE(table.image(square).pictureId(), source.pictureId());
    QCOMPARE(table.image(square).tag(), source.tag());
}

void RulesTest::refusedDrop_data()
{
    QTest::addColumn<int>("square");
    QTest::addColumn<quint32>("picture");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<int>("dragged");
    QTest::addColumn<QString>("strayTag");

    QTest::newRow("x on x") << 3 << kXPicture << "x" << 1 << "";
    QTest::newRow("o on x") << 7 << kXPicture << "x" << 2 << "";
    QTest::newRow("x on o") << 11 << kOPicture << "o" << 1 << "";
    QTest::newRow("o on o") << 9 << kOPicture << "o" << 2 << "";
    // A token picture makes the square taken whatever its tag says.
    QTest::newRow("X picture, empty tag, o dropped") << 5 << kXPicture << "" << 2 << "";
    QTest::newRow("O picture, tag x, x dropped") << 6 << kOPicture << "x" << 1 << "";
    QTest::newRow("O picture, stray tagged x") << 10 << kOPicture << "" << 0 << "x";
    // Marks are exact text: anything but "x" or "o" is no mark at all.
    QTest::newRow("tag X on empty") << 7 << 0u << "" << 0 << "X";
    QTest::newRow("tag O on empty") << 7 << 0u << "" << 0 << "O";
    QTest::newRow("empty tag on empty") << 4 << 0u << "" << 0 << "";
    QTest::newRow("tag xo on empty") << 8 << 0u << "" << 0 << "xo";
    QTest::newRow("tag ' x' on empty") << 8 << 0u << "" << 0 << " x";
}

void RulesTest::refusedDrop()
{
    // A refused drop is silent: no square and no flag changes, and the dragged
    // control stays enabled so its player can try another square.
    QFETCH(int, square);
    QFETCH(quint32, picture);
    QFETCH(QString, tag);
    QFETCH(int, dragged);
    QFETCH(QString, strayTag);

    Table table;
    table.image(square).set(picture, tag);
    table.stray.set(kStrayPicture, strayTag);
    // Only the dragged control is enabled, so any flag the drop touched shows.
    table.image(1).enable(dragged == 1);
    table.image(2).enable(dragged == 2);
    const QStringList before = table.snapshot();

    table.drop(square, table.control(dragged));

    QCOMPARE(table.snapshot(), before);
    QVERIFY(table.control(dragged).enabled());
}

void RulesTest::turns_data()
{
    QTest::addColumn<QString>("moves");
    QTest::addColumn<bool>("xEnabled");
    QTest::addColumn<bool>("oEnabled");

    // Moves are "x<square>" or "o<square>": that token source dropped there.
    QTest::newRow("start") << "" << true << true;
    QTest::newRow("x opens") << "x7" << false << true;
    QTest::newRow("o opens") << "o7" << true << false;
    QTest::newRow("o answers x") << "x7 o3" << true << false;
    QTest::newRow("x answers o") << "o7 x3" << false << true;
    QTest::newRow("x moves again") << "x7 o3 x11" << false << true;
    QTest::newRow("refused o keeps o to move") << "x7 o7" << false << true;
    QTest::newRow("refused x keeps x to move") << "o9 x9" << true << false;
    QTest::newRow("retry after refusal") << "x7 o7 o9" << true << false;
}

void RulesTest::turns()
{
    // The turn lives only in the two enabled flags; each move must leave
    // exactly the right source enabled and never lock both out.
    QFETCH(QString, moves);
    QFETCH(bool, xEnabled);
    QFETCH(bool, oEnabled);

    Table table;
    for (const QString &move : moves.split(' ', Qt::SkipEmptyParts)) {
        table.drop(move.mid(1).toInt(), table.image(move[0] == 'x' ? 1 : 2));
        QVERIFY2(table.image(1).enabled() || table.image(2).enabled(), qPrintable(move));
    }

    QCOMPARE(table.image(1).enabled(), xEnabled);
    QCOMPARE(table.image(2).enabled(), oEnabled);
}

void RulesTest::fullBoard_data()
{
    QTest::addColumn<int>("starter");
    QTest::addColumn<QList<int>>("order");

    QTest::newRow("x starts, reading order") << 1 << QList<int>{3, 4, 5, 6, 7, 8, 11, 10, 9};
    QTest::newRow("o starts, bottom row first") << 2 << QList<int>{11, 10, 9, 8, 7, 6, 5, 4, 3};
    QTest::newRow("x starts, centre and corners") << 1 << QList<int>{7, 3, 9, 5, 11, 4, 10, 6, 8};
}

void RulesTest::fullBoard()
{
    // Alternating accepted drops fill the board five to four; after that
    // every square refuses either source.
    QFETCH(int, starter);
    QFETCH(QList<int>, order);
    const int other = 3 - starter;

    Table table;
    for (int i = 0; i < order.size(); ++i) {
        const int mover = i % 2 == 0 ? starter : other;
        QVERIFY(table.image(mover).enabled());
        table.drop(order[i], table.image(mover));
        QCOMPARE(table.image(order[i]).pictureId(), table.image(mover).pictureId());
        QVERIFY(!table.image(mover).enabled());
        QVERIFY(table.image(3 - mover).enabled());
    }

    int starterMarks = 0;
    int otherMarks = 0;
    for (int square : kReadingOrder) {
        starterMarks += table.image(square).tag() == table.image(starter).tag();
        otherMarks += table.image(square).tag() == table.image(other).tag();
    }
    QCOMPARE(starterMarks, 5);
    QCOMPARE(otherMarks, 4);

    const QStringList full = table.snapshot();
    for (int square : kReadingOrder) {
        table.drop(square, table.image(1));
        table.drop(square, table.image(2));
    }
    QCOMPARE(table.snapshot(), full);
}

void RulesTest::findWinner_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<QString>("winner");

    QTest::newRow("empty") << "........."
                           << "";
    QTest::newRow("scattered") << "xo..x.o.."
                               << "";
    QTest::newRow("full, no line") << "xoxxoooxx"
                                   << "";

    const std::pair<const char *, const char *> lines[] = {
        {"row 1", "xxx......"},
        {"row 2", "...xxx..."},
        {"row 3", "......xxx"},
        {"column 1", "x..x..x.."},
        {"column 2", ".x..x..x."},
        {"column 3", "..x..x..x"},
        {"falling", "x...x...x"},
        {"rising", "..x.x.x.."},
    };
    for (const auto &[name, layout] : lines) {
        for (const char mark : {'x', 'o'}) {
            QTest::addRow("%s of %c", name, mark)
                << QString(layout).replace('x', QChar(mark)) << QString(QChar(mark));
        }
    }

    // Shapes that look like lines only if the bottom row were numbered
    // left to right: Image3/7/11, Image5/7/9, Image3/6/9.
    QTest::newRow("3 7 11 is no line") << "x...x.x.."
                                       << "";
    QTest::newRow("5 7 9 is no line") << "..x.x...x"
                                      << "";
    QTest::newRow("3 6 9 is no line") << "x..x....x"
                                      << "";

    // Both marks hold a line: the earlier test in the fixed order decides.
    QTest::newRow("x row 1 beats o row 2") << "xxxooo..."
                                           << "x";
    QTest::newRow("o row 1 beats x row 2") << "oooxxx..."
                                           << "o";
    QTest::newRow("o row 1 beats x row 3") << "ooo...xxx"
                                           << "o";
    QTest::newRow("o column 1 beats x column 3") << "o.xo.xo.x"
                                                 << "o";
    QTest::newRow("x column 1 beats o column 3") << "x.ox.ox.o"
                                                 << "x";
    QTest::newRow("x column 2 beats o column 3") << ".xo.xo.xo"
                                                 << "x";

    QTest::newRow("x row 1 and falling diagonal") << "xxxoxo.ox"
                                                  << "x";
    QTest::newRow("o column 2 and row 2") << "xox.ooxox"
                                          << "o";

    // Tags differing only in case never count, even under a token picture,
    // and do not stop a later real line from counting.
    QTest::newRow("XXX") << "XXX......"
                         << "";
    QTest::newRow("OOO") << "...OOO..."
                         << "";
    QTest::newRow("xXx") << "xXx......"
                         << "";
    QTest::newRow("oOo diagonal") << "o...O...o"
                                  << "";
    QTest::newRow("XXX before ooo") << "XXXooo..."
                                    << "o";
}

void RulesTest::findWinner()
{
    // The win check reads only the squares' tags, in a fixed order, and can be
    // called any number of times without touching the board.
    QFETCH(QString, board);
    QFETCH(QString, winner);

    Table table;
    table.lay(board);
    const QStringList before = table.snapshot();

    QCOMPARE(table.winner(), winner);
    QCOMPARE(table.winner(), winner);
    QCOMPARE(table.snapshot(), before);
    QVERIFY(table.log.isEmpty());
}

void RulesTest::winningLineAndFull_data()
{
    QTest::addColumn<QString>("board");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("full");

    QTest::newRow("empty") << "........." << -1 << false;
    QTest::newRow("full, no line") << "xoxxoooxx" << -1 << true;
    QTest::newRow("row 3") << "oo....xxx" << 2 << false;
    QTest::newRow("column 1 of o") << "o.xo.xo.." << 3 << false;
    QTest::newRow("falling diagonal") << "x...x...x" << 6 << false;
    QTest::newRow("rising diagonal, full") << "xxoxoxoox" << 7 << true;
    QTest::newRow("the line FindWinner takes") << "oooxxx..." << 0 << false;
    QTest::newRow("case differs: no line, not full") << "XXX......" << -1 << false;
}

void RulesTest::winningLineAndFull()
{
    QFETCH(QString, board);
    QFETCH(int, line);
    QFETCH(bool, full);

    Table table;
    table.lay(board);
    QCOMPARE(table.line(), line);
    QCOMPARE(table.full(), full);
}

QTEST_GUILESS_MAIN(RulesTest)
#include "tst_rules.moc"
