// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace game {

// The text held in a Tag: "x", "o", or empty for no mark. Always compared
// as exact, case-sensitive text.
using Mark = std::string;
inline constexpr std::string_view kX = "x";
inline constexpr std::string_view kO = "o";

// A picture as the rules know it, by its identity alone: equal for controls
// that share one picture, 0 for none. The window gives the toolkit's picture
// handle here; the rules never include the toolkit.
using PictureId = std::uint32_t;

// One of the board window's eleven image controls (a token source or a
// square) as the rules see it: a shared picture, a tag and an enabled flag.
// The rules keep no state of their own; everything they read and write goes
// through this.
class Piece {
public:
    virtual PictureId pictureId() const = 0;
    // Makes this control show the very picture object of `source`.
    virtual void sharePictureOf(const Piece &source) = 0;
    virtual Mark tag() const = 0;
    virtual void setTag(std::string_view tag) = 0;
    virtual void setEnabled(bool enabled) = 0;

protected:
    ~Piece() = default;
};

// The eleven image controls of the board window, reached by their numbers:
// 1 and 2 are the token sources, 3 to 11 the squares.
class Board {
public:
    static constexpr int kFirstImage = 1;
    static constexpr int kLastImage = 11;
    using Pieces = std::array<Piece *, kLastImage>;

    explicit Board(const Pieces &pieces)
        : m_pieces(pieces)
    {
    }

    // The design's Image<number>.
    Piece &image(int number) const;

private:
    Pieces m_pieces;
};

// The move rule: a token source `dragged` was dropped on `square`.
void PlaceToken(const Board &board, Piece &square, Piece &dragged);

// The win check: the mark that holds a line, or the empty mark.
Mark FindWinner(const Board &board);

// The line FindWinner finds: 0 to 2 the rows top to bottom, 3 to 5 the
// columns left to right, 6 the diagonal from the top left, 7 the one from
// the top right; -1 for none.
int WinningLine(const Board &board);

// Whether every square holds a mark.
bool Full(const Board &board);

} // namespace game
