#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# The whole road through every window under a real X server: O wins, "Play Again?" brings back an empty board, the Help windows lead to each other and back, and "End Game?" ends the program.
# Usage: road_o.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

no_result_window() {
    hidden "X Has Won!" && hidden "O Has Won!"
}

start_x
start_game "$1"
step "board up on display $DISPLAY"

# O moves first and takes the diagonal from top right to bottom left.
play Image2 Image5 Image1 Image3 Image2 Image7 Image1 Image4
drop Image2 Image11
move_to Tarnwick bare
wait_visible "O Has Won!"
wait_hidden Tarnwick
hidden "X Has Won!" || fail "\"X Has Won!\" came up for a line of O"
step "\"O Has Won!\" up, board hidden"

click "O Has Won!" "Play Again?"
wait_visible Tarnwick
wait_hidden "O Has Won!"
step "\"Play Again?\" brought the board back"

# Help, through the menu's access keys rather than the pointer.
keys Tarnwick alt+h i
wait_visible Form4
step "\"Form4\" opened from &Help, &Instructions"

click Form4 "To The Credits"
wait_visible Credits
wait_hidden Form4
step "\"To The Credits\" swapped \"Form4\" for \"Credits\""

click Credits Instructions
wait_visible Form4
wait_hidden Credits
step "\"Instructions\" swapped \"Credits\" for \"Form4\""

click Form4 "Back to    the game."
wait_hidden Form4
visible Tarnwick || fail "the board vanished with \"Form4\""
hidden Credits || fail "\"Credits\" came back with \"Back to    the game.\""
step "\"Back to    the game.\" hid \"Form4\""

# The old board still held O's line and had given O the last move. A fresh
# one shows nothing when the pointer crosses it, lets O begin again, and
# lets X complete O's old line on the very squares O had filled.
move_to Tarnwick bare
holds_for 700 "the board came back with O's line still on it" no_result_window
play Image2 Image3 Image1 Image7 Image2 Image4 Image1 Image11 Image2 Image9
holds_for 700 "a result window came up before X's line was complete" no_result_window
drop Image1 Image5
move_to Tarnwick bare
wait_visible "X Has Won!"
hidden "O Has Won!" || fail "\"O Has Won!\" came up in the second game"
wait_hidden Tarnwick
step "second game: \"X Has Won!\" up on the squares O had held"

click "X Has Won!" "End Game?"
wait_game_exit 10
[[ $(visible_titles) == none ]] || fail "windows left after the end: $(visible_titles)"
step "\"End Game?\" ended the program"
