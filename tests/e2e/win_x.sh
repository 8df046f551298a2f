#!/usr/bin/env bash
# SPDX-FileCopyrightText: The Tarnwick authors
# SPDX-License-Identifier: MIT
#
# A line of X made with a real pointer is announced only once the pointer moves over the bare board, and the board gives way to "X Has Won!".
# Usage: win_x.sh <path to tarnwick>
# shellcheck source-path=SCRIPTDIR source=../../harness/xsession.sh
source "$(dirname "$0")/../../harness/xsession.sh"

start_x
start_game "$1"
step "board up on display $DISPLAY"

# X takes the bottom row, whose squares run Image11, Image10, Image9 left to
# right; O's two marks lie in the top row with a gap between them.
play Image1 Image11 Image2 Image3 Image1 Image9 Image2 Image5
holds_for 700 "a result window came up before any line was complete" \
    eval 'hidden "X Has Won!" && hidden "O Has Won!" && visible Tarnwick'
step "four moves made, no result yet"

drop Image1 Image10
# The pointer rests on, and wanders within, the square it dropped on:
# no check runs there.
read -r x y <<<"$(point Tarnwick Image10)"
xdotool mousemove $((x + 8)) $((y + 8)) mousemove $((x - 8)) $((y + 4))
holds_for 1000 "\"X Has Won!\" came up while the pointer was still over the square" \
    eval 'hidden "X Has Won!" && visible Tarnwick'
step "winning drop made, pointer on the square, no result yet"

move_to Tarnwick "grid line"
wait_visible "X Has Won!"
wait_hidden Tarnwick
hidden "O Has Won!" || fail "\"O Has Won!\" came up for a line of X"
step "\"X Has Won!\" up, board hidden"
