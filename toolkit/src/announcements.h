// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// What a screen reader hears as the game goes on. The toolkit has no way to
// make a screen reader speak on its own; it speaks what arrives with the
// focus, and a notification as it shows. So the words live in the controls:
// a square says what is carried over it, a token source says what the last
// move did and whose turn it is, and each control taking the focus first
// tells the screen reader what it now says. A move that leaves the focus
// where it was is told by a notification.

#include <QWidget>

class QString;

namespace tk {

class ImageControl;
class PartHost;

// Follows the focus for the screen reader; once for the process, with the
// application object made.
void watchFocusForScreenReaders();

// The keyboard has picked up a token and carries it to `square` first.
void notePickUp(ImageControl &square);

// The keyboard no longer carries a token: put down, put back with Escape,
// or its window hidden. Every square the screen reader has heard of while
// it was carried is to read as itself again.
void noteCarryEnded(PartHost &window);

// The keyboard's token went back to its source unplaced: Escape, or a
// press of the pointer. Its source tells that as its last news, rather
// than the move before, which would sound like a fresh one.
void notePutBack(ImageControl &source);

// `dragged` is about to be dropped on `square`, by the pointer or the
// keyboard; nothing where `square` is none or takes no drops. Its outcome is
// heard with the focus that follows, or, where the focus stays where it is,
// at once from the board's notice.
void noteDrop(ImageControl *square, ImageControl &dragged);

// The window's own words on what the last move there brought about (a full
// board, a line), heard with the move, and kept while no other move comes.
void noteOutcome(PartHost &window, const QString &words);

// The keyboard's token is at the edge of the board and goes no further
// that way: told by the notice, as the focus stays on its square.
void noteEdge(ImageControl &square);

// `gone` goes away while `shown`, opened meanwhile, is read out: what
// `gone` had not told yet of its last move is heard first with `shown`.
void passOnNews(PartHost &gone, QWidget &shown);
void clearLead(QWidget &window);
// What a window opening says first, before its own name; empty for none.
QString leadOf(const QWidget &window);

// Whether a window has been heard: the focus left it while it stayed open.
// Hidden, it is new again.
bool heardBefore(const QWidget &window);
void forgetHeard(QWidget &window);

// The board's notice of a move that left the focus where it was: a
// notification beside the client area (whose children are its controls
// alone), with no pixels, no focus and no pointer input, whose name is
// the news, shown anew to tell it. It exists because Qt 6.4 has no call to
// make a screen reader speak, and its event for a changed description
// carries no text, so Orca says nothing of the focused token's new words;
// a notification it reads as it shows.
class Notice final : public QWidget {
    Q_OBJECT
public:
    explicit Notice(QWidget &window);
    void tell(const QString &news);
};

// A square's name: its place and what it holds, "Row 1, column 1, X";
// while the keyboard carries a token, the place to put it down.
QString squareName(const ImageControl &square);

// A token source's description: the last move, whose turn it is, then the
// design's own words.
QString sourceDescription(const ImageControl &source);

} // namespace tk
