// SPDX-FileCopyrightText: The Tarnwick authors
// SPDX-License-Identifier: MIT

#include "board.h"

#include <cassert>

namespace game {

Piece &Board::image(int number) const
{
    assert(number >= kFirstImage && number <= kLastImage);
    Piece *piece = m_pieces[static_cast<std::size_t>(number - kFirstImage)];
    assert(piece);
    return *piece;
}

void PlaceToken(const Board &board, Piece &square, Piece &dragged)
{
    // Occupancy goes by picture identity alone, never by the square's tag.
    if (square.pictureId() == board.image(1).pictureId())
        return;
    if (square.pictureId() == board.image(2).pictureId())
        return;

    // The mark goes by the dragged control's tag alone; the square's tag is
    // written from the literal and the source to enable is fixed by the mark.
    const Mark mark = dragged.tag();
    if (mark == kX) {
        square.sharePictureOf(dragged);
        square.setTag(kX);
        dragged.setEnabled(false);
        board.image(2).setEnabled(true);
    } else if (mark == kO) {
        square.sharePictureOf(dragged);
        square.setTag(kO);
        dragged.setEnabled(false);
        board.image(1).setEnabled(true);
    }
}

namespace {

// Rows top to bottom, columns left to right, then the two diagonals. The
// bottom row runs 11, 10, 9 from left to right.
constexpr std::array<std::array<int, 3>, 8> kLines{{
    {3, 4, 5},
    {6, 7, 8},
    {9, 10, 11},
    {3, 6, 11},
    {4, 7, 10},
    {5, 8, 9},
    {3, 7, 9},
    {5, 7, 11},
}};

bool holds(const Board &board, const std::array<int, 3> &line, std::string_view mark)
{
    for (int square : line) {
        if (board.image(square).tag() != mark)
            return false;
    }
    return true;
}

} // namespace

Mark FindWinner(const Board &board)
{
    const int line = WinningLine(board);
    return line < 0 ? Mark() : board.image(kLines[std::size_t(line)][0]).tag();
}

int WinningLine(const Board &board)
{
    // Each line is tested for "x" before "o"; the first test that holds
    // decides, so the upper row or the left column wins a tie.
    for (std::size_t line = 0; line < kLines.size(); ++line) {
        for (std::string_view mark : {kX, kO}) {
            if (holds(board, kLines[line], mark))
                return int(line);
        }
    }
    return -1;
}

bool Full(const Board &board)
{
    for (int square = 3; square <= Board::kLastImage; ++square) {
        if (board.image(square).tag().empty())
            return false;
    }
    return true;
}

} // namespace game
