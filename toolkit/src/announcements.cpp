// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "announcements.h"

#include "image_control.h"
#include "keyboard.h"
#include "part_host.h"
#include "surface.h"

#include <QAccessible>
#include <QApplication>
#include <QPointer>
#include <QTimer>

namespace tk {

namespace {

const QString kNewsName = QStringLiteral("screenReaderNews");

// What one window has to tell about its last move and the token in hand.
// A child of the window, so that a fresh load starts with nothing to tell.
class News final : public QObject {
public:
    explicit News(PartHost &window)
        : QObject(&window.widget())
    {
        setObjectName(kNewsName);
    }

    QPointer<ImageControl> pickedUpAt;
    QPointer<ImageControl> square; // none where the token was put back
    QPointer<ImageControl> dragged;
    std::string before; // what the square held before the drop
    QString outcome; // what the window made of the move, in its own words
    // The move has reached a token with the focus, and has been heard:
    // the focus left that token since, or the notice told it.
    bool arrived = false;
    bool heard = false;

    void fresh(ImageControl *square, ImageControl &dragged)
    {
        pickedUpAt = nullptr;
        this->square = square;
        this->dragged = &dragged;
        before = square ? square->tag() : std::string();
        outcome.clear();
        arrived = false;
        heard = false;
    }
};

News *newsOf(PartHost &window)
{
    return static_cast<News *>(
        window.widget().findChild<QObject *>(kNewsName, Qt::FindDirectChildrenOnly));
}

News &makeNews(PartHost &window)
{
    News *news = newsOf(window);
    return news ? *news : *new News(window);
}

QString mark(const ImageControl &image)
{
    return QString::fromStdString(image.tag()).toUpper();
}

// "Row 1, column 1" inside a sentence.
QString inSentence(const ImageControl &image)
{
    QString place = QString::fromUtf8(image.design().accessibleName);
    if (!place.isEmpty())
        place[0] = place[0].toLower();
    return place;
}

QString content(const ImageControl &square)
{
    const QString held = mark(square);
    return held.isEmpty() ? QStringLiteral("empty") : held;
}

// "O to play.", or "X or O to play." while either may begin.
QString turn(const PartHost &window)
{
    QStringList marks;
    for (Control *control : window.surface()->focusOrder()) {
        auto *image = qobject_cast<ImageControl *>(control);
        if (image && image->draggable())
            marks << mark(*image);
    }
    if (marks.isEmpty())
        return {};
    return marks.join(QStringLiteral(" or ")) + QStringLiteral(" to play.");
}

QString lastMove(const News &news)
{
    if (!news.dragged || news.heard)
        return {};
    if (!news.square)
        return mark(*news.dragged) + QStringLiteral(" put back.");
    const ImageControl &square = *news.square;
    if (square.tag() != news.before && !square.tag().empty())
        return mark(square) + QStringLiteral(" placed on ") + inSentence(square) + '.';
    if (!news.before.empty())
        return QString::fromUtf8(square.design().accessibleName) + QStringLiteral(" is taken.");
    return mark(*news.dragged) + QStringLiteral(" not placed.");
}

// The last move, if not heard yet, and what it brought about, or else
// whose turn it is.
QString moveAndTurn(const News *news, const PartHost &window)
{
    const bool outcome = news && !news->outcome.isEmpty();
    QStringList parts{news ? lastMove(*news) : QString(), outcome ? news->outcome : turn(window)};
    parts.removeAll(QString());
    return parts.join(' ');
}

void notify(QWidget &form, const QString &words)
{
    Notice *notice = form.findChild<Notice *>(QString(), Qt::FindDirectChildrenOnly);
    if (!notice)
        notice = new Notice(form);
    notice->tell(words);
}

const char *const kLeadProperty = "screenReaderLead";
const char *const kHeardProperty = "screenReaderHeard";

void tell(QWidget *control, QAccessible::Event kind)
{
    // Cheap when no screen reader listens: the platform drops it.
    QAccessibleEvent event(control, kind);
    QAccessible::updateAccessibility(&event);
}

// A screen reader keeps a copy of each name and description and renews it
// only when told; the focus event reads the copy. So a control tells what
// it now says just before its focus event goes out, and again as it
// leaves, since what a square says changes with the focus.
void onFocusChanged(QWidget *old, QWidget *now)
{
    // A window the focus leaves while it stays open has been heard, and
    // the move it led with too.
    if (QWidget *left = old ? old->window() : nullptr;
        left && left->isVisible() && (!now || now->window() != left)) {
        left->setProperty(kHeardProperty, true);
        if (!left->property(kLeadProperty).toString().isEmpty()) {
            left->setProperty(kLeadProperty, QVariant());
            tell(left, QAccessible::NameChanged);
        }
    }
    if (auto *image = qobject_cast<ImageControl *>(old)) {
        if (News *news = newsOf(image->host()); news && news->pickedUpAt == image)
            news->pickedUpAt = nullptr;
        // A move is said once, as the focus first brings it; coming back
        // later, a token tells whose turn it is.
        News *news = newsOf(image->host());
        if (news && news->arrived && image->kind() == Control::Kind::DragSource)
            news->heard = true;
        if (image->kind() == Control::Kind::DropTarget)
            tell(image, QAccessible::NameChanged);
    }
    if (auto *image = qobject_cast<ImageControl *>(now)) {
        if (image->kind() == Control::Kind::DropTarget)
            tell(image, QAccessible::NameChanged);
        if (image->kind() == Control::Kind::DragSource) {
            tell(image, QAccessible::DescriptionChanged);
            if (News *news = newsOf(image->host()))
                news->arrived = true;
        }
    }
}

} // namespace

void watchFocusForScreenReaders()
{
    if (auto *application = qobject_cast<QApplication *>(QCoreApplication::instance()))
        QObject::connect(application, &QApplication::focusChanged, application, &onFocusChanged);
}

void notePickUp(ImageControl &square)
{
    makeNews(square.host()).pickedUpAt = &square;
}

void noteCarryEnded(PartHost &window)
{
    // A screen reader keeps the name it last heard of each square it was
    // carried over; told only of the square left last, it would go on
    // reading the others as places to put the token down.
    for (ImageControl *square : window.surface()->dropTargets())
        tell(square, QAccessible::NameChanged);
}

void notePutBack(ImageControl &source)
{
    makeNews(source.host()).fresh(nullptr, source);
}

void noteDrop(ImageControl *target, ImageControl &dragged)
{
    if (!target || target->kind() != Control::Kind::DropTarget)
        return;
    ImageControl &square = *target;
    PartHost &window = square.host();
    News &news = makeNews(window);
    news.fresh(&square, dragged);
    // A move that leaves the focus where it was, as a pointer move may, is
    // told by the notice once the drop is done; a window the move hid (a
    // win) is read by the one shown instead.
    const QPointer<QWidget> focus = window.widget().focusWidget();
    QTimer::singleShot(0, &news, [focus, &window, &news] {
        QWidget &form = window.widget();
        if (focus != form.focusWidget() || !form.isVisible())
            return;
        const QString words = moveAndTurn(&news, window);
        news.heard = true;
        auto *source = qobject_cast<ImageControl *>(focus.data());
        if (source && source->kind() == Control::Kind::DragSource)
            tell(source, QAccessible::DescriptionChanged);
        notify(form, words);
    });
}

void noteOutcome(PartHost &window, const QString &words)
{
    makeNews(window).outcome = words;
}

void noteEdge(ImageControl &square)
{
    notify(square.host().widget(), QStringLiteral("Edge of the board."));
}

void passOnNews(PartHost &gone, QWidget &shown)
{
    News *news = newsOf(gone);
    if (!news)
        return;
    QStringList parts{lastMove(*news), news->outcome};
    parts.removeAll(QString());
    news->heard = true;
    shown.setProperty(kLeadProperty, parts.join(' '));
}

void clearLead(QWidget &window)
{
    window.setProperty(kLeadProperty, QVariant());
}

bool heardBefore(const QWidget &window)
{
    return window.property(kHeardProperty).toBool();
}

void forgetHeard(QWidget &window)
{
    window.setProperty(kHeardProperty, QVariant());
}

QString leadOf(const QWidget &window)
{
    return window.property(kLeadProperty).toString();
}

Notice::Notice(QWidget &window)
    : QWidget(&window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    resize(0, 0);
}

void Notice::tell(const QString &news)
{
    hide();
    setAccessibleName(news);
    show(); // the screen reader reads a notification as it shows
}

QString squareName(const ImageControl &square)
{
    const QString place = QString::fromUtf8(square.design().accessibleName);
    const ImageControl *carried = square.host().keyboard().dragged();
    // Only the square the token is over, the window's focus, reads as a
    // place to put it down; a review of the board reads the others too.
    if (!carried || square.host().widget().focusWidget() != &square)
        return place + QStringLiteral(", ") + content(square);
    const News *news = newsOf(square.host());
    if (news && news->pickedUpAt == &square)
        return mark(*carried) + QStringLiteral(" picked up. ") + place + QStringLiteral(", ")
            + content(square) + '.';
    return mark(*carried) + QStringLiteral(" over ") + inSentence(square) + QStringLiteral(", ")
        + content(square) + '.';
}

QString sourceDescription(const ImageControl &source)
{
    QStringList parts{moveAndTurn(newsOf(source.host()), source.host()),
        QString::fromUtf8(source.design().accessibleDescription)};
    parts.removeAll(QString());
    return parts.join(' ');
}

} // namespace tk
