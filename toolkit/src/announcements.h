// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

// What a screen reader hears as the game goes on. The toolkit has no way to
// make a screen reader speak on its own; it speaks what arrives with the
// focus, and a change to the focused control's description. So the words
// live in the controls: a square says what is carried over it, a token
// source says what the last move did and whose turn it is, and each control
// taking the focus first tells the screen reader what it now says.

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

// `dragged` is about to be dropped on `square`, by the pointer or the
// keyboard; nothing where `square` is none or takes no drops. Its outcome is heard with the focus
// that follows, or at once from the focused token source where the focus stays where it is.
void noteDrop(ImageControl *square, ImageControl &dragged);

// A square's name: its place and what it holds, "Row 1, column 1, X";
// while the keyboard carries a token, the place to put it down.
QString squareName(const ImageControl &square);

// A token source's description: the last move, whose turn it is, then the
// design's own words.
QString sourceDescription(const ImageControl &source);

} // namespace tk
