// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT
//
// Seeded random play of the whole program through real Qt input: drags
// between any two points of any visible windows, pointer motion, label
// clicks, menu choices by their access keys, the keys that move and use the
// focus (keyboard drags included), closes from the frame and timer ticks. The other tests walk
// chosen roads through the program; this one goes wherever a stream of ordinary player actions
// leads, and after every single event checks what the program promises at every moment: the windows
// that exist and show, the board's pictures, marks and turn, what a drop and a pointer motion may
// change, and the clock.
//
// Off the smooth path too: the second press of a double-click during a keyboard drag; the board
// hidden, minimised or deactivated, a menu opened, Escape pressed or the button let go unseen in
// the middle of a pointer drag, whose release then may never come; held Space and Enter (presses
// without releases); pointers that jump straight onto a token source; touch drags. After every
// event: no square changed but by an accepted drop of the token whose turn it was, no drag
// outlives its window or its end, and the first line completed is the one announced.
//
// A failure prints its seed and the last events. TARNWICK_SEEDS=<seed>[,...]
// replays chosen seeds, TARNWICK_RANDOM_EVENTS sets the events per seed.

#include "device_pixels.h"
#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "play.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPointingDevice>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <deque>
#include <memory>
#include <optional>
#include <random>

namespace {

constexpr int kDefaultEventsPerSeed = 5000;
const quint64 kDefaultSeeds[] = {1, 2, 3, 4};
constexpr int kRecentEvents = 30;

QString nameOf(tk::WindowId id)
{
    return QStringLiteral("Form%1").arg(int(id));
}

// The nine squares by their image numbers, and the lines in the order the
// win check tests them: rows, columns, the falling and the rising diagonal.
constexpr int kFirstSquare = 3;
constexpr int kSquareCount = 9;
constexpr int kLines[8][3]
    = {{3, 4, 5}, {6, 7, 8}, {9, 10, 11}, {3, 6, 11}, {4, 7, 10}, {5, 8, 9}, {3, 7, 9}, {5, 7, 11}};

std::string imageName(int number)
{
    return "Image" + std::to_string(number);
}

// What the rules keep in the board window's image controls.
struct BoardState {
    std::array<QString, kSquareCount> tags;
    std::array<tk::PictureHandle, kSquareCount> pictures{};
    tk::PictureHandle xPicture = 0;
    tk::PictureHandle oPicture = 0;
    bool xEnabled = false;
    bool oEnabled = false;

    bool operator==(const BoardState &) const = default;

    const QString &tag(int number) const { return tags[number - kFirstSquare]; }
    bool empty(int number) const
    {
        return pictures[number - kFirstSquare] == 0 && tag(number).isEmpty();
    }
    int count(const QString &mark) const { return int(std::count(tags.begin(), tags.end(), mark)); }
    bool fresh() const
    {
        for (int n = kFirstSquare; n < kFirstSquare + kSquareCount; ++n) {
            if (!empty(n))
                return false;
        }
        return xEnabled && oEnabled;
    }
    bool holds(const int (&line)[3], const QString &mark) const
    {
        return tag(line[0]) == mark && tag(line[1]) == mark && tag(line[2]) == mark;
    }
    bool holdsLine(const QString &mark) const
    {
        return std::any_of(std::begin(kLines), std::end(kLines),
            [&](const auto &line) { return holds(line, mark); });
    }
    // The first line that holds three equal marks, "x" tested before "o".
    QString winner() const
    {
        for (const auto &line : kLines) {
            for (const QString &mark : {QStringLiteral("x"), QStringLiteral("o")}) {
                if (holds(line, mark))
                    return mark;
            }
        }
        return {};
    }
    // Rows top to bottom as the player sees them, then the sources.
    QString text() const
    {
        QString out;
        for (int i = 0; i < kSquareCount; ++i) {
            const int n = play::number(play::kSquares[i].name);
            const tk::PictureHandle picture = pictures[n - kFirstSquare];
            const QString shown = picture == 0 ? "."
                : picture == xPicture          ? "X"
                : picture == oPicture          ? "O"
                                               : "?";
            out += QStringLiteral("%1%2%3").arg(
                shown, tag(n).isEmpty() ? "_" : tag(n), i % 3 == 2 && i < 8 ? "/" : " ");
        }
        return out
            + QStringLiteral(" x:%1 o:%2").arg(xEnabled ? "on" : "off", oEnabled ? "on" : "off");
    }
};

BoardState readBoard(const tk::Window &board)
{
    BoardState state;
    for (int i = 0; i < kSquareCount; ++i) {
        const tk::Image &square = board.image(imageName(kFirstSquare + i));
        state.tags[i] = QString::fromStdString(square.tag());
        state.pictures[i] = square.pictureHandle();
    }
    state.xPicture = board.image("Image1").pictureHandle();
    state.oPicture = board.image("Image2").pictureHandle();
    state.xEnabled = board.image("Image1").enabled();
    state.oEnabled = board.image("Image2").enabled();
    return state;
}

// What a player's action does to the windows: their visibility, Form1 to
// Form5, 1 shown, 0 hidden, -1 as it was; whether the board is built afresh,
// the program ends, or `window` is unloaded.
struct Effect {
    tk::WindowId window;
    const char *caption;
    std::array<int, 5> visible;
    bool rebuildsBoard = false;
    bool ends = false;
    bool unloads = false;
};

constexpr std::array<int, 5> kUnchanged = {-1, -1, -1, -1, -1};

// The labels that do something when clicked; a click on any other label
// changes nothing.
const Effect kClickEffects[] = {
    {Form1, "New Game", {1, -1, -1, -1, -1}, true},
    {Form1, " End     Game", kUnchanged, false, true},
    {Form2, "Play Again?", {1, 0, -1, -1, -1}, false, false, true},
    {Form2, "End Game?", kUnchanged, false, true},
    {Form3, "Play Again?", {1, -1, 0, -1, -1}, false, false, true},
    {Form3, "End Game?", kUnchanged, false, true},
    {Form4, "Back to    the game.", {-1, -1, -1, 0, -1}},
    {Form4, "To The Credits", {-1, -1, -1, 0, 1}},
    {Form5, "Back to the game", {-1, -1, -1, -1, 0}},
    {Form5, "Instructions", {-1, -1, -1, 1, 0}},
};

Effect clickEffect(tk::WindowId window, const QString &caption)
{
    for (const Effect &effect : kClickEffects) {
        if (effect.window == window && caption == QLatin1String(effect.caption))
            return effect;
    }
    return {window, "", kUnchanged};
}

// The window whose client area `surface` is.
const tk::Form &formOf(const tk::Surface &surface)
{
    return static_cast<const tk::Form &>(surface.host());
}

// Whether `widget` on `form` lies under `pos`, a point of the client area.
// At a fractional scale a control's edges are drawn on whole device pixels
// and take the pointer there, so a point on the edge of its logical box may
// lie outside it: the device pixel decides, as on screen (the edge tests
// check that pixel against what is drawn).
bool under(const QWidget &widget, const tk::Form &form, QPoint pos)
{
    const tk::Surface *surface = form.surface();
    const QPoint pixel = tk::devicePixel(
        surface->mapTo(surface->window(), QPointF(pos)), surface->devicePixelRatioF());
    return tk::devicePixels(widget).contains(pixel);
}

// The control that takes pointer input at `pos`, front first in control
// order: labels and enabled images do, lines and disabled images don't.
QWidget *controlAt(const tk::Form &form, QPoint pos)
{
    // The surface's children were made back to front.
    const QObjectList children = form.surface()->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto *widget = qobject_cast<QWidget *>(*it);
        if (widget && under(*widget, form, pos) && widget->isEnabled()
            && !qobject_cast<tk::LineControl *>(widget))
            return widget;
    }
    return nullptr;
}

// What the pointer is over on a window's client area. Whether the disabled
// token source counts as bare surface is the toolkit's own choice, so motion
// there proves nothing either way.
enum class Spot { Bare, Control, DisabledSource, Outside };

Spot spotAt(const tk::Form &form, QPoint pos)
{
    if (!under(*form.surface(), form, pos))
        return Spot::Outside;
    if (controlAt(form, pos))
        return Spot::Control;
    for (const char *source : {"Image1", "Image2"}) {
        if (QWidget *image = form.id() == Form1 ? form.control(source) : nullptr;
            image && under(*image, form, pos))
            return Spot::DisabledSource;
    }
    return Spot::Bare;
}

// The controls under a point, front first, for the event log.
QString describe(const tk::Form &form, QPoint pos)
{
    const tk::Surface *surface = form.surface();
    QStringList under;
    const QObjectList children = surface->children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        const auto *widget = qobject_cast<const QWidget *>(*it);
        if (widget && widget->geometry().contains(pos))
            under << widget->objectName() + (widget->isEnabled() ? "" : "(disabled)");
    }
    if (!surface->rect().contains(pos))
        under << QStringLiteral("outside");
    else if (under.isEmpty())
        under << QStringLiteral("bare");
    return QStringLiteral("%1 (%2,%3) [%4]")
        .arg(nameOf(form.id()))
        .arg(pos.x())
        .arg(pos.y())
        .arg(under.join(' '));
}

// Takes the releases that no window is left to receive, after End.
class Desktop final : public QWidget {
protected:
    void mouseReleaseEvent(QMouseEvent *event) override { event->accept(); }
};

QList<quint64> seeds()
{
    const QString listed = qEnvironmentVariable("TARNWICK_SEEDS");
    QList<quint64> result;
    for (const QString &seed : listed.split(',', Qt::SkipEmptyParts))
        result << seed.trimmed().toULongLong();
    if (result.isEmpty())
        result = QList<quint64>(std::begin(kDefaultSeeds), std::end(kDefaultSeeds));
    return result;
}

int eventsPerSeed()
{
    bool ok = false;
    const int events = qEnvironmentVariableIntValue("TARNWICK_RANDOM_EVENTS", &ok);
    return ok && events > 0 ? events : kDefaultEventsPerSeed;
}

// One seeded run: plays, restarts the program whenever it ends, and checks
// after every event.
class Run final : public QObject {
public:
    Run(quint64 seed, int events)
        : m_seed(seed)
        , m_budget(events)
        , m_random(seed)
    {
        m_clock.start();
    }

    bool play()
    {
        qApp->installEventFilter(this);
        bool ok = restart();
        while (ok && m_events < m_budget) {
            ok = act();
            if (ok && m_program->ended()) {
                ++m_restarts;
                ok = restart();
            }
        }
        qApp->removeEventFilter(this);
        m_program.reset();
        driver::settle();
        return ok;
    }

    const QString &failure() const { return m_failure; }
    QString summary() const
    {
        return QStringLiteral(
            "seed %1: %2 events, %3 drops taken, wins x %4 o %5 (%6 by the "
            "order of the tests), %7 restarts, %8 label clicks, %9 menu "
            "choices, %10 frame closes, %11 clock ticks seen, %12 keys (%13 drops), %14 key "
            "repeats, %15 drags cut short, %16 touch drags")
            .arg(m_seed)
            .arg(m_events)
            .arg(m_drops)
            .arg(m_wins[0])
            .arg(m_wins[1])
            .arg(m_tieBreaks)
            .arg(m_restarts)
            .arg(m_labelClicks)
            .arg(m_menuChoices)
            .arg(m_closes)
            .arg(m_ticksSeen)
            .arg(m_keys)
            .arg(m_keyDrops)
            .arg(m_repeats)
            .arg(m_interruptions)
            .arg(m_touchDrags);
    }
    int wins(const QString &mark) const { return m_wins[mark == "x" ? 0 : 1]; }

protected:
    // Sees each pointer motion before the board's handler does, with the
    // board as the handler will find it.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_noting && m_program && !m_program->ended())
            noteInterruption(watched, event);
        if (event->type() != QEvent::MouseMove || !m_watching || m_motion.seen || !m_program)
            return false;
        tk::Form *board = driver::form(*m_program, Form1);
        if (!board || watched != board->surface() || !board->isVisible())
            return false;
        const QPoint pos = static_cast<QMouseEvent *>(event)->position().toPoint();
        m_motion.seen = true;
        m_motion.spot = m_program->drag().active() ? Spot::Control : spotAt(*board, pos);
        const BoardState state = readBoard(*board);
        m_motion.winner = state.winner();
        m_motion.tie = state.holdsLine("x") && state.holdsLine("o");
        return false;
    }

private:
    // What ends a pointer drag before its release: the board hidden,
    // minimised or deactivated, a menu opened, Escape, or motion that
    // shows the button already up. A minimised board also puts back a
    // token carried from the keyboard.
    void noteInterruption(QObject *watched, QEvent *event)
    {
        tk::Form *b = driver::form(*m_program, Form1);
        const char *what = nullptr;
        switch (event->type()) {
        case QEvent::Hide:
            if (watched == b)
                what = "the board was hidden";
            break;
        case QEvent::WindowStateChange:
            if (watched == b && b->isMinimized())
                what = "the board was minimised";
            break;
        case QEvent::WindowDeactivate:
            if (watched == b)
                what = "the board was deactivated";
            break;
        case QEvent::Show:
            if (auto *w = qobject_cast<QWidget *>(watched); w && w->windowType() == Qt::Popup)
                what = "a menu opened";
            break;
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                what = "Escape was pressed";
            break;
        case QEvent::MouseMove:
            if (qobject_cast<tk::Surface *>(watched)
                && !(static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton))
                what = "the pointer moved with the button up";
            break;
        default:
            break;
        }
        if (!what)
            return;
        if (m_interruption.isEmpty())
            m_interruption = QString::fromLatin1(what);
        if (event->type() == QEvent::WindowStateChange)
            m_boardMinimised = true;
    }

    enum class Kind { Press, HeldMove, Release, Hover, Key, Repeat, Other };

    struct Scene {
        QPointer<tk::Form> board;
        BoardState state;
        std::array<bool, 5> visible{};
        bool ended = false;
        bool keyDragging = false;
        QPointer<QWidget> focus; // on the board
    };

    struct Motion {
        bool seen = false;
        Spot spot = Spot::Outside;
        QString winner;
        bool tie = false; // both marks hold a line: the order of the tests decides
    };

    // --- randomness ---------------------------------------------------------

    int below(int n) { return int(m_random() % quint64(n)); }
    bool percent(int p) { return below(100) < p; }
    QPoint randomIn(const QRect &r)
    {
        return {r.x() + below(r.width()), r.y() + below(r.height())};
    }

    template <typename T> T pick(const std::vector<std::pair<T, int>> &weighted)
    {
        int total = 0;
        for (const auto &[value, weight] : weighted)
            total += weight;
        int roll = below(total);
        for (const auto &[value, weight] : weighted) {
            if (roll < weight)
                return value;
            roll -= weight;
        }
        return weighted.back().first;
    }

    // --- the program's windows ------------------------------------------------

    bool running() const { return m_program && !m_program->ended(); }

    tk::Form *form(tk::WindowId id) const
    {
        return running() ? driver::form(*m_program, id) : nullptr;
    }
    tk::Form *board() const { return form(Form1); }
    bool shown(tk::WindowId id) const
    {
        tk::Form *f = form(id);
        return f && f->isVisible();
    }

    std::vector<tk::Form *> visibleForms() const
    {
        std::vector<tk::Form *> result;
        for (const auto &[id, title] : play::kWindows) {
            if (shown(id))
                result.push_back(form(id));
        }
        return result;
    }

    tk::Form *randomVisible()
    {
        const std::vector<tk::Form *> forms = visibleForms();
        return forms.empty() ? nullptr : forms[below(int(forms.size()))];
    }

    std::vector<QWidget *> controlsOf(const tk::Form &f) const
    {
        std::vector<QWidget *> result;
        for (QObject *child : f.surface()->children()) {
            if (auto *widget = qobject_cast<QWidget *>(child))
                result.push_back(widget);
        }
        return result;
    }

    // Inside a control, anywhere on the client area, or a little beyond it.
    QPoint randomPoint(const tk::Form &f)
    {
        const int roll = below(100);
        if (roll < 45) {
            const std::vector<QWidget *> controls = controlsOf(f);
            return randomIn(controls[below(int(controls.size()))]->geometry());
        }
        const QRect client = f.surface()->rect();
        return randomIn(roll < 92 ? client : client.adjusted(-25, -25, 25, 25));
    }

    QPoint bareBoardPoint(const tk::Form &b)
    {
        for (int tries = 0; tries < 40; ++tries) {
            const QPoint p = randomIn(b.surface()->rect());
            if (spotAt(b, p) == Spot::Bare)
                return p;
        }
        return play::kBoardBare;
    }

    // `pos` on window `from`, as a point of the surface `to`.
    static QPoint mapped(const tk::Form &from, QPoint pos, const QWidget &to)
    {
        return to.mapFromGlobal(from.surface()->mapToGlobal(pos));
    }

    // --- events -------------------------------------------------------------

    void remember(const QString &what)
    {
        m_recent.push_back(what);
        if (m_recent.size() > kRecentEvents)
            m_recent.pop_front();
    }

    bool fail(const QString &fault)
    {
        QString text = QStringLiteral("seed %1, event %2 (program run %3): %4\n")
                           .arg(m_seed)
                           .arg(m_events)
                           .arg(m_restarts + 1)
                           .arg(fault);
        if (m_program && !m_program->ended() && board())
            text += QStringLiteral("board now: %1\n").arg(readBoard(*board()).text());
        text += QStringLiteral("last %1 events:\n").arg(m_recent.size());
        for (const QString &event : m_recent)
            text += "  " + event + "\n";
        text += QStringLiteral("replay: TARNWICK_SEEDS=%1 TARNWICK_RANDOM_EVENTS=%2")
                    .arg(m_seed)
                    .arg(m_events);
        m_failure = text;
        return false;
    }

    Scene scene() const
    {
        Scene s;
        s.ended = m_program->ended();
        s.board = board();
        if (s.board) {
            s.state = readBoard(*s.board);
            s.keyDragging = keyboardOf(*s.board)->dragging();
            s.focus = s.board->focusWidget();
        }
        for (const auto &[id, title] : play::kWindows)
            s.visible[int(id) - 1] = shown(id);
        return s;
    }

    // One event: does it, lets the event loop free what was unloaded, and
    // checks everything.
    template <typename Action> bool step(Kind kind, const QString &what, Action action)
    {
        ++m_events;
        remember(QStringLiteral("#%1 %2").arg(m_events).arg(what));
        const Scene before = scene();
        m_stepStart = m_clock.elapsed();
        m_motion = {};
        m_interruption.clear();
        m_boardMinimised = false;
        m_watching = true;
        m_noting = true;
        action();
        m_watching = false;
        driver::settle();
        m_noting = false;
        QString fault = check(kind, before);
        m_endAllowed = false;
        m_expected.reset();
        m_announce.clear();
        if (fault.isEmpty())
            return true;
        if (before.board)
            fault += "\nboard before it: " + before.state.text();
        return fail(fault);
    }

    // What the next step must do, besides keeping every promise.
    void expect(const Effect &effect, const QString &what)
    {
        m_expected = effect;
        m_expectedWhat = what;
        m_endAllowed = effect.ends;
    }

    bool restart()
    {
        if (m_program)
            play::stop(m_program);
        remember(QStringLiteral("-- program started (run %1)").arg(m_restarts + 1));
        m_stepStart = m_clock.elapsed();
        if (!play::start(m_program))
            return fail("the board of a fresh program never showed");
        m_board = nullptr;
        m_firstLine.clear();
        const QString fault = check(Kind::Other, scene());
        if (!fault.isEmpty())
            return fail("right after start-up: " + fault);
        return true;
    }

    bool act()
    {
        enum Action {
            Drag,
            HoverBare,
            Hover,
            PressRelease,
            LabelClick,
            Menu,
            Close,
            Move,
            Wait,
            Key,
            DoublePress,
            TouchDrag,
            Minimise
        };
        const bool boardUp = shown(Form1);
        // A token picked up from the keyboard is mostly carried on to a drop.
        const bool carrying = boardUp && keyboardOf(*board())->dragging();
        const Action action = pick<Action>({
            {Key, carrying ? 600 : 30},
            {Drag, boardUp ? 45 : 0},
            {HoverBare, boardUp ? 14 : 0},
            {Hover, 8},
            {PressRelease, 8},
            {LabelClick, boardUp ? 6 : 30},
            {Menu, boardUp ? 4 : 0},
            {Close, 2},
            {Move, 3},
            {Wait, 3},
            // The second press of a double-click, mostly while a token is
            // carried from the keyboard.
            {DoublePress, boardUp ? (carrying ? 40 : 3) : 0},
            {TouchDrag, boardUp ? 10 : 0},
            {Minimise, boardUp ? 2 : 0},
        });
        switch (action) {
        case Drag:
            return drag();
        case HoverBare:
            return hover(*board(), bareBoardPoint(*board()));
        case Hover: {
            tk::Form *f = randomVisible();
            return hover(*f, randomPoint(*f));
        }
        case PressRelease: {
            tk::Form *f = randomVisible();
            return pressAndRelease(*f, randomPoint(*f));
        }
        case LabelClick:
            return clickLabel();
        case Menu:
            return chooseFromMenu();
        case Close:
            return closeFromFrame();
        case Move:
            return moveWindow(*randomVisible());
        case Key:
            return pressKey();
        case DoublePress:
            return drag(PressWay::Second);
        case TouchDrag:
            return touchDrag();
        case Minimise:
            return minimiseBoard();
        case Wait: {
            // Mostly a moment, sometimes long enough for the clock to tick.
            const int roll = below(100);
            return wait(roll < 4 ? 1000 + below(300)
                    : roll < 8   ? 400 + below(500)
                    : roll < 16  ? 50 + below(200)
                                 : 1 + below(15));
        }
        }
        return true;
    }

    // The pointer moves, no button held. Qt drops a motion to the place the
    // pointer already has, so a repeat goes one pixel further.
    bool hover(const tk::Form &f, QPoint pos)
    {
        if (f.surface()->mapToGlobal(pos) == QCursor::pos())
            pos += QPoint(1, 0);
        QPointer<tk::Surface> surface = f.surface();
        return step(
            Kind::Hover, "hover " + describe(f, pos), [&] { QTest::mouseMove(surface, pos); });
    }

    // The mark of the token source that a press at `pos` on `f` drags, if
    // any: the only way a drag starts. While a line stands on the board, a
    // press on a token source announces it instead, and nothing is dragged.
    QString dragMarkAt(const tk::Form &f, QPoint pos)
    {
        m_announce.clear();
        if (f.id() != Form1)
            return {};
        QWidget *control = controlAt(f, pos);
        for (const char *source : {"Image1", "Image2"}) {
            if (control && control == f.control(source)) {
                m_announce = readBoard(f).winner();
                return m_announce.isEmpty() ? QString::fromStdString(f.image(source).tag())
                                            : QString();
            }
        }
        return {};
    }

    // A press by the mouse, the second press of a double-click (which Qt
    // gives a widget as a double-click event), or a finger.
    enum class PressWay { Plain, Second, Touch };

    bool press(tk::Form &f, QPoint pos, PressWay way = PressWay::Plain)
    {
        m_pressed = f.surface();
        m_touching = way == PressWay::Touch;
        m_dragMark = dragMarkAt(f, pos);
        // The second press of a double-click is never a click.
        m_pressedLabel = way == PressWay::Second
            ? nullptr
            : qobject_cast<tk::LabelControl *>(controlAt(f, pos));
        QPointer<tk::Surface> surface = f.surface();
        static const char *const ways[] = {"press", "double-click press", "touch"};
        return step(Kind::Press, ways[int(way)] + (" " + describe(f, pos)), [&] {
            if (way == PressWay::Plain)
                QTest::mousePress(surface, Qt::LeftButton, {}, pos);
            else if (way == PressWay::Second)
                QTest::mouseDClick(surface, Qt::LeftButton, {}, pos);
            else
                QTest::touchEvent(&f, m_finger).press(0, surface->mapTo(&f, pos), &f);
        });
    }

    // With the button held, the window pressed on keeps the pointer, as a
    // window system's implicit grab does; `pos` is a point of window `over`.
    bool heldMove(const tk::Form &over, QPoint pos)
    {
        if (!m_pressed || !m_pressed->isVisible())
            return true;
        QPointer<tk::Surface> surface = m_pressed;
        const QPoint local = mapped(over, pos, *surface);
        return step(Kind::HeldMove, "move (held) over " + describe(over, pos), [&] {
            if (!m_touching) {
                QTest::mouseMove(surface, local);
                return;
            }
            QWidget *window = surface->window();
            QTest::touchEvent(window, m_finger).move(0, surface->mapTo(window, local), window);
        });
    }

    // Releases the button over `pos` of window `over`. When the window
    // pressed on is gone, whatever lies under the pointer takes the release.
    bool release(const tk::Form &over, QPoint pos)
    {
        QWidget *receiver = m_pressed && m_pressed->isVisible() ? m_pressed.data() : nullptr;
        if (!receiver) {
            if (tk::Form *any = randomVisible())
                receiver = any->surface();
            else
                receiver = &m_desktop;
        }
        const QPoint local = mapped(over, pos, *receiver);
        m_releaseSquare.clear();
        if (tk::Form *b = board(); b && b->isVisible()) {
            const QPoint onBoard = mapped(over, pos, *b->surface());
            for (int n = kFirstSquare; n < kFirstSquare + kSquareCount; ++n) {
                if (under(*b->control(imageName(n)), *b, onBoard))
                    m_releaseSquare = QString::fromStdString(imageName(n));
            }
        }
        // A press and a release on the same label is that label's click.
        if (receiver == m_pressed && m_pressedLabel
            && controlAt(formOf(*m_pressed), local) == m_pressedLabel) {
            expect(clickEffect(formOf(*m_pressed).id(), m_pressedLabel->text()),
                QStringLiteral("a click on \"%1\" on %2")
                    .arg(m_pressedLabel->text(), nameOf(formOf(*m_pressed).id())));
            ++m_labelClicks;
        }
        QPointer<QWidget> target = receiver;
        const bool touch = m_touching && receiver == m_pressed;
        const bool ok = step(Kind::Release,
            (touch ? "finger lifted over " : "release over ") + describe(over, pos), [&] {
                if (!touch) {
                    QTest::mouseRelease(target, Qt::LeftButton, {}, local);
                    return;
                }
                QWidget *window = target->window();
                QTest::touchEvent(window, m_finger)
                    .release(0, target->mapTo(window, local), window);
            });
        endGesture();
        return ok;
    }

    // The gesture is over, whether its release came or was lost.
    void endGesture()
    {
        m_pressed = nullptr;
        m_pressedLabel = nullptr;
        m_dragMark.clear();
        m_touching = false;
        m_releaseLost = false;
        QTestPrivate::qtestMouseButtons = Qt::NoButton;
    }

    // Now and then something else happens while the button is held: a
    // timer tick, a menu choice, a window closed; or what takes the release
    // away from the game: the board hidden by a switch of workspace and
    // back, minimised, or deactivated, Escape, the button let go unseen.
    bool interlude()
    {
        if (!percent(12))
            return true;
        tk::Form *b = board();
        const bool boardUp = b && b->isVisible();
        // Where the window system took the pointer away, the release may
        // never reach the game.
        const bool mayLose = percent(50);
        switch (below(9)) {
        case 0:
            return wait(1 + below(10));
        case 1:
            return boardUp ? chooseFromMenu() : true;
        case 2:
            // Keys while a token hangs on the pointer do nothing to the board.
            return m_program->drag().active() ? pressKey() : true;
        case 3:
            return closeFromFrame();
        case 4:
            if (!boardUp)
                return true;
            m_releaseLost = mayLose;
            return step(
                Kind::Other, "Form1 hidden and shown again (a workspace switch and back)", [&] {
                    b->hide();
                    // Another program's window has the keyboard meanwhile.
                    m_elsewhere.show();
                    m_elsewhere.activateWindow();
                    QCoreApplication::processEvents();
                    m_elsewhere.hide();
                    b->show();
                    b->activateWindow();
                });
        case 5:
            if (!boardUp)
                return true;
            m_releaseLost = mayLose;
            return minimiseBoard();
        case 6: {
            tk::Form *other = randomVisible();
            if (!boardUp || !other || other == b)
                return true;
            QPointer<tk::Form> activated = other;
            m_releaseLost = mayLose;
            return step(Kind::Other, "activate " + nameOf(other->id()), [&] {
                b->activateWindow();
                QCoreApplication::processEvents();
                activated->activateWindow();
            });
        }
        case 7:
            if (!boardUp || !m_program->drag().active())
                return true;
            return step(Kind::Key, "key Esc on Form1 (a token on the pointer)",
                [&] { QTest::keyClick(b->windowHandle(), Qt::Key_Escape); });
        default: {
            if (!m_pressed || !m_pressed->isVisible())
                return true;
            // The button went up where the game never heard of it; the next
            // motion shows it up.
            m_releaseLost = true;
            QPointer<tk::Surface> surface = m_pressed;
            const QPoint at = randomPoint(formOf(*surface));
            return step(
                Kind::Other, "move with the button up over " + describe(formOf(*surface), at), [&] {
                    QTestPrivate::qtestMouseButtons = Qt::NoButton;
                    QMouseEvent move(QEvent::MouseMove, QPointF(at),
                        QPointF(surface->mapToGlobal(at)), Qt::NoButton, Qt::NoButton, {});
                    QApplication::sendEvent(surface, &move);
                });
        }
        }
    }

    bool minimiseBoard()
    {
        QPointer<tk::Form> b = board();
        return step(Kind::Other, "Form1 minimised and restored", [&] {
            b->showMinimized();
            QCoreApplication::processEvents();
            if (b)
                b->showNormal();
        });
    }

    // A finger on the board: on a token source mostly, slid over the board
    // and lifted, all within the board's window.
    bool touchDrag()
    {
        tk::Form *b = board();
        // A finger landing on a token source beside a line announces the
        // line and takes the board away mid-touch; pointer presses cover that.
        if (!readBoard(*b).winner().isEmpty())
            return hover(*b, bareBoardPoint(*b));
        ++m_touchDrags;
        const char *source = percent(50) ? "Image1" : "Image2";
        const QPoint from = percent(85) ? randomIn(b->control(source)->geometry())
                                        : randomIn(b->surface()->rect());
        if (!press(*b, from, PressWay::Touch))
            return false;
        for (int moves = below(3); moves > 0; --moves) {
            if (!heldMove(*b, randomIn(b->surface()->rect())))
                return false;
        }
        const int n = kFirstSquare + below(kSquareCount);
        const QPoint to = percent(85) ? randomIn(b->control(imageName(n))->geometry())
                                      : randomIn(b->surface()->rect());
        return release(*b, to);
    }

    // The press's window may vanish while the button is held (a win on
    // motion, or End): the rest of the gesture goes to whatever is left.
    tk::Form *anyOr(tk::Form *preferred)
    {
        if (preferred && running() && preferred->isVisible() && !preferred->retired())
            return preferred;
        return randomVisible();
    }

    bool heldMovesAndRelease(QPointer<tk::Form> target, QPoint at)
    {
        for (int moves = below(3); moves > 0; --moves) {
            if (tk::Form *over = randomVisible(); over && !heldMove(*over, randomPoint(*over)))
                return false;
        }
        if (!interlude())
            return false;
        if (m_releaseLost) {
            remember(QStringLiteral("   (the release never reaches the game)"));
            endGesture();
            return true;
        }
        if (tk::Form *over = anyOr(target))
            return release(*over, over == target ? at : randomPoint(*over));
        // Nothing left on the screen: the pointer rises over the desktop.
        endGesture();
        return step(Kind::Other, "release over the desktop",
            [&] { QTest::mouseRelease(&m_desktop, Qt::LeftButton, {}, QPoint(1, 1)); });
    }

    // A player's move, mostly onto an empty square, then usually the pointer
    // off the board's controls.
    bool drag(PressWay way = PressWay::Plain)
    {
        tk::Form *b = board();
        std::vector<const char *> sources;
        for (const char *source : {"Image1", "Image2"}) {
            if (b->control(source)->isEnabled())
                sources.push_back(source);
        }
        if (sources.empty())
            return fail("no token source is enabled");
        const char *source = sources[below(int(sources.size()))];
        if (!press(*b, randomIn(b->control(source)->geometry()), way))
            return false;

        // The press may have announced a line and taken the board away.
        b = board();
        QPointer<tk::Form> target = b;
        QPoint at;
        if (percent(85) && b && b->isVisible()) {
            std::vector<int> squares;
            for (int n = kFirstSquare; n < kFirstSquare + kSquareCount; ++n) {
                if (percent(15) || b->image(imageName(n)).pictureHandle() == 0)
                    squares.push_back(n);
            }
            const int n = squares.empty() ? kFirstSquare + below(kSquareCount)
                                          : squares[below(int(squares.size()))];
            at = randomIn(b->control(imageName(n))->geometry());
        } else {
            target = randomVisible();
            at = target ? randomPoint(*target) : QPoint();
        }
        if (!heldMovesAndRelease(target, at))
            return false;
        // The pointer leaves the square, often across other controls first;
        // now and then the next move comes before it touches bare surface.
        if (percent(40) && shown(Form1) && !hover(*board(), randomPoint(*board())))
            return false;
        if (percent(60) && shown(Form1))
            return hover(*board(), bareBoardPoint(*board()));
        return true;
    }

    bool pressAndRelease(tk::Form &f, QPoint pos)
    {
        if (!press(f, pos))
            return false;
        tk::Form *target = randomVisible();
        return heldMovesAndRelease(target, target ? randomPoint(*target) : QPoint());
    }

    // A label clicked, the labels that lead somewhere more often than the
    // rest, ending the program least often.
    bool clickLabel()
    {
        tk::Form *f = pick<tk::Form *>([&] {
            std::vector<std::pair<tk::Form *, int>> forms;
            for (tk::Form *each : visibleForms())
                forms.push_back({each, each->id() == Form2 || each->id() == Form3 ? 4 : 1});
            return forms;
        }());
        std::vector<std::pair<tk::LabelControl *, int>> labels;
        for (QWidget *control : controlsOf(*f)) {
            auto *label = qobject_cast<tk::LabelControl *>(control);
            if (!label)
                continue;
            const QString text = label->text();
            int weight = 2;
            if (text == "Play Again?")
                weight = 12;
            else if (text.contains("End"))
                weight = 1;
            else if (label->design().onClick)
                weight = 6;
            labels.push_back({label, weight});
        }
        const QRect box = pick(labels)->geometry();
        if (!press(*f, randomIn(box)))
            return false;
        const QPointer<tk::Form> pressed = f;
        if (!interlude())
            return false;
        if (m_releaseLost) {
            endGesture();
            return true;
        }
        tk::Form *over = anyOr(pressed);
        if (!over)
            return heldMovesAndRelease(nullptr, {});
        return release(*over, over == pressed ? randomIn(box) : randomPoint(*over));
    }

    static tk::Keyboard *keyboardOf(const tk::Form &f) { return f.findChild<tk::Keyboard *>(); }

    // A key that moves or uses the focus, sent to a visible window the way a
    // keyboard's is: whatever holds the focus there takes it.
    bool pressKey()
    {
        tk::Form *b = board();
        const bool carrying = shown(Form1) && keyboardOf(*b)->dragging();
        tk::Form *f = shown(Form1) && (carrying || percent(60)) ? b : randomVisible();
        if (!f)
            return true;
        // Mostly on to a drop while a token is carried; mostly about the
        // focus otherwise.
        auto *onSource = qobject_cast<tk::ImageControl *>(f->focusWidget());
        const bool canPickUp
            = !carrying && onSource && onSource->kind() == tk::Control::Kind::DragSource;
        const int tabs = carrying ? 1 : 6;
        const int arrows = carrying ? 5 : 2;
        const int acts = canPickUp ? 12 : 4;
        const Qt::Key key = pick<Qt::Key>(
            {{Qt::Key_Tab, tabs}, {Qt::Key_Backtab, tabs / 2 + 1}, {Qt::Key_Left, arrows},
                {Qt::Key_Right, arrows}, {Qt::Key_Up, arrows}, {Qt::Key_Down, arrows},
                {Qt::Key_Space, acts}, {Qt::Key_Return, acts}, {Qt::Key_Escape, 1}});
        const bool acting = key == Qt::Key_Space || key == Qt::Key_Return;
        QWidget *focus = f->focusWidget();
        const QString focusName = focus ? focus->objectName() : QStringLiteral("nothing");
        tk::Keyboard *keyboard = keyboardOf(*f);
        Motion leaving;
        if (acting && !m_program->drag().active()) {
            if (tk::ImageControl *dragged = keyboard->dragged()) {
                // A drop on the square that has the focus, then the focus
                // back to the sources: one motion over the bare surface. A
                // token that has moved meanwhile (the pointer took it) is
                // dropped nowhere.
                if (dragged->isEnabled())
                    m_keyMark = QString::fromStdString(dragged->tag());
                m_keySquare = focusName;
                BoardState after = readBoard(*f);
                const int i = focusName.mid(5).toInt() - kFirstSquare;
                if (!m_keyMark.isEmpty() && i >= 0 && i < kSquareCount
                    && after.empty(i + kFirstSquare)) {
                    after.tags[std::size_t(i)] = m_keyMark;
                    after.pictures[std::size_t(i)] = dragged->pictureHandle();
                }
                leaving = {
                    true, Spot::Bare, after.winner(), after.holdsLine("x") && after.holdsLine("o")};
            } else if (auto *label = qobject_cast<tk::LabelControl *>(focus);
                       label && label->design().onClick) {
                expect(clickEffect(f->id(), label->text()),
                    QStringLiteral("%1 on \"%2\" on %3")
                        .arg(QKeySequence(key).toString(), label->text(), nameOf(f->id())));
                ++m_labelClicks;
            } else if (auto *image = qobject_cast<tk::ImageControl *>(focus); image
                       && image->isEnabled() && image->kind() == tk::Control::Kind::DragSource) {
                // With a line on the board, the pick-up announces it instead.
                m_announce = readBoard(*f).winner();
                if (m_announce.isEmpty())
                    m_keyPickUp = QString::fromStdString(image->tag());
            }
        }
        // Escape on a window other than the board does what its close box
        // does; a token on the pointer takes Escape for itself.
        if (key == Qt::Key_Escape && f->id() != Form1 && !m_program->drag().active()) {
            const std::array<int, 5> visibility = f->id() == Form2 ? std::array{1, 0, -1, -1, -1}
                : f->id() == Form3                                 ? std::array{1, -1, 0, -1, -1}
                : f->id() == Form4                                 ? std::array{-1, -1, -1, 0, -1}
                                                                   : std::array{-1, -1, -1, -1, 0};
            expect({f->id(), "", visibility, false, false, true}, "Escape on " + nameOf(f->id()));
        }
        // Now and then an action key is held down: the keyboard repeats its
        // press, with no release between, however Qt flags the repeats.
        const bool hold = acting && percent(15);
        ++m_keys;
        QPointer<tk::Form> target = f;
        const QString keyName = QKeySequence(key).toString();
        bool ok = step(Kind::Key,
            QStringLiteral("key %1%2 on %3 (focus on %4)")
                .arg(keyName, hold ? " held down" : "", nameOf(f->id()), focusName),
            [&] {
                if (hold)
                    QTest::keyPress(target->windowHandle(), key);
                else
                    driver::key(target->windowHandle(), key);
                if (leaving.seen)
                    m_motion = leaving;
            });
        m_keyMark.clear();
        m_keySquare.clear();
        m_keyPickUp.clear();
        if (!ok || !hold)
            return ok;
        // The repeats and the release go to whichever window now has the
        // keyboard.
        const auto keyboardWindow = [&]() -> QWindow * {
            if (!running())
                return nullptr;
            if (QWindow *w = QGuiApplication::focusWindow())
                return w;
            if (target && target->isVisible())
                return target->windowHandle();
            tk::Form *any = randomVisible();
            return any ? any->windowHandle() : nullptr;
        };
        for (int repeats = 1 + below(4); ok && repeats > 0; --repeats) {
            QPointer<QWindow> w = keyboardWindow();
            if (!w)
                return true;
            ++m_repeats;
            ok = step(
                Kind::Repeat, "key " + keyName + " repeats", [&] { QTest::keyPress(w, key); });
        }
        if (QPointer<QWindow> w = keyboardWindow(); ok && w)
            ok = step(
                Kind::Other, "key " + keyName + " released", [&] { QTest::keyRelease(w, key); });
        return ok;
    }

    // A menu item chosen by its access keys, the way a player at the keyboard
    // does: the board comes to the front, Alt and the menu's letter open the
    // menu, the item's letter chooses it.
    bool chooseFromMenu()
    {
        struct Choice {
            Qt::Key menuKey;
            const char *menu;
            Qt::Key itemKey;
            const char *item;
            Effect effect;
        };
        const Choice choice = pick<Choice>({
            {{Qt::Key_H, "mnuhelp", Qt::Key_I, "Instructions", {Form1, "", {-1, -1, -1, 1, -1}}},
                10},
            {{Qt::Key_H, "mnuhelp", Qt::Key_C, "Credits", {Form1, "", {-1, -1, -1, -1, 1}}}, 10},
            {{Qt::Key_F, "mnufile", Qt::Key_X, "Exit", {Form1, "", kUnchanged, false, true}}, 2},
        });
        QPointer<tk::Form> b = board();
        if (QApplication::activeWindow() != b.data()) {
            if (!step(Kind::Other, "bring Form1 to the front", [&] {
                    b->activateWindow();
                    QCoreApplication::processEvents();
                }))
                return false;
            if (QApplication::activeWindow() != b.data())
                return fail("the board would not become the active window");
        }
        const QString menuKey = QKeySequence(choice.menuKey).toString();
        if (!step(Kind::Other, "key Alt+" + menuKey + " on Form1",
                [&] { QTest::keyClick(b.data(), choice.menuKey, Qt::AltModifier); }))
            return false;
        QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu || menu->objectName() != choice.menu)
            return fail(QStringLiteral("Alt+%1 did not open %2").arg(menuKey, choice.menu));
        ++m_menuChoices;
        expect(choice.effect, QStringLiteral("choosing %1").arg(choice.item));
        const bool ok = step(Kind::Other,
            QStringLiteral("key %1 on %2: %3")
                .arg(QKeySequence(choice.itemKey).toString(), choice.menu, choice.item),
            [&] { QTest::keyClick(menu.data(), choice.itemKey); });
        if (!ok)
            return false;
        if (QApplication::activePopupWidget())
            return fail(
                QStringLiteral("%1 stayed open after its item's access key").arg(choice.menu));
        // Usually the player then puts the help window beside the board.
        if (QByteArray(choice.item) != "Exit" && percent(70)) {
            tk::Form *help = form(QByteArray(choice.item) == "Instructions" ? Form4 : Form5);
            return moveWindow(*help, QPoint(560 + below(80), 40 + below(200)));
        }
        return true;
    }

    // The close box of a visible window; the board's least often.
    bool closeFromFrame()
    {
        tk::Form *f = randomVisible();
        if (!f)
            return true;
        if (f->id() == Form1 && percent(60))
            return true;
        ++m_closes;
        // The help windows are simply unloaded. For the others the program
        // makes its own choice, ending included, within what it promises
        // at every moment.
        const QString what = "closing " + nameOf(f->id()) + " from its frame";
        if (f->id() == Form4)
            expect({Form4, "", {-1, -1, -1, 0, -1}, false, false, true}, what);
        else if (f->id() == Form5)
            expect({Form5, "", {-1, -1, -1, -1, 0}, false, false, true}, what);
        else
            m_endAllowed = true;
        QPointer<tk::Form> closing = f;
        return step(
            Kind::Other, "close " + nameOf(f->id()) + " from its frame", [&] { closing->close(); });
    }

    bool moveWindow(tk::Form &f, QPoint to)
    {
        QPointer<tk::Form> moving = &f;
        return step(Kind::Other,
            QStringLiteral("move %1 to (%2,%3)").arg(nameOf(f.id())).arg(to.x()).arg(to.y()),
            [&] { moving->move(to); });
    }

    // Windows stay clear of the screen's top-left corner.
    bool moveWindow(tk::Form &f) { return moveWindow(f, QPoint(40 + below(500), 40 + below(300))); }

    bool wait(int ms)
    {
        return step(Kind::Other, QStringLiteral("wait %1 ms").arg(ms), [&] { QTest::qWait(ms); });
    }

    // --- what the program promises ---------------------------------------------

    QString check(Kind kind, const Scene &before)
    {
        QStringList faults;
        const auto fault = [&](const QString &text) { faults << text; };

        // Each window once, under its own title; nothing unloaded lingers.
        std::array<int, 5> loaded{};
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *f = qobject_cast<tk::Form *>(widget);
            if (!f)
                continue;
            if (f->retired()) {
                fault(QStringLiteral("an unloaded %1 is still alive").arg(nameOf(f->id())));
                continue;
            }
            ++loaded[int(f->id()) - 1];
            if (f->windowTitle() != play::title(f->id()))
                fault(QStringLiteral("%1 is titled \"%2\"").arg(nameOf(f->id()), f->windowTitle()));
            if (m_program->window(f->id()) != f)
                fault(QStringLiteral("a %1 that the program does not know is loaded")
                          .arg(nameOf(f->id())));
        }
        for (const auto &[id, title] : play::kWindows) {
            if (loaded[int(id) - 1] > 1)
                fault(
                    QStringLiteral("%1 exists %2 times").arg(nameOf(id)).arg(loaded[int(id) - 1]));
        }

        // The program ends only at its end sites, or where it chooses to on a
        // close from the frame.
        if (m_program->ended() && !before.ended && !m_endAllowed)
            fault("the program ended");
        if (m_expected && m_expected->ends && !m_program->ended())
            fault(m_expectedWhat + " did not end the program");
        if (m_program->ended()) {
            for (const auto &[id, title] : play::kWindows) {
                if (m_program->window(id) || loaded[int(id) - 1])
                    fault(nameOf(id) + " outlived End");
            }
            return faults.join("; ");
        }

        tk::Form *b = board();
        if (!b)
            return "the board is not loaded";
        const std::vector<tk::Form *> visible = visibleForms();
        if (visible.empty())
            fault("no window is visible");

        // A result window stands exactly while the board waits hidden.
        const int results = int(shown(Form2)) + int(shown(Form3));
        if (results > 1)
            fault("both result windows are visible");
        if ((results == 1) == b->isVisible())
            fault(b->isVisible() ? "a result window is up beside the board"
                                 : "the board is hidden with no result window up");
        if (tk::Form *f = form(Form2); f && f->label("Label1").caption() != " X WINS!")
            fault("Form2's winner text is \"" + QString::fromStdString(f->label("Label1").caption())
                + "\"");
        if (tk::Form *f = form(Form3); f && f->label("Label1").caption() != "O WINS!")
            fault("Form3's winner text is \"" + QString::fromStdString(f->label("Label1").caption())
                + "\"");

        // The board: pictures and marks agree, the turn is told by the sources.
        const BoardState state = readBoard(*b);
        if (state.xPicture == 0 || state.oPicture == 0 || state.xPicture == state.oPicture)
            fault("the token sources' pictures are not two distinct pictures");
        for (int n = kFirstSquare; n < kFirstSquare + kSquareCount; ++n) {
            const tk::PictureHandle picture = state.pictures[n - kFirstSquare];
            const QString &tag = state.tag(n);
            const bool agree = (picture == 0 && tag.isEmpty())
                || (picture == state.xPicture && tag == "x")
                || (picture == state.oPicture && tag == "o");
            if (!agree)
                fault(QStringLiteral("Image%1 shows picture %2 with mark \"%3\"")
                          .arg(n)
                          .arg(picture)
                          .arg(tag));
        }
        const int xs = state.count("x");
        const int os = state.count("o");
        if (!state.xEnabled && !state.oEnabled)
            fault("both token sources are disabled");
        if ((xs + os == 0) != (state.xEnabled && state.oEnabled))
            fault(xs + os == 0 ? "an empty board with a disabled token source"
                               : "a board with marks where both sources are enabled");
        if (!state.xEnabled && xs - os != 0 && xs - os != 1)
            fault(QStringLiteral("o to move with %1 x and %2 o").arg(xs).arg(os));
        if (!state.oEnabled && os - xs != 0 && os - xs != 1)
            fault(QStringLiteral("x to move with %1 x and %2 o").arg(xs).arg(os));
        if (!b->isVisible() && !state.fresh())
            fault("the hidden board is not empty");

        // The first line completed on a board is the one announced, whatever
        // came between; a press or a key that would pick up a token beside a
        // line announces it.
        if (before.board == b && m_firstLine.isEmpty() && !state.winner().isEmpty())
            m_firstLine = state.winner();
        for (const auto &[result, mark] :
            {std::pair{Form2, QStringLiteral("x")}, std::pair{Form3, QStringLiteral("o")}}) {
            if (!shown(result) || before.visible[int(result) - 1])
                continue;
            if (!m_firstLine.isEmpty() && m_firstLine != mark)
                fault(QStringLiteral("%1 came up, but the first line completed was of %2")
                          .arg(nameOf(result), m_firstLine));
            if (!m_announce.isEmpty() && m_announce != mark)
                fault(QStringLiteral("%1 came up where a line of %2 stood")
                          .arg(nameOf(result), m_announce));
        }
        if (!m_announce.isEmpty() && !shown(m_announce == "x" ? Form2 : Form3))
            fault("a token source pressed or picked up beside a line of " + m_announce
                + " did not announce it");
        if (b != before.board)
            m_firstLine.clear();

        // A board built afresh is empty; its clock stays blank for a second.
        // The timer may run up to 5% early, and late while the test is busy.
        if (b != m_board) {
            m_board = b;
            m_boardBuiltAfter = m_stepStart;
            m_boardBuiltBy = m_clock.elapsed();
            m_ticked = false;
            if (!state.fresh())
                fault("a freshly loaded board is not empty");
        }
        const bool clockShows = !b->label("Label5").caption().empty();
        if (clockShows && !m_ticked) {
            m_ticked = true;
            ++m_ticksSeen;
            if (m_clock.elapsed() - m_boardBuiltAfter < 900)
                fault(QStringLiteral("the clock shows %1 ms after the board's load")
                          .arg(m_clock.elapsed() - m_boardBuiltAfter));
        }
        if (!clockShows && m_clock.elapsed() - m_boardBuiltBy > 2500)
            fault(QStringLiteral("the clock is still blank %1 ms after the board's load")
                      .arg(m_clock.elapsed() - m_boardBuiltBy));

        // A drag starts exactly on a press on an enabled token source, and
        // lasts until its release, or until something takes the release
        // away: then it has ended as a drop on nothing would.
        if (!m_interruption.isEmpty() && !m_dragMark.isEmpty() && kind != Kind::Press) {
            ++m_interruptions;
            if (m_program->drag().active())
                fault("the pointer drag outlived its end: " + m_interruption);
            m_dragMark.clear();
        }
        if (kind == Kind::Press && m_program->drag().active() != !m_dragMark.isEmpty())
            fault(m_dragMark.isEmpty() ? "a press off the enabled token sources started a drag"
                                       : "a press on an enabled token source started no drag");
        else if (kind == Kind::Release && m_program->drag().active())
            fault("the drag outlived its release");
        else if (m_program->drag().active() && m_dragMark.isEmpty())
            fault("a pointer drag is under way that has ended");
        if (m_program->drag().active()
            && (!b->isVisible() || b->isMinimized() || QApplication::activePopupWidget()))
            fault("a pointer drag outlives its window's showing, or a menu is open");

        // Between loads only a drop changes the board: one empty square, the
        // one under the pointer, takes the dragged mark, and the turn passes.
        // A key drops what the keyboard carries on the square with the focus.
        const bool byKey = kind == Kind::Key;
        const QString &dropMark = byKey ? m_keyMark : m_dragMark;
        const QString &dropSquare = byKey ? m_keySquare : m_releaseSquare;
        if (before.board == b) {
            BoardState expected = before.state;
            if ((kind == Kind::Release || byKey) && expected != state) {
                const int n = dropSquare.mid(5).toInt();
                if (dropMark.isEmpty() || n == 0 || !expected.empty(n))
                    fault("the board changed on a release or key that dropped nothing on an "
                          "empty square");
                if (dropMark == "x" ? !before.state.xEnabled : !before.state.oEnabled)
                    fault(QStringLiteral("%1 was placed out of its turn").arg(dropMark));
                const int i = n - kFirstSquare;
                if (i >= 0 && i < kSquareCount) {
                    expected.tags[i] = dropMark;
                    expected.pictures[i] = dropMark == "x" ? expected.xPicture : expected.oPicture;
                    expected.xEnabled = dropMark != "x";
                    expected.oEnabled = dropMark == "x";
                }
                ++m_drops;
                m_keyDrops += byKey;
            }
            if (expected != state)
                fault(QStringLiteral("the board went from %1 to %2")
                          .arg(before.state.text(), state.text()));
        }

        // A label's click, a menu item or a help window's close box does
        // what it is for, and nothing else.
        if (m_expected) {
            const Effect &effect = *m_expected;
            for (const auto &[id, title] : play::kWindows) {
                const int want = effect.visible[int(id) - 1];
                const bool expected = want < 0 ? before.visible[int(id) - 1] : want == 1;
                if (shown(id) != expected)
                    fault(QStringLiteral("after %1, %2 is %3")
                              .arg(m_expectedWhat, nameOf(id), expected ? "hidden" : "visible"));
            }
            if (effect.rebuildsBoard != (b != before.board))
                fault(m_expectedWhat
                    + (effect.rebuildsBoard ? " did not rebuild the board" : " rebuilt the board"));
            if (effect.unloads && m_program->window(effect.window))
                fault(m_expectedWhat + " left " + nameOf(effect.window) + " loaded");
        }

        // The keyboard: Space or Enter on an enabled token source picks it up
        // onto the middle square; a drop sends the focus back to the sources;
        // a press of the pointer on the board ends a keyboard drag; the drag
        // icon shows exactly while one is under way; and the focus never
        // rests on a disabled control.
        tk::Keyboard *keyboard = keyboardOf(*b);
        if (byKey && b == before.board) {
            if (!m_keyPickUp.isEmpty()
                && (!keyboard->dragged()
                    || QString::fromStdString(keyboard->dragged()->tag()) != m_keyPickUp
                    || b->focusWidget() != b->control("Image7")))
                fault("Space or Enter on token " + m_keyPickUp
                    + " did not carry it to the middle square");
            if (!m_keySquare.isEmpty()) {
                auto *focus = qobject_cast<tk::ImageControl *>(b->focusWidget());
                if (keyboard->dragging() || !focus || focus->kind() != tk::Control::Kind::DragSource
                    || !focus->isEnabled())
                    fault("after a keyboard drop the focus is not on an enabled token source");
            }
        }
        if (kind == Kind::Press && m_pressed == b->surface() && keyboard->dragging())
            fault("a press of the pointer on the board left a keyboard drag under way");
        if (keyboard->dragging() && (!b->isVisible() || b->isMinimized()))
            fault("a keyboard drag outlives its window's showing");
        // Minimising the board puts a token carried from the keyboard back,
        // with the focus on it.
        if (m_boardMinimised && before.keyDragging && b == before.board) {
            auto *focus = qobject_cast<tk::ImageControl *>(b->focusWidget());
            if (!focus || focus->kind() != tk::Control::Kind::DragSource)
                fault("the board minimised during a keyboard drag left the focus on "
                    + (b->focusWidget() ? b->focusWidget()->objectName() : QString("nothing")));
        }
        // A drop that disables the token source with the focus sends the
        // focus to the other one, never down the Tab chain to a square.
        const auto isSource = [](QWidget *w) {
            auto *image = qobject_cast<tk::ImageControl *>(w);
            return image && image->kind() == tk::Control::Kind::DragSource;
        };
        if (kind == Kind::Release && b == before.board && isSource(before.focus) && b->focusWidget()
            && !isSource(b->focusWidget()))
            fault("a drop moved the focus from " + before.focus->objectName() + " to "
                + b->focusWidget()->objectName());
        // A held key's repeats do nothing at all.
        if (kind == Kind::Repeat) {
            bool same = b == before.board && state == before.state
                && keyboard->dragging() == before.keyDragging;
            for (const auto &[id, title] : play::kWindows)
                same = same && shown(id) == before.visible[int(id) - 1];
            if (!same)
                fault("a held key acted again on its repeated press");
        }
        if (auto *icon = b->findChild<QWidget *>("keyboardDragIcon");
            b->isVisible() && icon->isVisible() != keyboard->dragging())
            fault("the keyboard's drag icon shows while no token is carried, or the other way");
        for (tk::Form *f : visible) {
            if (QWidget *focus = f->focusWidget(); focus && !focus->isEnabled())
                fault(QStringLiteral("the focus rests on the disabled %1 of %2")
                          .arg(focus->objectName(), nameOf(f->id())));
        }

        // Motion over the bare board runs the win check; over its controls,
        // or off it, nothing happens.
        if (m_motion.seen && m_motion.spot != Spot::DisabledSource) {
            const bool checked = m_motion.spot == Spot::Bare;
            if (checked && !m_motion.winner.isEmpty()) {
                const tk::WindowId result = m_motion.winner == "x" ? Form2 : Form3;
                if (b->isVisible() || b == before.board)
                    fault(QStringLiteral("motion over the bare board with a line of %1 did not "
                                         "end the game")
                              .arg(m_motion.winner));
                else if (!shown(result))
                    fault(QStringLiteral("the line of %1 did not bring up %2")
                              .arg(m_motion.winner, nameOf(result)));
                else
                    ++m_wins[m_motion.winner == "x" ? 0 : 1];
                m_tieBreaks += m_motion.tie;
            } else if (b != before.board || !b->isVisible() || results) {
                fault(checked ? "motion over a board without a line changed the windows"
                              : "motion off the board's bare surface changed the windows");
            }
        }
        return faults.join("; ");
    }

    const quint64 m_seed;
    const int m_budget;
    std::mt19937_64 m_random;
    QElapsedTimer m_clock;
    std::unique_ptr<tk::Runtime> m_program;
    Desktop m_desktop;
    QWidget m_elsewhere;

    int m_events = 0;
    int m_restarts = 0;
    int m_drops = 0;
    std::array<int, 2> m_wins{};
    int m_tieBreaks = 0;
    int m_labelClicks = 0;
    int m_menuChoices = 0;
    int m_closes = 0;
    int m_ticksSeen = 0;
    int m_keys = 0;
    int m_keyDrops = 0;
    std::deque<QString> m_recent;
    QString m_failure;

    // The gesture in progress and what the current step saw.
    QPointer<tk::Surface> m_pressed;
    QPointer<tk::LabelControl> m_pressedLabel;
    bool m_touching = false;
    // Ours to delete, which also takes it off Qt's list of devices.
    const std::unique_ptr<QPointingDevice> m_fingerDevice{QTest::createTouchDevice()};
    QPointingDevice *const m_finger = m_fingerDevice.get();
    QString m_dragMark;
    std::optional<Effect> m_expected;
    QString m_expectedWhat;
    bool m_endAllowed = false;
    QString m_releaseSquare;
    // A key's step: what it drops where, or what it picks up.
    QString m_keyMark;
    QString m_keySquare;
    QString m_keyPickUp;
    bool m_watching = false;
    Motion m_motion;
    // What ended a pointer drag during the current step, and whether the
    // board was minimised meanwhile.
    bool m_noting = false;
    QString m_interruption;
    bool m_boardMinimised = false;
    // The release of the gesture under way will never come.
    bool m_releaseLost = false;
    // The line completed first on the current board, and the mark that the
    // current step must announce without a motion.
    QString m_firstLine;
    QString m_announce;
    int m_repeats = 0;
    int m_interruptions = 0;
    int m_touchDrags = 0;
    qint64 m_stepStart = 0;

    // The board last seen and when it was built, for the clock.
    QPointer<tk::Form> m_board;
    qint64 m_boardBuiltAfter = 0;
    qint64 m_boardBuiltBy = 0;
    bool m_ticked = false;
};

} // namespace

class RandomPlayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { driver::quietPlatform(); }

    void play_data()
    {
        QTest::addColumn<quint64>("seed");
        for (quint64 seed : seeds())
            QTest::addRow("seed %llu", static_cast<unsigned long long>(seed)) << seed;
    }
    void play()
    {
        QFETCH(quint64, seed);
        Run run(seed, eventsPerSeed());
        // Qt Test cuts long failure messages short; the events go out whole.
        if (!run.play()) {
            for (const QString &line : run.failure().split('\n'))
                qInfo("%s", qPrintable(line));
            QFAIL("random play broke a promise: the seed and the events that led there are above");
        }
        qInfo("%s", qPrintable(run.summary()));
        // A full run that never finishes a game has not been anywhere; a short
        // replay may well not get that far.
        if (eventsPerSeed() >= kDefaultEventsPerSeed / 2)
            QVERIFY2(run.wins("x") > 0 && run.wins("o") > 0, qPrintable(run.summary()));
    }
};

QTEST_MAIN(RandomPlayTest)
#include "tst_random_play.moc"
